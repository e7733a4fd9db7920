/*
 * Tests how the main window views and previews catalogue records: which nodes can be viewed, the
 * messages for the others, the history of viewed files, password prompts for encrypted PDFs, and
 * how the preview window follows the grid. SetUp writes a three-page PDF and prepares a home whose
 * nodes are Books (0), Three (1), Gone (2, a missing file) and the empty Sub (3) before the window
 * opens. The tests select nodes through the category tree and rows through the details grid, then
 * read the viewer, the preview window and the messages and password modes recorded by ui.
 */
#include "gui/browse/DetailsController.h"
#include "gui/browse/PreviewController.h"
#include "gui/browse/PreviewWindow.h"
#include "gui/browse/ViewingController.h"
#include "gui/catalogue/CatalogueController.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/widgets/PdfViewer.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
#include "support/gui/MainWindowFixture.h"

#include <QAction>
#include <QFile>
#include <QTest>

namespace {

// Books (Three, Gone, Sub), with a three-page PDF and a missing file.
class ViewingTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        three = PdfFactory::textPdf(file("three.pdf"), {"one", "two", "three"});
        prepareHome([this](Workspace& w) {
            const int books = addCategory(w.catalogue, Catalogue::TopLevel, "Books");
            addRecord(w.catalogue, books, "Three", three);
            addRecord(w.catalogue, books, "Gone", file("gone.pdf"));
            addCategory(w.catalogue, books, "Sub");
            // PreviewShow is off, so the preview window starts hidden and its toggle offers to
            // show it.
            WriteOption(w.settings, &Options::PreviewShow, false);
        });
        window = openWindow();
    }

    QString three;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ViewingTest, TheSelectedNodeIsViewedOnlyWhenItIsAValidRecord)
{
    ViewingController& viewing = window->viewing();
    // Reads His on each call so it can be compared before and after viewing.
    const auto recent = [this] { return workspace.options.His; };
    const auto before = recent();
    struct Case {
        int node;
        int message;
    };
    // No selection gives message 5, the Books category 63 and the missing file of Gone 55.
    for (const Case c : {Case{-1, 5}, Case{0, 63}, Case{2, 55}}) {
        window->categoryTree()->selectNode(c.node);
        ui.clear();
        viewing.viewSelectedNode();
        EXPECT_EQ(ui.messages(), std::vector<int>{c.message}) << c.node;
    }
    EXPECT_EQ(recent(), before) << "nothing was remembered";

    window->categoryTree()->selectNode(1);
    viewing.viewSelectedNode();
    EXPECT_TRUE(window->details().viewerShown());
    EXPECT_EQ(window->details().viewer()->src(), three);
    // His[0] holds the newest file viewed.
    EXPECT_EQ(workspace.options.His[0], three);
    window->details().viewer()->gotoLastPage();
    // The path with a trailing space counts as the same file, so it is not loaded again and page 3
    // stays current.
    EXPECT_TRUE(viewing.viewFile(three + " "));
    EXPECT_EQ(window->details().viewer()->currentPage(), 3) << "the same file is not loaded again";
}

// A file with an open password is asked for it as the other dialogs ask, until it opens
// or the person cancels; nothing else is said.
TEST_F(ViewingTest, TheViewerAndThePreviewAskForAnOpenPassword)
{
    // Encrypts a copy of three.pdf with AES-128 so that "pw" opens it.
    const QString locked = PdfFactory::encrypted(three, file("locked.pdf"), PdfFactory::Strength::Aes128, "pw", "o");
    ViewingController& viewing = window->viewing();
    ASSERT_FALSE(window->details().viewerShown());
    // The first prompt is cancelled.
    ui.password(std::nullopt);
    EXPECT_FALSE(viewing.viewFile(locked));
    EXPECT_TRUE(ui.messages().empty()) << "a cancel says nothing";
    EXPECT_FALSE(window->details().viewerShown()) << "and leaves the grid in view";
    ui.password(QStringLiteral("wrong"));
    ui.password(QStringLiteral("pw"));
    EXPECT_TRUE(viewing.viewFile(locked));
    EXPECT_EQ(window->details().viewer()->src(), locked);
    EXPECT_EQ(ui.messages(), std::vector<int>{MessageNumber(Msg::IncorrectPassword)});
    // Three prompts in all (cancel, wrong, pw), each in Document mode.
    EXPECT_EQ(ui.passwordModes, std::vector<PasswordMode>(3, PasswordMode::Document));

    PreviewController& preview = window->preview();
    ui.clear();
    ui.password(QStringLiteral("wrong"));
    ui.password(QStringLiteral("pw"));
    // The preview asks like the viewer does; the wrong answer brings the same message.
    preview.load(locked);
    EXPECT_EQ(preview.window()->shownFile(), locked);
    EXPECT_EQ(preview.window()->pages().count, 3);
    EXPECT_EQ(ui.messages(), std::vector<int>{MessageNumber(Msg::IncorrectPassword)});
    ui.clear();
    ui.password(std::nullopt);
    preview.load(locked);
    // A cancelled preview leaves the panel empty.
    EXPECT_EQ(preview.window()->shownFile(), "") << "cancelled: an empty panel";
    EXPECT_TRUE(ui.messages().empty()) << "a cancel says nothing";
    const size_t asked = ui.passwordModes.size();
    // The same file is not asked for a second time after it was declined.
    preview.load(locked);
    EXPECT_EQ(ui.passwordModes.size(), asked) << "a declined file is not asked for again";
}

TEST_F(ViewingTest, ThePreviewFollowsTheGridAndViewsAtItsPage)
{
    PreviewController& preview = window->preview();
    EXPECT_EQ(preview.toggle->text(), "Show &PDF Preview Window (F4)");
    // Books is listed in the grid so that record rows can be picked.
    window->categoryTree()->selectNode(0);
    window->details().selectRecordRow(1);  // Three
    preview.toggle->trigger();
    EXPECT_TRUE(preview.window()->isVisible());
    EXPECT_EQ(preview.toggle->text(), "Hide &PDF Preview Window (F4)");
    EXPECT_EQ(preview.window()->shownFile(), three);
    EXPECT_EQ(preview.window()->pages().count, 3);

    // End goes to the last page and PageUp steps back one, from 3 to 2.
    QTest::keyClick(preview.window(), Qt::Key_End);
    EXPECT_EQ(preview.window()->pages().page, 3);
    QTest::keyClick(preview.window(), Qt::Key_PageUp);
    EXPECT_EQ(preview.window()->pages().page, 2);
    // Viewing from the preview opens the main viewer at the preview's page.
    emit preview.window()->viewRequested(three, preview.window()->pages().page);
    EXPECT_EQ(window->details().viewer()->src(), three);
    EXPECT_EQ(window->details().viewer()->currentPage(), 2);

    ui.clear();
    window->details().selectRecordRow(2);  // Gone
    // Picking Gone reports its missing file with message 55.
    EXPECT_EQ(ui.messages(), std::vector<int>{55});
    EXPECT_EQ(preview.window()->shownFile(), "") << "an empty panel";

    emit preview.window()->hideRequested();
    EXPECT_FALSE(preview.window()->isVisible());
    EXPECT_EQ(preview.toggle->text(), "Show PDF Preview Window (F4)") << "the preview's own menu names it without &";
    // F4 on the main window toggles the preview back on.
    QTest::keyClick(window.get(), Qt::Key_F4);
    EXPECT_TRUE(preview.window()->isVisible());
    EXPECT_EQ(preview.toggle->text(), "Hide &PDF Preview Window (F4)");

    window->details().selectRecordRow(1);  // Three
    ASSERT_EQ(preview.window()->shownFile(), three);
    // Queued to confirm the delete that follows.
    ui.answer(Answer::Yes);
    window->catalogueController().deleteSelectedNode();
    EXPECT_EQ(preview.window()->shownFile(), "") << "a deleted record is not shown on";
}

// A listing moves the current row without the person picking a row: the preview follows
// it with no question, and stays empty for a file that would ask one.
TEST_F(ViewingTest, ThePreviewFollowsListingsWithoutAQuestion)
{
    PreviewController& preview = window->preview();
    // Sub has no records, so the preview has nothing to show.
    window->categoryTree()->selectNode(3);  // Sub, empty
    preview.toggle->trigger();
    ASSERT_TRUE(preview.window()->isVisible());
    EXPECT_EQ(preview.window()->shownFile(), "");
    window->categoryTree()->selectNode(0);  // Books
    // A listing moves to the first row, and the preview shows it.
    EXPECT_EQ(preview.window()->shownFile(), three) << "its first row";

    window->categoryTree()->selectNode(3);
    EXPECT_EQ(preview.window()->shownFile(), "");
    const QString locked = PdfFactory::encrypted(three, file("locked.pdf"), PdfFactory::Strength::Aes128, "pw", "o");
    // three.pdf is replaced by the encrypted copy, so the Three record now needs a password.
    ASSERT_TRUE(QFile::remove(three) && QFile::copy(locked, three));
    ui.clear();
    window->categoryTree()->selectNode(0);
    // Because the listing moved the row, nobody is asked and the panel stays empty.
    EXPECT_EQ(preview.window()->shownFile(), "");
    EXPECT_TRUE(ui.passwordModes.empty());
    EXPECT_TRUE(ui.messages().empty());

    ui.password(QStringLiteral("pw"));
    // Picking the row by hand asks once and shows the file.
    window->details().selectRecordRow(1);  // picked: asked for
    EXPECT_EQ(ui.passwordModes.size(), 1u);
    EXPECT_EQ(preview.window()->shownFile(), three);
}

}  // namespace
