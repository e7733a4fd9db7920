/*
 * Exercises PdfViewer on PDFs that PdfFactory writes into a temporary folder. It covers paging and
 * page clamping, the toolbar, scroll bar and input switches, password-protected files, loads that
 * fail without disturbing the shown document, and Ctrl plus wheel zoom.
 */
#include "gui/widgets/PdfViewer.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QPdfView>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

namespace {

class PdfViewerTest : public TempHome {};

TEST_F(PdfViewerTest, ShowsAFileAndMovesBetweenPages)
{
    const QString path = PdfFactory::textPdf(file("three.pdf"), {"one", "two", "three"});
    PdfViewer viewer;
    viewer.resize(400, 500);
    viewer.show();
    // Before any file is set, the source is empty and no document is loaded.
    EXPECT_EQ(viewer.src(), "");
    EXPECT_FALSE(viewer.hasDocument());
    viewer.setSrc(path);
    viewer.setLayoutMode("PDLayoutSinglePage");
    viewer.setZoom(25);
    EXPECT_EQ(viewer.src(), path);
    ASSERT_TRUE(viewer.hasDocument());
    EXPECT_EQ(viewer.pageCount(), 3);
    // Page numbers start at 1.
    EXPECT_EQ(viewer.currentPage(), 1);
    viewer.gotoLastPage();
    EXPECT_EQ(viewer.currentPage(), 3);
    viewer.gotoPreviousPage();
    EXPECT_EQ(viewer.currentPage(), 2);
    // Page 9 is past the end of three pages, so the viewer clamps to page 3.
    viewer.setCurrentPage(9);
    EXPECT_EQ(viewer.currentPage(), 3);
    viewer.gotoFirstPage();
    viewer.gotoNextPage();
    EXPECT_EQ(viewer.currentPage(), 2);
    ASSERT_TRUE(viewer.setSrc(PdfFactory::textPdf(file("two.pdf"), {"a", "b"})));
    EXPECT_EQ(viewer.currentPage(), 1) << "another document starts at its first page";
    ASSERT_TRUE(viewer.setSrc(path));
    // Returning to the earlier file starts again at page 1, because another document was shown in
    // between.
    EXPECT_EQ(viewer.currentPage(), 1);

    viewer.setShowToolbar(false);
    viewer.setShowScrollbars(false);
    viewer.setInputEnabled(false);
    // With the toolbar hidden, input turned off and scroll bars off, the inner QPdfView is
    // disabled and its vertical bar is never shown.
    EXPECT_FALSE(viewer.findChild<QToolBar*>()->isVisible());
    EXPECT_FALSE(viewer.findChild<QPdfView*>()->isEnabled());
    EXPECT_EQ(viewer.findChild<QPdfView*>()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(PdfViewerTest, OpensAProtectedFileWithItsPassword)
{
    const QString plain = PdfFactory::textPdf(file("plain.pdf"), {"secret page"});
    const QString locked =
        PdfFactory::encrypted(plain, file("locked.pdf"), PdfFactory::Strength::Aes128, "pw", "owner");
    PdfViewer viewer;
    // Without the password, setSrc returns false and no document is loaded.
    EXPECT_FALSE(viewer.setSrc(locked));
    EXPECT_FALSE(viewer.hasDocument());
    viewer.setPassword("pw");
    EXPECT_TRUE(viewer.setSrc(locked));
    EXPECT_TRUE(viewer.hasDocument());
}

TEST_F(PdfViewerTest, AFileThatDoesNotOpenLeavesTheDocumentShownAndTheSameFileKeepsItsPage)
{
    const QString path = PdfFactory::textPdf(file("three.pdf"), {"one", "two", "three"});
    PdfViewer viewer;
    viewer.resize(400, 500);
    viewer.show();
    ASSERT_TRUE(viewer.setSrc(path));
    viewer.gotoLastPage();
    EXPECT_FALSE(viewer.setSrc(file("missing.pdf")));
    // Both a missing file and 2000 bytes of noise fail; the document that was already shown, with
    // its page 3, stays.
    EXPECT_FALSE(viewer.setSrc(PdfFactory::garbage(file("noise.pdf"), 2000)));
    EXPECT_EQ(viewer.src(), path);
    EXPECT_TRUE(viewer.hasDocument());
    EXPECT_EQ(viewer.currentPage(), 3);
    // Setting the path of the document already shown succeeds and keeps the current page instead
    // of reloading.
    EXPECT_TRUE(viewer.setSrc(path));
    EXPECT_EQ(viewer.currentPage(), 3) << "viewing the file shown does not start it again";
}

TEST_F(PdfViewerTest, ControlWheelZoomsAroundThePointer)
{
    const QString path = PdfFactory::textPdf(file("one.pdf"), {"one"});
    PdfViewer viewer;
    viewer.resize(400, 500);
    viewer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    ASSERT_TRUE(viewer.setSrc(path));
    // Zoom 100 sets a zoom factor of 1.0.
    viewer.setZoom(100);
    auto* view = viewer.findChild<QPdfView*>();
    const QPointF at(200, 250);
    QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    // One 120-unit notch with Ctrl held raises the factor from 1.0 to 1.1.
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_NEAR(view->zoomFactor(), 1.1, 0.001);
    QWheelEvent plain(at, view->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Without Ctrl, the wheel scrolls and the zoom factor stays at 1.1.
    QApplication::sendEvent(view->viewport(), &plain);
    EXPECT_NEAR(view->zoomFactor(), 1.1, 0.001) << "without Ctrl the wheel scrolls";
}

}  // namespace
