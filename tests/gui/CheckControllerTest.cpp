#include "gui/maintenance/CheckController.h"
#include "core/Workspace.h"
#include "gui/catalogue/CatalogueTreeModel.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/maintenance/ValidationLogViewer.h"
#include "gui/shell/MainWindow.h"
#include "support/CatalogueFixtures.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class CheckControllerTest : public TempHome {
protected:
    void SetUp() override
    {
        ScriptedUi scripted;
        Workspace w(paths(), scripted);
        ASSERT_EQ(w.store.ConnectCatalogue(), StoreOutcome::Done);
        const int books = addCategory(w.catalogue, Catalogue::TopLevel, "Books");
        const int sub = addCategory(w.catalogue, books, "Sub");
        addRecord(w.catalogue, sub, "Missing", file("missing.pdf"));
        ASSERT_EQ(w.store.SaveAllRecords(false), StoreOutcome::Done);
        WriteOption(w.settings, &Options::DuplicateMode, 0);
        WriteOption(w.settings, &Options::VerifyLogFile, file("check.log"));
    }

    std::unique_ptr<MainWindow> openWindow()
    {
        auto window = std::make_unique<MainWindow>(workspace);
        window->startUp();
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    ScriptedUi ui;
    Workspace workspace{paths(), ui};
};

TEST_F(CheckControllerTest, AMarkedRecordShowsInTheTreeAndTheLogIsOffered)
{
    auto window = openWindow();
    CheckController& checks = window->checks();
    EXPECT_FALSE(checks.duplicates->isEnabled());
    EXPECT_EQ(checks.duplicates->statusTip(), "Activate this item by [Tools]->[Settings].");
    window->categoryTree()->collapseAll();
    ui.clear();
    ui.answer(Answer::No);  // 38: the log is not viewed
    checks.validation->trigger();
    EXPECT_EQ(ui.messages(), (std::vector<int>{69, 38}));
    EXPECT_EQ(workspace.catalogue.node(2).mark, NodeMark::Error);
    auto* model = static_cast<CatalogueTreeModel*>(window->categoryTree()->model());
    EXPECT_TRUE(window->categoryTree()->isExpanded(model->indexOfNode(1))) << "the tree opens to the mark";

    ValidationLogViewer viewer(file("check.log"));
    EXPECT_TRUE(viewer.text()->toPlainText().contains("PDF PATH: " + file("missing.pdf")));
    EXPECT_TRUE(viewer.text()->isReadOnly());
}

}  // namespace
