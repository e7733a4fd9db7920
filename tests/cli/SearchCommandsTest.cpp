/*
 * Runs the folder and catalogue searches with their criteria on a folder of two PDFs, one in a
 * subfolder, checking the counts and the shape of the JSON result.
 */
#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class SearchCommandsTest : public TempHome {
protected:
    CliResult cli(const QStringList& args) { return runCli(homePath(), args); }
};

TEST_F(SearchCommandsTest, FoldersAndTheCatalogueAreSearchedByTheirCriteria)
{
    QDir().mkpath(file("docs/sub"));
    // Report.pdf carries the title Annual in its info, which the lower-case --title annual still
    // finds.
    const QString report =
        PdfFactory::textPdf(file("docs/Report.pdf"), {"x"}, PdfFactory::Info{"Annual", {}, {}, {}, {}, {}});
    PdfFactory::textPdf(file("docs/sub/Notes.pdf"), {"y"});

    // == is not an accepted size operator, so the command is a usage error.
    EXPECT_EQ(cli({"search-folders", file("docs"), "--size-op", "=="}).exitCode, 2);
    const CliResult found = cli({"search-folders", file("docs"), file("docs"), "--title", "annual", "--json"});
    ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(found.out.toUtf8()).object();
    EXPECT_EQ(json.value("found").toInt(), 1) << "a folder given twice is walked once";
    // Each row is an array whose second column is the file path, one of 15 columns.
    EXPECT_EQ(json.value("rows").toArray().at(0).toArray().at(1).toString(), report);
    EXPECT_EQ(json.value("columns").toArray().size(), 15);

    // Both files count, the one in sub included, so subfolders are searched.
    const CliResult plain = cli({"search-folders", file("docs"), "--modified-op", ">=", "--modified", "2000-01-01"});
    EXPECT_TRUE(plain.out.contains("\nPDF Found : 2\n")) << plain.out.toStdString();

    // An empty --category is refused; no criteria on an empty catalogue finds nothing and still
    // exits 0.
    EXPECT_EQ(cli({"search-catalogue", "--category", ""}).exitCode, 1);
    const CliResult none = cli({"search-catalogue"});
    EXPECT_EQ(none.exitCode, 0) << none.err.toStdString();
    EXPECT_TRUE(none.out.endsWith("PDF Found : 0\n"));
}

}  // namespace
