/*
 * Tests the search wizard's two pages, one searching catalogue categories and one searching
 * folders on disk. The workspace holds one record with a real PDF, one record whose file is
 * absent, and an uncatalogued PDF in a subfolder. The wizard is built with hooks that only record
 * the paths and node numbers it hands out, so a test can check what opening, encrypting, viewing
 * and jumping would have done. A ScriptedUi answers the wizard's choosers in the order the answers
 * were queued and collects the message numbers it is shown.
 */
#include "gui/search/SearchWizard.h"
#include "core/Workspace.h"
#include "gui/search/SearchCriteriaGroups.h"
#include "gui/widgets/ListGrid.h"
#include "search/SearchFolders.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

class SearchWizardTest : public TempHome {
protected:
    // ui is declared before workspace, and members are built in declaration order, so ui already
    // exists when workspace is given it.
    SearchWizardTest() : workspace(paths(), ui)
    {
        // The subfolder must exist before textPdf writes b.pdf into it.
        QDir().mkpath(file("docs/sub"));
        Catalogue& c = workspace.catalogue;
        books = addCategory(c, Catalogue::TopLevel, "Books");
        alpha = addRecord(c, books, "Alpha", PdfFactory::textPdf(file("docs/a.pdf"), {"a"}));
        // gone.pdf is never created, so this record is the invalid one that catalogue searches
        // leave out and count in the excluded notice.
        addRecord(c, books, "Missing", file("gone.pdf"));
        // b.pdf is on disk but not catalogued, so only a folder search that descends into docs/sub
        // finds it.
        PdfFactory::textPdf(file("docs/sub/b.pdf"), {"b"});
    }

    SearchWizard::Hooks hooks()
    {
        // Both file hooks append to opened and both record hooks append to nodes; the jump hook
        // negates the node, so one list shows both the order and the kind of call, e.g. view then
        // jump of node n gives {n, -n}.
        SearchWizard::Hooks h;
        h.openFile = [this](const QString& path) { opened << path; };
        h.encryptFile = [this](const QString& path) { opened << "encrypt " + path; };
        h.viewRecord = [this](int node) { nodes << node; };
        h.jumpToRecord = [this](int node) { nodes << -node; };
        return h;
    }
    static QStringList column(const ListGrid* grid, int c)
    {
        // Collects column c of every top-level row, top to bottom.
        QStringList values;
        for (int r = 0; r < grid->topLevelItemCount(); ++r)
            values << grid->topLevelItem(r)->text(c);
        return values;
    }
    static QStringList folders(const QListWidget* list)
    {
        QStringList values;
        for (int r = 0; r < list->count(); ++r)
            values << list->item(r)->text();
        return values;
    }

    ScriptedUi ui;
    Workspace workspace;
    // Stay -1 until the constructor stores the node numbers that addCategory and addRecord return.
    int books = -1, alpha = -1;
    QStringList opened;
    QList<int> nodes;
};

TEST_F(SearchWizardTest, OpensWithTheDefaultsOfBothPages)
{
    SearchWizard wizard(workspace, hooks());
    EXPECT_EQ(wizard.windowTitle(), "PDF Search  Wizard");
    EXPECT_FALSE(wizard.isModal());
    EXPECT_EQ(wizard.pages()->tabText(0), "Search in Categories");
    EXPECT_EQ(wizard.pages()->tabText(1), "Search in Directories");
    EXPECT_TRUE(wizard.allCategories()->isChecked());
    // Both pages share the same file-info group defaults.
    for (FileInfoGroup* group : {wizard.catalogueFileInfo(), wizard.folderFileInfo()}) {
        EXPECT_EQ(group->size()->placeholderText(), "000000");
        const FileCriteria c = group->criteria();
        EXPECT_EQ(c.sizeOp, Compare::AtLeast);
        EXPECT_EQ(c.sizeKB, 0);
        EXPECT_EQ(c.created.op, Compare::AtMost);
        EXPECT_EQ(c.accessed.day, QDate::currentDate());
    }
    // The letter is dropped and input stops at six digits, so "12a3456789" keeps only 123456.
    QTest::keyClicks(wizard.catalogueFileInfo()->size(), "12a3456789");
    EXPECT_EQ(wizard.catalogueFileInfo()->criteria().sizeKB, 123456) << "six digits at most";
    EXPECT_EQ(wizard.folderFileInfo()->fileName()->toolTip(), "[Use \";\" between multiple search keywords]");
    // The folder list starts with one empty row rather than none.
    EXPECT_EQ(folders(wizard.folderList()), QStringList{""});

    wizard.show();
    // Escape is ignored; the test expects the wizard to stay visible.
    QTest::keyClick(&wizard, Qt::Key_Escape);
    EXPECT_TRUE(wizard.isVisible()) << "only Close closes it";
}

TEST_F(SearchWizardTest, TheChooserSetsTheScopeOrLeavesIt)
{
    SearchWizard wizard(workspace, hooks());
    // Picks the radio by its caption, since the wizard offers no accessor for it.
    const auto specified = [&] {
        for (QRadioButton* radio : wizard.findChildren<QRadioButton*>())
            if (radio->text() == "Specified Category")
                radio->setChecked(true);
    };
    specified();
    // A specified scope with no category chosen yet is refused with message 19 instead of
    // searching.
    wizard.search();
    EXPECT_EQ(ui.messages(), std::vector<int>{19});

    // Three chooser answers, used in order by the three chooseCategory calls below: Books, a
    // cancel, then the top level with row -1.
    ui.category(ChosenCategory{"Books", workspace.catalogue.RowOfNode(books)});
    ui.category(std::nullopt);
    ui.category(ChosenCategory{"[TOPMOST]", -1});
    wizard.chooseCategory();
    EXPECT_EQ(wizard.categoryPath()->text(), "Books");
    wizard.chooseCategory();
    EXPECT_FALSE(wizard.allCategories()->isChecked()) << "a cancelled choice changes nothing";
    EXPECT_EQ(wizard.categoryPath()->text(), "Books");
    // Only Alpha is listed, because the Missing record's file does not exist.
    wizard.search();
    EXPECT_EQ(column(wizard.results(), 1), QStringList{"Alpha"});
    wizard.chooseCategory();
    EXPECT_TRUE(wizard.allCategories()->isChecked()) << "the top level means all categories";
}

TEST_F(SearchWizardTest, CatalogueResultsAreNumberedAndLeadToTheirRecords)
{
    SearchWizard wizard(workspace, hooks());
    wizard.search();
    const ListGrid* grid = wizard.results();
    EXPECT_EQ(grid->headerItem()->text(1), "Display Name");
    // Column 0 is a 1-based running number and column 10 holds the category name.
    EXPECT_EQ(column(grid, 0), QStringList{"1"});
    EXPECT_EQ(column(grid, 10), QStringList{"Books"});
    EXPECT_EQ(wizard.foundCount()->text(), "1");
    EXPECT_EQ(wizard.excludedNotice()->text(), "(1 invalid PDFs excluded)");
    EXPECT_FALSE(wizard.excludedNotice()->isHidden());
    EXPECT_FALSE(wizard.jumpButton()->isHidden());

    // The menu's enabled states are set by prepareResultMenu, so it must run before the actions
    // are read.
    wizard.prepareResultMenu();
    for (QAction* action : wizard.resultMenu()->actions())
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    wizard.viewRecordDetails();
    wizard.jumpToRecord();
    wizard.openFile();
    // The view hook received alpha and the jump hook received its negation; openFile added the PDF
    // path.
    EXPECT_EQ(nodes, QList<int>({alpha, -alpha}));
    EXPECT_EQ(opened, QStringList{file("docs/a.pdf")});

    // The tree changes while the wizard stays open: the row still means its record.
    Catalogue& c = workspace.catalogue;
    // Inserting a new top-level category before Books shifts Alpha's node number by one; viewing
    // the same row then reports alpha + 1, so the row is resolved to its record when it is used.
    ASSERT_TRUE(c.moveSubtree(addCategory(c, Catalogue::TopLevel, "Before"), Place::Before, books));
    wizard.viewRecordDetails();
    EXPECT_EQ(nodes.last(), alpha + 1);
}

TEST_F(SearchWizardTest, FolderResultsHaveNoRecordAndTheListIsStoredOnlyBySearching)
{
    SearchWizard wizard(workspace, hooks());
    wizard.show();
    wizard.pages()->setCurrentIndex(SearchWizard::InDirectories);
    wizard.search();
    // Searching with only the empty starting row is refused with message 40.
    EXPECT_EQ(ui.messages(), std::vector<int>{40});

    ui.folder(file("docs"));
    ui.folder(file("docs"));
    ui.folder(file("docs/sub"));
    // The second docs answer is a duplicate and is not added, leaving two rows.
    wizard.addFolder();
    wizard.addFolder();
    wizard.addFolder();
    EXPECT_EQ(folders(wizard.folderList()), QStringList({file("docs"), file("docs/sub")}));
    // Adding folders writes nothing to the settings; only a search stores the list.
    EXPECT_TRUE(LoadSearchFolders(workspace.settings, ui).isEmpty());

    wizard.folderList()->setCurrentRow(1);
    wizard.deleteFolder();
    wizard.search();
    // After row 1 is deleted, the search stores the single remaining folder.
    EXPECT_EQ(LoadSearchFolders(workspace.settings, ui), QStringList{file("docs")});
    const ListGrid* grid = wizard.results();
    EXPECT_EQ(grid->headerItem()->text(1), "File Name");
    // Searching docs also covers docs/sub, giving a.pdf and sub/b.pdf as two numbered rows.
    EXPECT_EQ(column(grid, 0), QStringList({"1", "2"}));
    EXPECT_EQ(wizard.foundCount()->text(), "2");
    EXPECT_TRUE(wizard.excludedNotice()->isHidden());
    EXPECT_TRUE(wizard.jumpButton()->isHidden());

    wizard.prepareResultMenu();
    QStringList enabled;
    for (QAction* action : wizard.resultMenu()->actions())
        if (action->isEnabled())
            enabled << action->text();
    // Folder results have no record, so only the file actions stay enabled.
    EXPECT_EQ(enabled, QStringList({"&Open PDF File", "&Encrypt..."}));
    wizard.viewRecordDetails();
    wizard.encryptFile();
    // viewRecordDetails has no record to pass on, and encryptFile adds one "encrypt" entry to
    // opened.
    EXPECT_TRUE(nodes.isEmpty());
    EXPECT_EQ(opened.size(), 1);

    wizard.folderList()->setCurrentRow(0);
    wizard.deleteFolder();
    // Deleting the only row leaves one empty row.
    EXPECT_EQ(folders(wizard.folderList()), QStringList{""}) << "the last row is emptied";
    wizard.hide();
    wizard.show();
    // The stored list is read back each time the wizard is shown, replacing the unsaved edit.
    EXPECT_EQ(folders(wizard.folderList()), QStringList{file("docs")}) << "loaded at each show";
    wizard.clearFolders();
    EXPECT_EQ(folders(wizard.folderList()), QStringList{""});
}

}  // namespace
