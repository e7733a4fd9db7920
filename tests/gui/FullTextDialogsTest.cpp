/*
 * Exercises the full-text index dialogs against a real workspace whose catalogue store is
 * connected, with a two-page PDF, a, in a docs folder. The tests name, save and build an index
 * definition; count files and pages in the build dialog; and check OCR languages as a definition
 * is saved. They list indexes and left-out files in the manager, retry a failure, and browse the
 * files included. Search results are stepped through page by page. Some tests write rows straight
 * into the index tables to set up states the dialogs then read.
 */
#include "core/Workspace.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlStatement.h"
#include "fulltext/IndexManagement.h"
#include "gui/fulltext/FullTextSearchDialog.h"
#include "gui/fulltext/IncludedFilesDialog.h"
#include "gui/fulltext/IndexBuildDialog.h"
#include "gui/fulltext/IndexDefinitionDialog.h"
#include "gui/fulltext/IndexManagerDialog.h"
#include "gui/widgets/ListGrid.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/OcrChoice.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class FullTextDialogsTest : public TempHome {
protected:
    // ui is declared before workspace, so it is built first and can be handed to it here.
    FullTextDialogsTest() : workspace(paths(), ui)
    {
        EXPECT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
        QDir().mkpath(file("docs"));
        // a has the pages "alpha" and "beta" and the title "Title A".
        a = PdfFactory::textPdf(file("docs/a.pdf"), {"alpha", "beta"}, PdfFactory::Info{"Title A", {}, {}, {}, {}, {}});
    }

    // Collects one column of every top-level row.
    static QStringList texts(const ListGrid* list, int column)
    {
        QStringList values;
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            values << list->topLevelItem(r)->text(column);
        return values;
    }

    ScriptedUi ui;
    Workspace workspace;
    QString a;
    QStringList viewed;
    // Records each path the dialogs ask to view.
    std::function<void(const QString&)> view = [this](const QString& path) { viewed << path; };
};

TEST_F(FullTextDialogsTest, ADefinitionIsNamedInUpperCaseSavedThenBuilt)
{
    IndexDefinitionDialog dialog(workspace, {}, view);
    EXPECT_EQ(dialog.saveButton()->text(), "&New");
    QTest::keyClicks(dialog.nameEdit(), "docs");
    // Typed in lower case, the name is upper-cased.
    EXPECT_EQ(dialog.nameEdit()->text(), "DOCS");
    EXPECT_EQ(dialog.list()->headerItem()->text(3), "Valid PDF Count");

    dialog.build();
    // Building before saving shows message 56.
    EXPECT_EQ(ui.messages(), std::vector<int>{56}) << "nothing saved yet";

    // Each scripted folder answers one request: one for the Add directory button, one for
    // addFolder. The same folder added twice still makes one row.
    ui.folder(file("docs"));
    dialog.button("Add &directory")->click();
    ui.folder(file("docs"));
    dialog.addFolder();
    EXPECT_EQ(texts(dialog.list(), 1), QStringList{"FOLDER"}) << "one row a folder";
    // One valid PDF, a, is in docs.
    EXPECT_EQ(texts(dialog.list(), 3), QStringList{"1"});

    dialog.saveButton()->click();
    EXPECT_EQ(dialog.saveButton()->text(), "&Modify");
    EXPECT_FALSE(dialog.nameEdit()->isEnabled());
    // After saving, the button reads Modify, the name is locked and the definition can be built.
    EXPECT_TRUE(dialog.definition().readyToBuild());

    IndexDefinitionDialog reopened(workspace, "DOCS", view);
    EXPECT_EQ(reopened.nameEdit()->text(), "DOCS");
    EXPECT_EQ(reopened.list()->headerItem()->text(3), "File Count") << "counts as stored";
    EXPECT_EQ(texts(reopened.list(), 2), QStringList{file("docs")});
    reopened.list()->selectRow(0);
    reopened.popup()->actions().at(4)->trigger();  // Delete Selected
    EXPECT_EQ(reopened.list()->topLevelItemCount(), 0);
    ui.clear();
    reopened.build();
    // The deleted row was not saved, so building shows message 56 again.
    EXPECT_EQ(ui.messages(), std::vector<int>{56}) << "a change not saved";
}

TEST_F(FullTextDialogsTest, TheBuildDialogCountsTheFilesAndEndsWithOk)
{
    // With no files, the dialog offers OK at once and shows its unavailable notice.
    IndexBuildDialog empty(workspace, {"DOCS", {}});
    EXPECT_EQ(empty.button()->text(), "&OK");
    EXPECT_FALSE(empty.unavailableNotice()->isHidden());

    const QString b = PdfFactory::textPdf(file("b.pdf"), {"gamma"});
    IndexBuildDialog dialog(workspace, {"DOCS", {a, b}});
    EXPECT_EQ(dialog.button()->text(), "&Cancel");
    dialog.show();
    // Waits until the build finishes and the button turns to OK.
    QTRY_COMPARE(dialog.button()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog.label("ProcessedFiles")->text(), "2");
    // a has two pages and b one, three in all.
    EXPECT_EQ(dialog.label("TotalPages")->text(), "3");
    EXPECT_EQ(dialog.label("ProcessedPages")->text(), "3");
    // The name label shows the last file read, b.pdf.
    EXPECT_EQ(dialog.label("Name:")->text(), "b.pdf");
    EXPECT_EQ(ui.messages(), std::vector<int>{50});
}

// The languages are checked as the definition is saved; a refused list saves nothing.
TEST_F(FullTextDialogsTest, TheOcrChoiceIsSavedWithTheDefinition)
{
    {
        IndexDefinitionDialog definition(workspace, {}, view);
        QTest::keyClicks(definition.nameEdit(), "scans");
        ui.folder(file("docs"));
        definition.addFolder();
        EXPECT_FALSE(definition.ocrChoice()->languagesEdit()->isEnabled()) << "no OCR until it is chosen";
        definition.ocrChoice()->box()->setChecked(true);
        // Languages are joined with '+'; one of these is not installed.
        definition.ocrChoice()->languagesEdit()->setText("eng+klingon");
        QString warned;
        // Answers the warning by its first button and keeps its text.
        QTimer::singleShot(0, &definition, [&warned] {
            if (auto* box = qobject_cast<MessageBox*>(QApplication::activeModalWidget())) {
                warned = box->messageText();
                box->buttons().at(0)->click();
            }
        });
        definition.save();
        EXPECT_TRUE(warned.contains("klingon")) << warned.toStdString();
        EXPECT_EQ(definition.saveButton()->text(), "&New") << "nothing saved";
        definition.ocrChoice()->languagesEdit()->setText("eng");
        definition.save();
        EXPECT_EQ(definition.saveButton()->text(), "&Modify");
    }
    IndexDefinitionDialog reopened(workspace, "SCANS", view);
    EXPECT_TRUE(reopened.ocrChoice()->box()->isChecked());
    EXPECT_EQ(reopened.ocrChoice()->languagesEdit()->text(), "eng");
    // Turning OCR off is an unsaved change, so building shows message 56.
    reopened.ocrChoice()->box()->setChecked(false);
    reopened.build();
    EXPECT_EQ(ui.messages(), std::vector<int>{56}) << "a change not saved";
}

TEST_F(FullTextDialogsTest, TheManagerListsIndexesAndTheirFiles)
{
    {
        IndexDefinitionDialog definition(workspace, {}, view);
        QTest::keyClicks(definition.nameEdit(), "docs");
        ui.folder(file("docs"));
        definition.addFolder();
        definition.save();
    }
    IndexManagerDialog manager(workspace, view);
    EXPECT_EQ(texts(manager.indexes(), 1), QStringList{"DOCS"});
    EXPECT_EQ(texts(manager.indexes(), 5), QStringList{"1 PDFs available"});
    EXPECT_EQ(texts(manager.items(), 2), QStringList{file("docs")}) << "the first index's items show";
    QPushButton* retry = manager.button("Re&try failed files");
    // Nothing was built, so no file is left out and retry stays off.
    EXPECT_FALSE(retry->isEnabled()) << "nothing built, nothing left out";

    // The last build left the file out: the manager says so, and a retry reads it.
    {
        // Records a failed read of a directly in the attached full-text database; the scope closes
        // the connection before the manager refreshes.
        SqlConnection db;
        db.open(paths().databaseFile());
        db.attach(paths().fulltextFile(), "fulltext");
        SqlStatement failed(db,
                            "INSERT INTO PDFIdx_F (IndexNm, FileNm, Outcome, Reason)"
                            " VALUES ('DOCS', ?, 'failed', 'the PDF reader stopped while reading it')");
        failed.bindAll({a});
        failed.execute();
    }
    manager.refresh();
    EXPECT_EQ(manager.fileStates()->text(), "Files: Indexed: 0 (0 pages), no text: 0, password: 0, failed: 1");
    EXPECT_EQ(texts(manager.leftOut(), 1), QStringList{a});
    EXPECT_EQ(texts(manager.leftOut(), 2), QStringList{"the PDF reader stopped while reading it"});
    ASSERT_TRUE(retry->isEnabled());
    // Retry opens the build dialog modally; this timer clicks its OK once the build is done.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* build = qobject_cast<IndexBuildDialog*>(QApplication::activeModalWidget()))
            if (build->button()->text() == "&OK")
                build->button()->click();
    });
    closer.start(20);
    retry->click();
    // After the retry, a is indexed with its two pages and no failure remains.
    EXPECT_EQ(manager.fileStates()->text(), "Files: Indexed: 1 (2 pages), no text: 0, password: 0, failed: 0");
    EXPECT_EQ(manager.leftOut()->topLevelItemCount(), 0);
    EXPECT_FALSE(retry->isEnabled());

    IncludedFilesDialog files(workspace.catalogue, {IndexItem::folder, file("docs"), -1, 1, {}}, view);
    // Column 4 shows the title read from a's info.
    EXPECT_EQ(texts(files.list(), 4), QStringList{"Title A"});
    EXPECT_EQ(files.total()->text(), "Total: 1 file(s)");
    // A double-click passes the file's path to the view callback.
    emit files.list()->itemDoubleClicked(files.list()->topLevelItem(0), 1);
    EXPECT_EQ(viewed, QStringList{a});

    // Answers the question before the index is deleted.
    ui.answer(Answer::Yes);
    manager.deleteIndex();
    EXPECT_EQ(texts(manager.indexes(), 1), QStringList{QString()}) << "no index: one empty row";
    EXPECT_EQ(manager.items()->topLevelItemCount(), 0);
}

TEST_F(FullTextDialogsTest, TheSearchFindsFilesAndStepsThroughTheirHitPages)
{
    {
        SqlConnection db;
        db.open(paths().databaseFile());
        db.attach(paths().fulltextFile(), "fulltext");
        // Two indexes, DOCS and MORE, are defined directly in the database.
        db.exec("INSERT INTO PDFIdx_M VALUES ('DOCS', 1, 0, 'c', 'b'); INSERT INTO PDFIdx_M VALUES ('MORE', 0, 0, 'c', "
                "'b')");
        SqlStatement page(db, "INSERT INTO PDFIdx_S VALUES ('DOCS', ?, ?, ?)");
        // Both pages of a contain "alpha"; page 2 also has "beta".
        for (const auto& [number, text] : {std::pair{1, " alpha "}, std::pair{2, " beta alpha "}}) {
            page.reset();
            page.bindAll({a, text, number});
            page.execute();
        }
        // The page list marks page 2 as read by OCR, which its snippet caption shows later.
        SqlStatement scanned(db, "INSERT INTO PDFIdx_F (IndexNm, FileNm, OcrPageList) VALUES ('DOCS', ?, '|2|')");
        scanned.bindAll({a});
        scanned.execute();
    }
    QStringList shown;
    FullTextSearchDialog dialog(workspace,
                                {{}, [&](const QString& path, int p) { shown << path + '#' + QString::number(p); }});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(texts(dialog.indexes(), 1), QStringList({"DOCS", "MORE"}));
    EXPECT_EQ(dialog.results()->headerItem()->text(8), "Pages Number");
    EXPECT_TRUE(dialog.blur()->isChecked());

    dialog.queryEdit()->setText("alpha");
    dialog.search();
    // No index is marked, so the search shows message 43 and no results.
    EXPECT_EQ(ui.messages(), std::vector<int>{43}) << "no index marked";
    EXPECT_FALSE(dialog.showsResults());

    const QRect mark = dialog.indexes()->visualItemRect(dialog.indexes()->topLevelItem(0));
    // A click near the left edge of the first row marks DOCS.
    QTest::mouseClick(dialog.indexes()->viewport(), Qt::LeftButton, {}, QPoint(4, mark.center().y()));
    EXPECT_EQ(dialog.markedIndexes(), QStringList{"DOCS"});
    dialog.search();
    ASSERT_TRUE(dialog.showsResults());
    EXPECT_EQ(dialog.countLine()->text(), "alpha:  1 files found");
    EXPECT_EQ(dialog.results()->headerItem()->text(8), "Pages");
    EXPECT_EQ(texts(dialog.results(), 2), QStringList{"2"});

    EXPECT_EQ(dialog.results()->selectedRow(), 0);
    const QString hitMark = "<b style=\"background-color:#ffe680\">alpha</b>";
    // The first result is selected, and its first hit page shows with the hit highlighted.
    EXPECT_EQ(dialog.snippets()->text(), "<b>Page 1:</b> " + hitMark) << "the first hit page's words";
    dialog.step(HitStep::Next);
    EXPECT_TRUE(shown.isEmpty()) << "Next before First does nothing";
    // Last, Next and Previous each open a page through the callback; the pages opened are checked
    // below.
    dialog.step(HitStep::Last);
    EXPECT_EQ(dialog.snippets()->text(), "<b>Page 2 (read by OCR):</b> beta " + hitMark) << "the page stepped to";
    dialog.step(HitStep::Next);
    dialog.step(HitStep::Previous);
    EXPECT_EQ(shown, QStringList({a + "#2", a + "#1", a + "#1"}));

    // A new search hides the results but keeps the query and the marked indexes.
    dialog.newSearch();
    EXPECT_FALSE(dialog.showsResults());
    EXPECT_EQ(dialog.queryEdit()->text(), "alpha") << "the query and marks stay";
    EXPECT_EQ(dialog.markedIndexes(), QStringList{"DOCS"});
}

}  // namespace
