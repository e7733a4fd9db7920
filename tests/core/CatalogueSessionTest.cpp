#include "core/RunScratch.h"
#include "core/CatalogueSession.h"
#include "core/NodeMenu.h"
#include "core/Workspace.h"
#include "core/db/SqlConnection.h"
#include "support/CatalogueFixtures.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

namespace {

class CatalogueSessionTest : public TempHome {
protected:
    // A stored catalogue of one category with one record, a file this run unpacked and
    // one another program's run unpacked.
    void storeCatalogue()
    {
        ASSERT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
        addRecord(workspace.catalogue, addCategory(workspace.catalogue, Catalogue::TopLevel, "Books"), "Guide",
                  "/pdf/guide.pdf");
        ASSERT_EQ(workspace.store.SaveAllRecords(false), StoreOutcome::Done);
        ownScratch = RunScratch::folder(paths().scratchDir());
        ASSERT_FALSE(ownScratch.isEmpty());
        for (const QString& folder : {ownScratch, QDir(paths().scratchDir()).filePath("1-other")}) {
            QDir().mkpath(folder);
            QFile scratch(QDir(folder).filePath("extracted.pdf"));
            ASSERT_TRUE(scratch.open(QIODevice::WriteOnly));
        }
    }

    QString ownScratch;

    ScriptedUi ui;
    Workspace workspace{paths(), ui};
};

TEST_F(CatalogueSessionTest, OpeningReadsOptionsThenLoadsAndMakesTheCompressFolder)
{
    storeCatalogue();
    workspace.catalogue.clear();
    ui.clear();
    EXPECT_EQ(OpenCatalogue(workspace), OpenOutcome::Loaded);
    EXPECT_EQ(workspace.catalogue.size(), 2);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(QDir(paths().compressDir()).exists());
}

TEST_F(CatalogueSessionTest, OpeningStopsAtTheFirstFailure)
{
    // A settings value of the wrong type: message 2, and the database is not touched.
    {
        SettingsStore store(paths());
        ASSERT_TRUE(store.OpenKey(SettingsStore::optionKey, true));
        store.WriteString("PreviewShow", "not a flag");
        store.CloseKey();
    }
    EXPECT_EQ(OpenCatalogue(workspace), OpenOutcome::SettingsFailed);
    EXPECT_EQ(ui.messages(), std::vector<int>{2});
    EXPECT_FALSE(QFile::exists(paths().databaseFile()));

    // Data/ without its database: message 1.
    ScriptedUi otherUi;
    Workspace other(AppPaths::atHome(file("other")), otherUi);
    QDir().mkpath(other.paths.dataDir());
    EXPECT_EQ(OpenCatalogue(other), OpenOutcome::NotLoaded);
    EXPECT_EQ(otherUi.messages(), std::vector<int>{1});
}

TEST_F(CatalogueSessionTest, ClosingSavesThenCleansUpUnlessTheSaveFailed)
{
    struct Case {
        const char* name;
        bool backupRecord;
        bool deleteDatabase;
        CloseOutcome outcome;
        std::vector<int> messages;
        bool scratchRemoved;
    };
    const Case cases[] = {
        {"saved", true, false, CloseOutcome::Saved, {}, true},
        {"saving off", false, false, CloseOutcome::SaveOff, {}, true},
        {"save failed", true, false, CloseOutcome::SaveFailed, {0, 0}, false},
        {"database gone", true, true, CloseOutcome::DatabaseMissing, {1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeCatalogue();
        addRecord(workspace.catalogue, 0, "Added", "/pdf/added.pdf");
        workspace.options.BackupRecord = c.backupRecord;
        if (c.deleteDatabase) {
            ASSERT_TRUE(QFile::remove(paths().databaseFile()));
        }
        if (c.outcome == CloseOutcome::SaveFailed) {
            SqlConnection db;
            db.open(paths().databaseFile());
            db.exec("CREATE TRIGGER refuse BEFORE INSERT ON QLData BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        ui.clear();
        EXPECT_EQ(CloseCatalogue(workspace), c.outcome);
        EXPECT_EQ(ui.messages(), c.messages);
        EXPECT_EQ(!QDir(ownScratch).exists(), c.scratchRemoved);
        EXPECT_TRUE(QFile::exists(QDir(paths().scratchDir()).filePath("1-other/extracted.pdf")))
            << "another program's files stay";
        EXPECT_FALSE(workspace.CatalogueBusy.isRaised());
        if (c.outcome == CloseOutcome::Saved) {
            EXPECT_TRUE(ui.progressTexts().contains("\n\n       Reorganizing System Data, Please Wait..."));
            Workspace reread(paths(), ui);
            ASSERT_EQ(reread.store.ConnectAndLoad(), StoreOutcome::Done);
            EXPECT_EQ(reread.catalogue.size(), 3) << "the record added before closing was saved";
        }
        if (c.outcome == CloseOutcome::SaveFailed) {
            SqlConnection db;
            db.open(paths().databaseFile());
            db.exec("DROP TRIGGER refuse");
        }
        workspace.catalogue.clear();
    }
}

TEST(NodeMenuTest, ItemsFollowTheSelectionAndThePage)
{
    Catalogue catalogue;
    const int books = addCategory(catalogue, Catalogue::TopLevel, "Books");
    const int guide = addRecord(catalogue, books, "Guide", "/pdf/guide.pdf");
    const int locked = addCategory(catalogue, Catalogue::TopLevel, "Private", "$argon2id$x");
    struct Case {
        const char* name;
        int node;
        bool onCategoryPage;
        bool remove, viewPdf, showsUnlock;
    };
    const Case cases[] = {
        {"category", books, true, true, false, false},        {"record", guide, true, true, true, false},
        {"locked category", locked, true, true, false, true}, {"nothing selected", -1, true, false, false, false},
        {"folder page", guide, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NodeMenuState state = NodeMenuStateOf(catalogue, c.node, c.onCategoryPage);
        EXPECT_TRUE(state.add);
        EXPECT_EQ(state.remove, c.remove);
        EXPECT_EQ(state.viewPdf, c.viewPdf);
        EXPECT_EQ(state.viewReference, c.viewPdf);
        EXPECT_EQ(state.showsUnlock, c.showsUnlock);
    }
}

}  // namespace
