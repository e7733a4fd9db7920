/*
 * Tests the rules that decide which file to view and how. RecordToView and ReferenceFileOf resolve
 * a catalogue node to a path and report through the scripted UI when there is none.
 * ExternalViewerCall builds a program and an argument list, PlanView chooses the inner viewer, an
 * external one or nothing, and the default PDF is kept in the settings. Every test shares one
 * Workspace built over the temporary home, with the ScriptedUi that records message numbers.
 */
#include "browse/Viewing.h"
#include "core/Workspace.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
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
    EXPECT_EQ(RecordToView(catalogue, guide, ui), "/pdf/guide.pdf");
    EXPECT_TRUE(ui.messages().empty());
    // A category gets its own message, while -1 and an id with no node both ask for a record
    // first; each false result adds one message, in call order.
    for (const int node : {books, -1, 7})
        EXPECT_FALSE(RecordToView(catalogue, node, ui));
    EXPECT_EQ(ui.messages(),
              std::vector<int>({MessageNumber(Msg::CategorySelected), MessageNumber(Msg::ChooseRecordFirst),
                                MessageNumber(Msg::ChooseRecordFirst)}));
}

TEST_F(ViewingTest, TheExternalViewerGetsItsArgumentsApartWithoutAShell)
{
    struct Case {
        const char* param;
        QString path;
        QStringList arguments;
    };
    // Quotes, a semicolon and a command substitution must arrive as one untouched argument, which
    // only holds when no shell splits the line.
    const QString odd = R"(/pdf/it's "x"; $(rm -rf ~).pdf)";
    const Case cases[] = {
        {"", "/pdf/a.pdf", {"/pdf/a.pdf"}},
        {R"(-p "2 3")", "/pdf/a.pdf", {"-p", "2 3", "/pdf/a.pdf"}},
        {"--page 2", odd, {"--page", "2", odd}},
    };
    for (const Case& c : cases) {
        const ProgramCall call = ExternalViewerCall("/usr/bin/viewer", c.param, c.path);
        EXPECT_EQ(call.program, "/usr/bin/viewer");
        EXPECT_EQ(call.arguments, c.arguments) << c.param;
    }
}

TEST_F(ViewingTest, APlanNamesHowAFileIsViewed)
{
    const QString pdf = PdfFactory::textPdf(file("a.pdf"), {"a"});
    Options options;
    options.ViewerEXE = "/usr/bin/viewer";
    EXPECT_EQ(PlanView(options, pdf, {}).kind, ViewPlan::Inner);
    // Trailing blanks are trimmed before the path is compared with the one already shown.
    EXPECT_EQ(PlanView(options, pdf + "  ", pdf).kind, ViewPlan::AlreadyShown) << "up to surrounding blanks";
    EXPECT_EQ(PlanView(options, " " + pdf, {}).path, pdf);
    EXPECT_EQ(PlanView(options, PdfFactory::textFile(file("notes.pdf")), {}).kind, ViewPlan::Invalid);
    EXPECT_EQ(PlanView(options, file("missing.pdf"), {}).kind, ViewPlan::Invalid);
    // With the inner viewer off, the external call is planned even for the path already shown, and
    // the path is its only argument.
    options.InnerViewer = false;
    const ViewPlan external = PlanView(options, pdf, pdf);
    EXPECT_EQ(external.kind, ViewPlan::External) << "the inner viewer plays no part";
    EXPECT_EQ(external.call.arguments, QStringList{pdf});
}

TEST_F(ViewingTest, AReferenceFileMustExist)
{
    Catalogue& catalogue = workspace.catalogue;
    const int books = addCategory(catalogue, Catalogue::TopLevel, "Books");
    const int record = addRecord(catalogue, books, "Guide", "/pdf/guide.pdf");
    EXPECT_FALSE(ReferenceFileOf(catalogue, record, ui)) << "blank";
    catalogue.setCell(record, RecordColumn::RefFile, file("gone.txt"));
    EXPECT_FALSE(ReferenceFileOf(catalogue, record, ui)) << "missing";
    EXPECT_FALSE(ReferenceFileOf(catalogue, books, ui)) << "a category has none";
    EXPECT_EQ(ui.messages(), std::vector<int>(3, MessageNumber(Msg::FileNotValid)));
    const QString notes = PdfFactory::textFile(file("notes.txt"));
    catalogue.setCell(record, RecordColumn::RefFile, notes);
    EXPECT_EQ(ReferenceFileOf(catalogue, record, ui), notes);
}

TEST_F(ViewingTest, TheDefaultPdfIsReadFromTheSettingsEachTime)
{
    EXPECT_EQ(DefaultPdfToView(workspace), QDir::toNativeSeparators(paths().tutorialPdf())) << "written when missing";
    ASSERT_TRUE(SetDefaultPdf(workspace, "/pdf/guide.pdf"));
    EXPECT_EQ(workspace.options.DefaultPdf, "/pdf/guide.pdf");
    // Clearing the in-memory option does not change the answer, so the value comes back from the
    // stored settings.
    workspace.options.DefaultPdf.clear();
    EXPECT_EQ(DefaultPdfToView(workspace), "/pdf/guide.pdf");
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
