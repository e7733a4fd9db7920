#include "browse/Viewing.h"
#include "core/Workspace.h"
#include "support/CatalogueFixtures.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QDir>

namespace {

class ViewingTest : public TempHome {
protected:
    ScriptedUi ui;
    Workspace workspace{paths(), ui};
};

TEST_F(ViewingTest, OnlyARecordHasAFileToView)
{
    Catalogue& catalogue = workspace.catalogue;
    const int books = addCategory(catalogue, Catalogue::TopLevel, "Books");
    const int guide = addRecord(catalogue, books, "Guide", "/pdf/guide.pdf");
    const ViewTarget record = RecordToView(catalogue, guide);
    EXPECT_EQ(record.path, "/pdf/guide.pdf");
    EXPECT_FALSE(record.refusal);
    EXPECT_EQ(RecordToView(catalogue, books).refusal, Msg::CategorySelected);
    EXPECT_EQ(RecordToView(catalogue, -1).refusal, Msg::ChooseRecordFirst);
    EXPECT_EQ(RecordToView(catalogue, 7).refusal, Msg::ChooseRecordFirst);
}

TEST_F(ViewingTest, TheDefaultPdfIsReadFromTheSettingsEachTime)
{
    EXPECT_EQ(DefaultPdfToView(workspace), QDir::toNativeSeparators(paths().tutorialPdf())) << "written when missing";
    ASSERT_TRUE(SetDefaultPdf(workspace, "/pdf/guide.pdf"));
    EXPECT_EQ(workspace.options.DefaultPdf, "/pdf/guide.pdf");
    workspace.options.DefaultPdf.clear();
    EXPECT_EQ(DefaultPdfToView(workspace), "/pdf/guide.pdf");
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
