/*
 * Integration tests for searching the catalogue and folders through a Workspace, with a scripted
 * UI that records messages and can cancel. Catalogue tests build categories and records with the
 * fixture helpers and check the rows, record ids and excluded counts. Folder tests create files on
 * disk, walk them, and check that the searched folders are saved in the workspace settings.
 */
#include "core/Workspace.h"
#include "search/CatalogueSearch.h"
#include "search/FolderSearch.h"
#include "search/SearchFolders.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

namespace {

class SearchTest : public TempHome {
protected:
    // workspace is given a reference to ui, which must therefore be built first; that is why ui is
    // declared before workspace below.
    SearchTest() : workspace(paths(), ui) {}

    QString pdf(const QString& relative, const QString& title = {})
    {
        QDir().mkpath(QFileInfo(file(relative)).path());
        // Makes the parent folders first, then a one-page PDF with the given title and all other
        // information empty.
        return PdfFactory::textPdf(file(relative), {"text"}, PdfFactory::Info{title, {}, {}, {}, {}, {}});
    }
    static QStringList column(const SearchResult& result, int c)
    {
        QStringList values;
        for (const QStringList& row : result.rows)
            values << row.at(c);
        return values;
    }

    ScriptedUi ui;
    Workspace workspace;
};

TEST_F(SearchTest, TheCatalogueWithDefaultsListsValidRecordsOutsideLockedCategories)
{
    Catalogue& c = workspace.catalogue;
    const int books = addCategory(c, Catalogue::TopLevel, "Books");
    addRecord(c, books, "Alpha", pdf("a.pdf"));
    // Gone and Broken point at files that were never made, so they count as invalid.
    addRecord(c, books, "Gone", file("gone.pdf"));
    // The fourth argument gives Private a password hash, which locks it; its records stay out of
    // the results even when valid.
    const int locked = addCategory(c, books, "Private", "hash");
    addRecord(c, locked, "Hidden", pdf("h.pdf"));
    addRecord(c, locked, "Broken", file("broken.pdf"));
    const int empty = addCategory(c, Catalogue::TopLevel, "Empty");

    const SearchResult all = SearchCatalogue(c, {}, ui);
    EXPECT_EQ(column(all, 0), QStringList{"Alpha"});
    EXPECT_EQ(column(all, 9), QStringList{"Books"}) << "the parent's name";
    // Alpha is the node added right after Books, hence books + 1.
    EXPECT_EQ(all.recordIds, std::vector<int>{c.RowOfNode(books + 1)});
    EXPECT_EQ(all.excluded, 2) << "invalid files count, below a locked category too";
    EXPECT_EQ(ExcludedNotice(all), "(2 invalid PDFs excluded)");
    EXPECT_EQ(all.columns.size(), 19);

    CatalogueCriteria scoped;
    scoped.specifiedCategory = true;
    // Asking for a specified category without choosing one yields the message shown instead of
    // rows.
    EXPECT_EQ(SearchCatalogue(c, scoped, ui).shown, Msg::SpecifyCategoryFirst);
    EXPECT_EQ(ui.messages(), std::vector<int>{19});
    scoped.categoryId = c.RowOfNode(empty);
    EXPECT_TRUE(SearchCatalogue(c, scoped, ui).rows.empty());

    CatalogueCriteria named;
    // Semicolons separate keywords; "alp" finds Alpha regardless of case, while "zzz" finds
    // nothing.
    named.displayName = "zzz; alp";
    EXPECT_EQ(SearchCatalogue(c, named, ui).found(), 1);
    // An importance that Alpha's record does not have removes the only match.
    named.importance = "High";
    EXPECT_EQ(SearchCatalogue(c, named, ui).found(), 0);
}

TEST_F(SearchTest, FoldersAreWalkedWithTheirSubfoldersAndRemembered)
{
    const QString top = pdf("docs/Report.pdf", "Annual");
    // A hidden folder and an upper-case extension, both still found.
    const QString deep = pdf("docs/sub/.hidden/Notes.PDF", "Notes");
    QFile bad(file("docs/sub/bad.pdf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a pdf");
    bad.close();

    FolderCriteria criteria;
    // With no folders given, the search stops with a message.
    EXPECT_EQ(SearchFolders(criteria, workspace.settings, ui).shown, Msg::SpecifyDirectoryFirst);
    criteria.folders = {file("docs")};
    const SearchResult found = SearchFolders(criteria, workspace.settings, ui);
    QStringList paths = column(found, 1);
    paths.sort();
    EXPECT_EQ(paths, QStringList({top, deep}));
    // bad.pdf, which is not a PDF, is the one excluded file.
    EXPECT_EQ(found.excluded, 1);
    EXPECT_TRUE(found.recordIds.empty());
    EXPECT_EQ(found.columns.value(0), "File Name");
    // The searched folders are saved in the settings and can be loaded back.
    EXPECT_EQ(LoadSearchFolders(workspace.settings, ui), QStringList{file("docs")});

    // File facts: dates by day, size in whole kilobytes.
    FolderCriteria dated = criteria;
    dated.file.modified = {Compare::AtLeast, QDate::currentDate().addDays(1)};
    EXPECT_EQ(SearchFolders(dated, workspace.settings, ui).found(), 0);
    dated.file.modified = {Compare::AtLeast, QDate::currentDate()};
    // Report.pdf's size in whole kilobytes; with at least as the comparison, both files pass.
    dated.file.sizeKB = static_cast<int>(QFileInfo(top).size() / 1024);
    EXPECT_EQ(SearchFolders(dated, workspace.settings, ui).found(), 2);
    dated.file.sizeOp = Compare::AtMost;
    dated.file.sizeKB = 1;
    // Nothing passes at most 1 KB, so each file measures 2 KB or more after truncation.
    EXPECT_EQ(SearchFolders(dated, workspace.settings, ui).found(), 0);

    criteria.file.fileName = "xyz; rep";
    criteria.pdf.title = "annual";
    // Both conditions must hold: the file name keyword "rep" and the title "annual", matched
    // regardless of case, leave only Report.pdf.
    EXPECT_EQ(column(SearchFolders(criteria, workspace.settings, ui), 0), QStringList{"Report.pdf"});
}

TEST_F(SearchTest, ACancelKeepsTheRowsFoundSoFar)
{
    Catalogue& c = workspace.catalogue;
    const int books = addCategory(c, Catalogue::TopLevel, "Books");
    for (const char* name : {"One", "Two", "Three"})
        addRecord(c, books, name, pdf(QStringLiteral("pdfs/%1.pdf").arg(QLatin1String(name))));

    // With cancelAfter(1) the catalogue search keeps the rows found before stopping: One and Two
    // out of three.
    ui.cancelAfter(1);
    EXPECT_EQ(column(SearchCatalogue(c, {}, ui), 0), QStringList({"One", "Two"}));

    FolderCriteria criteria;
    criteria.folders = {file("pdfs")};
    // 0 cancels before any folder file is taken, and -1 lets the walk finish with all three.
    ui.cancelAfter(0);
    EXPECT_EQ(SearchFolders(criteria, workspace.settings, ui).found(), 0);
    ui.cancelAfter(-1);
    EXPECT_EQ(SearchFolders(criteria, workspace.settings, ui).found(), 3);
}

TEST(FolderSecurityTextTest, Rc4At128BitsIsNamedForTheFolderList)
{
    // Only 128-bit RC4 is renamed, from 5.0 to 5.x; other texts pass through unchanged.
    EXPECT_EQ(FolderSecurityText("128-bit RC4 (Acrobat 5.0)"), "128-bit RC4 (Acrobat 5.x)");
    EXPECT_EQ(FolderSecurityText("256-bit AES (Acrobat X)"), "256-bit AES (Acrobat X)");
    EXPECT_EQ(FolderSecurityText("(None)"), "(None)");
}

}  // namespace
