/*
 * Drives the whole main window through its controllers and checks what the window shows. It covers
 * the records and counts listed for a selection, the mark column, and grid rows staying in step
 * after tree changes. It also covers menu states by page and selection, window state and divider
 * width kept in the settings, function keys, a drag held over a tab, and saving on close. Each
 * test writes a catalogue, and optionally settings, before openWindow; `ui` supplies answers ahead
 * of time and records messages, statuses and count texts. saveCatalogue's node numbers are 0
 * Books, 1 Manual, 2 Guide, 3 Sub, 4 Nested, 5 Shelves, 6 Inner, 7 Other, 8 Empty.
 */
#include "core/settings/Options.h"
#include "gui/browse/DetailsController.h"
#include "gui/browse/DetailsGrid.h"
#include "gui/browse/ViewingController.h"
#include "gui/catalogue/CatalogueController.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/editing/EditController.h"
#include "gui/editing/LockController.h"
#include "gui/maintenance/BackupController.h"
#include "gui/shell/MainMenus.h"
#include "gui/shell/TreeArea.h"
#include "gui/widgets/PdfViewer.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
#include "support/gui/MainWindowFixture.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QUrl>

namespace {

class MainWindowTest : public MainWindowFixture {
protected:
    // Books (Manual, Guide, Sub (Nested)), Shelves (Inner (Other)), Empty.
    void saveCatalogue()
    {
        prepareHome([this](Workspace& w) {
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
        });
    }

    // Opens the option key (creating it if needed), lets the caller write values, then closes the
    // key, so the window reads those values when it opens. A failed ASSERT here returns only from
    // this helper, not from the test.
    void writeOptions(const std::function<void(SettingsStore&)>& write)
    {
        SettingsStore store(paths());
        ASSERT_TRUE(store.OpenKey(SettingsStore::optionKey, true));
        write(store);
        store.CloseKey();
    }

    QString counts() const
    {
        // Returns the newest counts text. QList::value gives an empty string for index -1 when no
        // counts were recorded yet.
        return ui.texts(ScriptedUi::Event::Counts).value(ui.texts(ScriptedUi::Event::Counts).size() - 1);
    }
};

TEST_F(MainWindowTest, AnEmptyCatalogueOffersTheImportAndNoStillSaves)
{
    // The reply declines the import that is offered for an empty catalogue.
    ui.answer(Answer::No);
    auto window = openWindow();
    // The message comes after the window has opened, so QTRY_COMPARE keeps running the event loop
    // until it is recorded.
    QTRY_COMPARE(ui.messages(), std::vector<int>{33});
    EXPECT_TRUE(QFile::exists(paths().databaseBackupFile())) << "the empty catalogue was written, with its backup copy";
    EXPECT_EQ(ui.statuses().last(), "Ready");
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
    // Books has two direct records, Manual and Guide; the Sub category and its Nested record are
    // not listed.
    EXPECT_EQ(window->details().listing().listedCount(), 2);
    EXPECT_EQ(window->details().grid()->model()->rowCount(), 2);
    EXPECT_EQ(window->details().grid()->model()->columnCount(), 10);
    // The total counts all four records in the catalogue, not only those under the selection.
    EXPECT_EQ(counts(), "  PDF Total : 4   PDF Listed : 2");

    QScrollBar* across = window->details().grid()->horizontalScrollBar();
    // Narrowing the window makes the grid scroll sideways; waiting for a nonzero maximum ensures
    // there is somewhere to scroll before the bar is moved to its far end.
    window->resize(500, window->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return across->maximum() > 0; }));
    across->setValue(across->maximum());
    tree->selectNode(5);  // Shelves: only a sub-category
    EXPECT_EQ(across->value(), 0) << "a new listing starts at its check column";
    // Shelves holds no record directly, so zero records are listed while the grid still shows one
    // row.
    EXPECT_EQ(window->details().grid()->model()->rowCount(), 1);
    EXPECT_EQ(counts(), "  PDF Total : 4   PDF Listed : 0");

    tree->selectNode(0);
    // Selecting a record that is already listed only moves the grid's current row.
    tree->selectNode(2);  // Guide, listed in row 2
    EXPECT_EQ(window->details().grid()->currentRowNumber(), 2);
    tree->selectNode(7);  // Other, not listed: the grid stays
    EXPECT_EQ(window->details().listing().listedCount(), 2);
}

// Rows passed to clickMark are 1-based, so row 1 clicks model row 0 in column 0.
TEST_F(MainWindowTest, MarkColumnChecksRows)
{
    saveCatalogue();
    auto window = openWindow();
    window->categoryTree()->selectNode(0);
    DetailsGrid* grid = window->details().grid();
    auto clickMark = [grid](int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    clickMark(2);
    // Clicking row 2 turns its mark from "X" to "Y".
    EXPECT_EQ(window->details().listing().marks(), QStringList({"X", "Y"}));
    clickMark(2);
    clickMark(1);
    // A second click on row 2 turns it back to "X", and row 1 then becomes "Y".
    EXPECT_EQ(window->details().listing().marks(), QStringList({"Y", "X"}));
    window->categoryTree()->selectNode(8);
    window->categoryTree()->selectNode(0);
    EXPECT_EQ(window->details().listing().marks(), QStringList({"X", "X"})) << "a new listing starts unchecked";
    window->categoryTree()->selectNode(8);  // Empty
    clickMark(1);
    EXPECT_TRUE(window->details().listing().marks().isEmpty()) << "the blank row has no mark to check";
}

// Deleting Books removes five nodes (Books, Manual, Guide, Sub, Nested), which leaves 4, and the
// only record left is Other, so the total becomes 1.
TEST_F(MainWindowTest, DeletingACategoryLowersTheTotalByItsRecords)
{
    saveCatalogue();
    auto window = openWindow();
    window->categoryTree()->selectNode(0);
    ui.answer(Answer::Yes);
    window->catalogueController().deleteSelectedNode();
    EXPECT_EQ(workspace.catalogue.size(), 4);
    EXPECT_TRUE(counts().startsWith("  PDF Total : 1   PDF Listed : "));

    // After the deletion, node 0 is Shelves.
    window->categoryTree()->selectNode(0);
    ui.answer(Answer::No);
    window->catalogueController().deleteSelectedNode();
    EXPECT_EQ(workspace.catalogue.size(), 4) << "No keeps the category";
}

// After every change of the tree, each grid row reaches its own record and the counts
// follow the tree.
TEST_F(MainWindowTest, TheGridNeverShowsRowsOfAnOlderTree)
{
    // The library folder with one PDF is created up front for the last case.
    saveCatalogue();
    QDir().mkpath(file("library"));
    PdfFactory::textPdf(file("library/one.pdf"), {"one"});
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> change;
        const char* counts;
    };
    // The cases run in order against one window and one catalogue, so each expected count follows
    // from the state the earlier cases left. Deleting Manual gives 3 and 1. The import that
    // follows drops the unsaved record and brings Manual back, giving 4 and 2.
    const Case cases[] = {
        {"delete a record",
         [this](MainWindow& w) {
             w.categoryTree()->selectNode(1);  // Manual
             ui.answer(Answer::Yes);
             w.catalogueController().deleteSelectedNode();
         },
         "  PDF Total : 3   PDF Listed : 1"},
        {"Import From Database",
         [this](MainWindow& w) {
             addRecord(workspace.catalogue, 0, "Unsaved", file("unsaved.pdf"));
             w.catalogueController().importDatabase->trigger();
         },
         "  PDF Total : 4   PDF Listed : 2"},
        {"Restore",
         [this](MainWindow& w) {
             // A backup is written first, so the restore has a copy to bring back, which undoes
             // the removal of node 1.
             ASSERT_EQ(workspace.store.BackupDatabase(), StoreOutcome::Done);
             workspace.catalogue.removeNode(1);
             ui.answer(Answer::Yes);
             w.catalogueController().restoreDatabase->trigger();
         },
         "  PDF Total : 4   PDF Listed : 2"},
        {"import a folder",
         [this](MainWindow& w) {
             // The No is the reply to the replace question; importing the folder's one file raises
             // the total to 5, while Books still lists 2.
             ui.answer(Answer::No);
             ui.folder(file("library"));
             w.catalogueController().importFolder(Msg::AskReplaceBeforeImport);
         },
         "  PDF Total : 5   PDF Listed : 2"},
    };
    auto window = openWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->categoryTree()->selectNode(0);  // Books
        c.change(*window);
        // Queued events run first, so the grid and counts have caught up with the change before
        // they are checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(counts(), c.counts);
        const DetailsListing& listing = window->details().listing();
        // At least one row must be listed, so the loop below always checks something.
        ASSERT_GE(listing.listedCount(), 1);
        for (int row = 1; row <= listing.listedCount(); ++row) {
            // Selecting each grid row should select the matching tree node; comparing display
            // names shows the row points at a record of the current tree.
            window->details().selectRecordRow(row);
            const int node = window->categoryTree()->selectedNode();
            ASSERT_GE(node, 0);
            EXPECT_EQ(workspace.catalogue.row(node)[RecordColumn::DisplayName],
                      listing.row(row)[RecordColumn::DisplayName]);
        }
    }
}

TEST_F(MainWindowTest, MenusFollowThePageAndTheSelection)
{
    saveCatalogue();
    auto window = openWindow();
    QAction* remove = window->catalogueController().remove;
    QAction* viewPdf = window->viewing().viewPdf;
    window->categoryTree()->selectNode(0);  // a category
    window->prepareNodeMenus();
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_TRUE(window->backups().backupTo->isEnabled());
    EXPECT_FALSE(viewPdf->isEnabled());
    EXPECT_FALSE(window->locks().lock->isEnabled()) << "no password to lock with";
    window->categoryTree()->selectNode(1);  // a record
    window->prepareNodeMenus();
    EXPECT_TRUE(viewPdf->isEnabled());
    EXPECT_TRUE(window->menus().reference->isEnabled());
    // Selecting -1 clears the selection.
    window->categoryTree()->selectNode(-1);
    window->prepareNodeMenus();
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(viewPdf->isEnabled());
    EXPECT_FALSE(window->backups().backupTo->isEnabled());
    EXPECT_TRUE(window->menus().add->isEnabled()) << "only Add stays with nothing selected";
    // Emitting aboutToShow runs the Tools menu's update without opening the menu.
    emit window->menus().tools->aboutToShow();
    EXPECT_TRUE(window->backups().backupAll->isEnabled());
    EXPECT_FALSE(window->backups().backupSelected->isEnabled()) << "no node selected";

    // The next checks run on the By Folder page, where the category node menu and the backup items
    // are disabled.
    window->showTreePage(TreeArea::ByFolder);
    window->categoryTree()->selectNode(1);
    window->prepareNodeMenus();
    EXPECT_FALSE(remove->isEnabled()) << "the node menu belongs to the By Category page";
    emit window->menus().tools->aboutToShow();
    EXPECT_FALSE(window->backups().backupAll->isEnabled());
    EXPECT_FALSE(window->backups().backupSelected->isEnabled());
    for (QAction* folderItem : {window->viewing().folderViewPdf, window->editing().folderAddToCategory,
                                window->locks().folderEncrypt, window->backups().extract})
        EXPECT_FALSE(folderItem->isEnabled());
}

TEST_F(MainWindowTest, WindowStateComesBackFromTheSettings)
{
    saveCatalogue();
    writeOptions([](SettingsStore& s) {
        s.WriteBool("PreviewPos", true);
        // 99 is beyond the last node, 8, so the selection is clamped to that last node.
        s.WriteInteger("LastExplorer", 99);
        s.WriteBool("ShowTreeView", false);
        s.WriteBool("ShowPDFPage", false);
    });
    {
        auto window = openWindow();
        EXPECT_EQ(window->categoryTree()->selectedNode(), 8) << "beyond the end: the last node";
        EXPECT_FALSE(window->treeAreaShown());
        EXPECT_FALSE(window->treeArea()->onCategoryPage());
        EXPECT_EQ(window->toggleTreeAction()->text(), "Show Tree Management Area (F3)");
        window->setTreeAreaShown(true);
        window->showTreePage(TreeArea::ByCategory);
        window->categoryTree()->selectNode(3);
        // Closing the window writes its current state. Opening the store below reads what was
        // saved, with 3 as the last selection and both flags now true.
        window->close();
    }
    SettingsStore store(paths());
    ASSERT_TRUE(store.OpenKey(SettingsStore::optionKey, false));
    EXPECT_EQ(store.ReadInteger("LastExplorer"), 3);
    EXPECT_TRUE(store.ReadBool("ShowTreeView"));
    EXPECT_TRUE(store.ReadBool("ShowPDFPage"));
}

TEST_F(MainWindowTest, TheDividerStaysWhereThePersonLeftIt)
{
    saveCatalogue();
    writeOptions([](SettingsStore& s) {
        s.WriteBool("PreviewPos", true);
        s.WriteInteger("TreeAreaWidth", 300);
    });
    {
        auto window = openWindow();
        // The saved width of 300 is applied to the tree area.
        EXPECT_EQ(window->treeArea()->width(), 300);
        auto* splitter = window->findChild<QSplitter*>();
        ASSERT_NE(splitter, nullptr);
        // The first pane gets 260 and the second gets the rest, so the combined width of the two
        // panes is kept and the window size does not change.
        splitter->setSizes({260, splitter->sizes().value(0) + splitter->sizes().value(1) - 260});
        window->close();
    }
    SettingsStore store(paths());
    ASSERT_TRUE(store.OpenKey(SettingsStore::optionKey, false));
    // The width that was dragged to, 260, is what gets saved on close.
    EXPECT_EQ(store.ReadInteger("TreeAreaWidth"), 260);
}

TEST_F(MainWindowTest, KeysSwitchTheViewAndTheAreas)
{
    saveCatalogue();
    auto window = openWindow();
    DetailsController& details = window->details();
    EXPECT_FALSE(details.viewerShown());
    // F2 toggles the viewer; with no record selected, the viewer opens the tutorial PDF.
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_TRUE(details.viewerShown());
    EXPECT_EQ(details.viewer()->src(), paths().tutorialPdf()) << "an empty viewer shows the tutorial";
    EXPECT_TRUE(details.viewer()->hasDocument());
    QTest::keyClick(window.get(), Qt::Key_F2);
    EXPECT_FALSE(details.viewerShown());
    // F3 hides the tree area and shows it again; F6 switches away from the By Category page.
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_FALSE(window->treeAreaShown());
    QTest::keyClick(window.get(), Qt::Key_F3);
    EXPECT_TRUE(window->treeAreaShown());
    QTest::keyClick(window.get(), Qt::Key_F6);
    EXPECT_FALSE(window->treeArea()->onCategoryPage());
}

// A file dragged from the folder tree is carried to the category tree by holding it over
// the "By Category" tab, as a person drags it: through the window, not to the widget.
TEST_F(MainWindowTest, HoldingADragOverATabShowsItsPage)
{
    saveCatalogue();
    auto window = openWindow();
    window->showTreePage(TreeArea::ByFolder);
    QTabBar* tabs = window->treeArea()->tabBar();
    const QPoint overCategoryTab =
        tabs->mapTo(window.get(), tabs->tabRect(TreeArea::ByCategory).center());
    QMimeData dragged;
    dragged.setUrls({QUrl::fromLocalFile(file("a.pdf"))});
    QDragEnterEvent enter(overCategoryTab, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    // The events go to the window handle, so Qt delivers them as a drag arriving from outside and
    // finds the widget under the point itself.
    QCoreApplication::sendEvent(window->windowHandle(), &enter);
    // A move one pixel on counts as holding the drag over the tab.
    QDragMoveEvent move(overCategoryTab + QPoint(1, 0), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &move);
    // The page switch may happen only after the drag has rested over the tab, so the test waits up
    // to 3000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->treeArea()->onCategoryPage(); }, 3000));
    // The leave event ends the drag, so no drag is left in progress after the test.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(window->windowHandle(), &leave);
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
    // A fresh Workspace with its own ScriptedUi reads back only what the window wrote to disk.
    Workspace reread(paths(), scripted);
    ASSERT_EQ(reread.store.ConnectCatalogue(), StoreOutcome::Done);
    ASSERT_EQ(reread.store.LoadRecords(), StoreOutcome::Done);
    // The nine saved nodes plus the record added before closing make 10.
    EXPECT_EQ(reread.catalogue.size(), 10);
}

}  // namespace
