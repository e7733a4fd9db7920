#include "core/Workspace.h"
#include "fulltext/IndexManagement.h"
#include "gui/fulltext/IncludedFilesDialog.h"
#include "gui/fulltext/IndexBuildDialog.h"
#include "gui/fulltext/IndexDefinitionDialog.h"
#include "gui/fulltext/IndexManagerDialog.h"
#include "gui/widgets/ListGrid.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

class FullTextDialogsTest : public TempHome {
protected:
    FullTextDialogsTest() : workspace(paths(), ui)
    {
        EXPECT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
        QDir().mkpath(file("docs"));
        a = PdfFactory::textPdf(file("docs/a.pdf"), {"alpha", "beta"}, PdfFactory::Info{"Title A", {}, {}, {}, {}, {}});
    }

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
    std::function<void(const QString&)> view = [this](const QString& path) { viewed << path; };
};

TEST_F(FullTextDialogsTest, ADefinitionIsNamedInUpperCaseSavedThenBuilt)
{
    IndexDefinitionDialog dialog(workspace, {}, view);
    EXPECT_EQ(dialog.saveButton()->text(), "&New");
    QTest::keyClicks(dialog.nameEdit(), "docs");
    EXPECT_EQ(dialog.nameEdit()->text(), "DOCS");
    EXPECT_EQ(dialog.list()->headerItem()->text(3), "Valid PDF Count");

    dialog.build();
    EXPECT_EQ(ui.messages(), std::vector<int>{56}) << "nothing saved yet";

    ui.folder(file("docs"));
    dialog.button("Add &directory")->click();
    ui.folder(file("docs"));
    dialog.addFolder();
    EXPECT_EQ(texts(dialog.list(), 1), QStringList{"FOLDER"}) << "one row a folder";
    EXPECT_EQ(texts(dialog.list(), 3), QStringList{"1"});

    dialog.saveButton()->click();
    EXPECT_EQ(dialog.saveButton()->text(), "&Modify");
    EXPECT_FALSE(dialog.nameEdit()->isEnabled());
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
    EXPECT_EQ(ui.messages(), std::vector<int>{56}) << "a change not saved";
}

TEST_F(FullTextDialogsTest, TheBuildDialogCountsTheFilesAndEndsWithOk)
{
    IndexBuildDialog empty(workspace, "DOCS", {}, false);
    EXPECT_EQ(empty.button()->text(), "&OK");
    EXPECT_FALSE(empty.unavailableNotice()->isHidden());

    const QString b = PdfFactory::textPdf(file("b.pdf"), {"gamma"});
    IndexBuildDialog dialog(workspace, "DOCS", {a, b}, false);
    EXPECT_EQ(dialog.button()->text(), "&Cancel");
    dialog.show();
    QTRY_COMPARE(dialog.button()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog.label("ProcessedFiles")->text(), "2");
    EXPECT_EQ(dialog.label("TotalPages")->text(), "3");
    EXPECT_EQ(dialog.label("ProcessedPages")->text(), "3");
    EXPECT_EQ(dialog.label("Name:")->text(), "b.pdf");
    EXPECT_EQ(ui.messages(), std::vector<int>{50});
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

    IncludedFilesDialog files(workspace.catalogue, {IndexItem::folder, file("docs"), -1, 1, {}}, view);
    EXPECT_EQ(texts(files.list(), 4), QStringList{"Title A"});
    EXPECT_EQ(files.total()->text(), "Total: 1 file(s)");
    emit files.list()->itemDoubleClicked(files.list()->topLevelItem(0), 1);
    EXPECT_EQ(viewed, QStringList{a});

    ui.answer(Answer::Yes);
    manager.deleteIndex();
    EXPECT_EQ(texts(manager.indexes(), 1), QStringList{QString()}) << "no index: one empty row";
    EXPECT_EQ(manager.items()->topLevelItemCount(), 0);
}

}  // namespace
