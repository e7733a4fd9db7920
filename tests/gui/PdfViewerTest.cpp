#include "gui/widgets/PdfViewer.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QPdfView>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

namespace {

class PdfViewerTest : public TempHome {};

TEST_F(PdfViewerTest, ShowsAFileAndMovesBetweenPages)
{
    const QString path = PdfFactory::textPdf(file("three.pdf"), {"one", "two", "three"});
    PdfViewer viewer;
    viewer.resize(400, 500);
    viewer.show();
    EXPECT_EQ(viewer.src(), "");
    EXPECT_FALSE(viewer.hasDocument());
    viewer.setSrc(path);
    viewer.setLayoutMode("PDLayoutSinglePage");
    viewer.setZoom(25);
    EXPECT_EQ(viewer.src(), path);
    ASSERT_TRUE(viewer.hasDocument());
    EXPECT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.currentPage(), 1);
    viewer.gotoLastPage();
    EXPECT_EQ(viewer.currentPage(), 3);
    viewer.gotoPreviousPage();
    EXPECT_EQ(viewer.currentPage(), 2);
    viewer.setCurrentPage(9);
    EXPECT_EQ(viewer.currentPage(), 3);
    viewer.gotoFirstPage();
    viewer.gotoNextPage();
    EXPECT_EQ(viewer.currentPage(), 2);

    viewer.setShowToolbar(false);
    viewer.setShowScrollbars(false);
    viewer.setInputEnabled(false);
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
    viewer.setSrc(locked);
    EXPECT_FALSE(viewer.hasDocument());
    viewer.setPassword("pw");
    viewer.setSrc(locked);
    EXPECT_TRUE(viewer.hasDocument());
    viewer.setSrc(file("missing.pdf"));
    EXPECT_FALSE(viewer.hasDocument());
    EXPECT_EQ(viewer.src(), file("missing.pdf"));
}

}  // namespace
