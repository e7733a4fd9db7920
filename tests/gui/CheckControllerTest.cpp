/*
 * Runs the validation command in a main window whose one record, nested in Books/Sub, points at a
 * file that does not exist. It expects the record to be marked Error, the collapsed tree to open
 * down to it, and the log to hold the missing path and show read-only. With DuplicateMode set to
 * 0, the duplicates action starts disabled and its status tip points to the settings.
 */
#include "gui/maintenance/CheckController.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/maintenance/ValidationLogViewer.h"
#include "support/CatalogueFixtures.h"
#include "support/gui/MainWindowFixture.h"

#include <QAction>
#include <QPlainTextEdit>

namespace {

class CheckControllerTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        prepareHome([this](Workspace& w) {
            const int books = addCategory(w.catalogue, Catalogue::TopLevel, "Books");
            const int sub = addCategory(w.catalogue, books, "Sub");
            addRecord(w.catalogue, sub, "Missing", file("missing.pdf"));
            // DuplicateMode 0 leaves the duplicates action disabled, as the first checks show.
            WriteOption(w.settings, &Options::DuplicateMode, 0);
            WriteOption(w.settings, &Options::VerifyLogFile, file("check.log"));
        });
    }
};

TEST_F(CheckControllerTest, AMarkedRecordShowsInTheTreeAndTheLogIsOffered)
{
    auto window = openWindow();
    CheckController& checks = window->checks();
    EXPECT_FALSE(checks.duplicates->isEnabled());
    EXPECT_EQ(checks.duplicates->statusTip(), "Activate this item by [Tools]->[Settings].");
    window->categoryTree()->collapseAll();
    // Clears the messages from opening the window, so only those from validation are compared.
    ui.clear();
    ui.answer(Answer::No);  // 38: the log is not viewed
    checks.validation->trigger();
    EXPECT_EQ(ui.messages(), (std::vector<int>{69, 38}));
    EXPECT_EQ(workspace.catalogue.node(2).mark, NodeMark::Error);
    // Node 1 is Sub, the parent of the marked record; the whole tree was collapsed before
    // validation.
    EXPECT_TRUE(window->categoryTree()->isExpanded(indexOfNode(*window, 1))) << "the tree opens to the mark";

    ValidationLogViewer viewer(file("check.log"));
    EXPECT_TRUE(viewer.text()->toPlainText().contains("PDF PATH: " + file("missing.pdf")));
    EXPECT_TRUE(viewer.text()->isReadOnly());
}

}  // namespace
