#include "core/Workspace.h"
#include "core/settings/Options.h"
#include "gui/browse/DetailsGrid.h"
#include "gui/shell/CategoryTree.h"
#include "gui/shell/GuiUi.h"
#include "gui/shell/MainActions.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/StatusPanel.h"
#include "gui/shell/TreeArea.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/PdfViewer.h"
#include "support/CatalogueFixtures.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class MainWindowTest : public TempHome {
protected:
    // Books (Manual, Guide, Sub (Nested)), Shelves (Inner (Other)), Empty.
    void saveCatalogue()
    {
        ScriptedUi scripted;
        Workspace w(paths(), scripted);
        ASSERT_TRUE(w.store.ConnectCatalogue());
        Catalogue& c = w.catalogue;
        const int books = addCategory(c, Catalogue::TopLevel, "Books");
        addRecord(c, books, "Manual", file("manual.pdf"));
        addRecord(c, books, "Guide", file("guide.pdf"));
        const int sub = addCategory(c, books, "Sub");
        addRecord(c, sub, "Nested", file("nested.pdf"));
        const int shelves = addCategory(c, Catalogue::TopLevel, "Shelves");
        const int inner = addCategory(c, shelves, "Inner");
        addRecord(c, inner, "Other", file("other.pdf"));
        addCategory(c, Catalogue::TopLevel, "Empty");
        ASSERT_EQ(w.store.SaveAllRecords(false), 0);
    }

    void writeOptions(const std::function<void(SettingsStore&)>& write)
    {
        SettingsStore store(paths());
        ASSERT_TRUE(store.OpenKey(SettingsStore::optionKey, true));
        write(store);
        store.CloseKey();
    }

    // Answers the next message box with one of its buttons, once it shows; records its
    // message text.
    void answerNextMessage(const QString& button)
    {
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [this, poll, button] {
            auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answered << box->messageText();
            for (QPushButton* b : box->buttons())
                if (b->text() == button)
                    b->click();
            poll->deleteLater();
        });
        poll->start();
    }
    QStringList answered;

    std::unique_ptr<MainWindow> openWindow()
    {
        auto window = std::make_unique<MainWindow>(workspace, ui);
        EXPECT_TRUE(window->startUp());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    QString counts(const MainWindow& w) const { return w.statusPanel()->countsText(); }

    GuiUi ui;
    Workspace workspace{paths(), ui};
};

TEST_F(MainWindowTest, AnEmptyCatalogueOffersTheImportAndNoStillSaves)
{
    answerNextMessage("&No");
    auto window = openWindow();
    QTRY_COMPARE(answered.size(), 1);
    EXPECT_TRUE(answered.first().startsWith("Would you like to initialize PDF information"));
    EXPECT_TRUE(QFile::exists(paths().databaseBackupFile())) << "the empty catalogue was written, with its backup copy";
    EXPECT_EQ(window->statusPanel()->statusText(), "Ready");
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, SelectingCategoriesListsTheirRecordsAndCounts)
{
    saveCatalogue();
    writeOptions([](SettingsStore& s) { s.WriteBool("PreviewPos", false); });
    auto window = openWindow();
    CategoryTree* tree = window->categoryTree();
    tree->selectNode(0);  // Books
    EXPECT_EQ(window->listing().listedCount(), 2);
    EXPECT_EQ(window->detailsGrid()->model()->rowCount(), 2);
    EXPECT_EQ(window->detailsGrid()->model()->columnCount(), 10);
    EXPECT_EQ(counts(*window), "  PDF Total : 4   PDF Listed : 2");

    tree->selectNode(5);  // Shelves: only a sub-category
    EXPECT_EQ(window->detailsGrid()->model()->rowCount(), 1);
    EXPECT_EQ(counts(*window), "  PDF Total : 4   PDF Listed : 0");

    tree->selectNode(0);
    tree->selectNode(2);  // Guide, listed in row 2
    EXPECT_EQ(window->detailsGrid()->currentRowNumber(), 2);
    tree->selectNode(7);  // Other, not listed: the grid stays
    EXPECT_EQ(window->listing().listedCount(), 2);
}

TEST_F(MainWindowTest, MarkColumnChecksRows)
{
    saveCatalogue();
    auto window = openWindow();
    window->categoryTree()->selectNode(0);
    DetailsGrid* grid = window->detailsGrid();
    auto clickMark = [grid](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    clickMark(2);
    EXPECT_EQ(window->listing().marks(), QStringList({"X", "Y"}));
    clickMark(2);
    clickMark(1);
    EXPECT_EQ(window->listing().marks(), QStringList({"Y", "X"}));
    window->categoryTree()->selectNode(8);
    window->categoryTree()->selectNode(0);
    EXPECT_EQ(window->listing().marks(), QStringList({"X", "X"})) << "a new listing starts unchecked";
    window->categoryTree()->selectNode(8);  // Empty
    clickMark(1);
    EXPECT_TRUE(window->listing().marks().isEmpty()) << "the blank row has no mark to check";
}

TEST_F(MainWindowTest, DeletingACategoryLowersTheTotalByItsRecords)
{
    saveCatalogue();
    auto window = openWindow();
    window->categoryTree()->selectNode(0);
    answerNextMessage("&Yes");
    window->deleteSelectedNode();
    EXPECT_EQ(workspace.catalogue.size(), 4);
    EXPECT_TRUE(counts(*window).startsWith("  PDF Total : 1   PDF Listed : "));

    window->categoryTree()->selectNode(0);
    answerNextMessage("&No");
    window->deleteSelectedNode();
    EXPECT_EQ(workspace.catalogue.size(), 4) << "No keeps the category";
}

TEST_F(MainWindowTest, MenusFollowThePageAndTheSelection)
{
    saveCatalogue();
    auto window = openWindow();
    MainActions& a = window->actions();
    window->categoryTree()->selectNode(0);  // a category
    window->prepareEditMenus();
    EXPECT_TRUE(a.remove->isEnabled());
    EXPECT_FALSE(a.viewPdf->isEnabled());
    EXPECT_FALSE(a.lock->isEnabled());
    window->categoryTree()->selectNode(1);  // a record
    window->prepareEditMenus();
    EXPECT_TRUE(a.viewPdf->isEnabled());
    EXPECT_TRUE(a.viewReferenceMenu->isEnabled());
    window->categoryTree()->selectNode(-1);
    window->prepareEditMenus();
    EXPECT_FALSE(a.remove->isEnabled());
    EXPECT_FALSE(a.viewPdf->isEnabled());
    EXPECT_TRUE(a.addMenu->isEnabled()) << "only Add stays with nothing selected";

    window->showTreePage(TreeArea::ByFolder);
    window->categoryTree()->selectNode(1);
    window->prepareEditMenus();
    EXPECT_FALSE(a.remove->isEnabled()) << "the node menu belongs to the By Category page";
    for (QAction* folderItem : {a.folderViewPdf, a.folderAddToCategory, a.folderEncrypt, a.folderExtract})
        EXPECT_FALSE(folderItem->isEnabled());
}

TEST_F(MainWindowTest, WindowStateComesBackFromTheSettings)
{
    saveCatalogue();
    writeOptions([](SettingsStore& s) {
        s.WriteBool("PreviewPos", true);
        s.WriteInteger("LastExplorer", 99);
        s.WriteBool("ShowTreeView", false);
        s.WriteBool("ShowPDFPage", false);
    });
    {
        auto window = openWindow();
        EXPECT_EQ(window->categoryTree()->selectedNode(), 8) << "beyond the end: the last node";
        EXPECT_FALSE(window->treeAreaShown());
        EXPECT_FALSE(window->treeArea()->onCategoryPage());
        EXPECT_EQ(window->actions().toggleTree->text(), "Show Tree Management Area (F3)");
        window->setTreeAreaShown(true);
        window->showTreePage(TreeArea::ByCategory);
        window->categoryTree()->selectNode(3);
        window->close();
    }
    SettingsStore store(paths());
    ASSERT_TRUE(store.OpenKey(SettingsStore::optionKey, false));
    EXPECT_EQ(store.ReadInteger("LastExplorer"), 3);
    EXPECT_TRUE(store.ReadBool("ShowTreeView"));
    EXPECT_TRUE(store.ReadBool("ShowPDFPage"));
}

TEST_F(MainWindowTest, KeysSwitchTheViewAndTheAreas)
{
    saveCatalogue();
    auto window = openWindow();
    EXPECT_FALSE(window->innerViewerShown());
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_TRUE(window->innerViewerShown());
    EXPECT_EQ(window->innerViewer()->src(), paths().tutorialPdf()) << "an empty viewer shows the tutorial";
    EXPECT_TRUE(window->innerViewer()->hasDocument());
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_FALSE(window->innerViewerShown());
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_FALSE(window->treeAreaShown());
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_TRUE(window->treeAreaShown());
    QTest::keyClick(window.get(), Qt::Key_F6);
    EXPECT_FALSE(window->treeArea()->onCategoryPage());
}

TEST_F(MainWindowTest, ClosingSavesTheCatalogueWhenAsked)
{
    saveCatalogue();
    {
        auto window = openWindow();
        addRecord(workspace.catalogue, Catalogue::TopLevel, "Added", file("added.pdf"));
        window->close();
    }
    ScriptedUi scripted;
    Workspace reread(paths(), scripted);
    ASSERT_TRUE(reread.store.ConnectCatalogue());
    ASSERT_EQ(reread.store.LoadRecords(), 0);
    EXPECT_EQ(reread.catalogue.size(), 10);
}

} // namespace
