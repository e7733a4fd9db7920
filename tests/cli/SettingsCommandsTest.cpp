/*
 * Lists and changes settings and favourites through the command line, checking that the dialog's
 * rules and the ranges of the command-line-only limits are kept and that a refused command writes
 * nothing.
 */
#include "support/CliRunner.h"
#include "support/TempHome.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class SettingsCommandsTest : public TempHome {
protected:
    CliResult cli(const QStringList& args) { return runCli(homePath(), args); }
};

TEST_F(SettingsCommandsTest, SettingsFollowTheDialogsRules)
{
    // The defaults print as Name=value, 27 lines, ending with the four settings only the command
    // line sets.
    const QStringList lines = cli({"settings"}).out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 27);
    EXPECT_EQ(lines.first(), "PreviewShow=1");
    EXPECT_EQ(lines.at(22), "ZoomRate=25");
    EXPECT_EQ(lines.mid(23), QStringList({"ExtractLimitMB=4096", "PdfReadSeconds=20", "PdfReaderMemoryMB=2048",
                                          "SharedCatalogue="}));

    // Each refused set writes nothing, as DuplicateMode still reads 2 afterwards.
    const CliResult refused = cli({"settings", "set", "DuplicateMode", "1", "DupDisplayName", "0", "DupFilePath", "0"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith("message 17: "));
    EXPECT_TRUE(cli({"settings", "set", "InnerViewer", "0"}).err.startsWith("message 20: "));
    EXPECT_EQ(cli({"settings", "set", "SplashShow", "yes"}).exitCode, 1) << "flags are 0 or 1";
    EXPECT_EQ(cli({"settings", "set", "LastExplorer", "1"}).exitCode, 1) << "not a value of the dialog";

    // Values are not always stored as given: ZoomRate 100 reads back as 0, and an empty
    // BackupDirectory as the default backup folder in native separators.
    ASSERT_EQ(cli({"settings", "set", "ZoomRate", "100", "BackupDirectory", "", "SplashShow", "0"}).exitCode, 0);
    const QJsonObject json = QJsonDocument::fromJson(cli({"settings", "--json"}).out.toUtf8()).object();
    EXPECT_EQ(json.value("ZoomRate").toInt(), 0);
    EXPECT_EQ(json.value("SplashShow").toBool(true), false);
    EXPECT_EQ(json.value("DuplicateMode").toInt(), 2) << "the refused changes were not written";
    EXPECT_EQ(json.value("BackupDirectory").toString(), QDir::toNativeSeparators(paths().backupDir()));

    // The limits only the command line sets, within their ranges; a pair out of range
    // refuses the whole command before anything is written.
    const CliResult outOfRange = cli({"settings", "set", "ZoomRate", "50", "PdfReadSeconds", "0"});
    EXPECT_EQ(outOfRange.exitCode, 1);
    EXPECT_EQ(outOfRange.err, "quillery-cli: PdfReadSeconds takes a whole number from 1 to 3600\n");
    ASSERT_EQ(cli({"settings", "set", "ExtractLimitMB", "10", "PdfReaderMemoryMB", "512"}).exitCode, 0);
    const QJsonObject limits = QJsonDocument::fromJson(cli({"settings", "--json"}).out.toUtf8()).object();
    EXPECT_EQ(limits.value("ExtractLimitMB").toInt(), 10);
    EXPECT_EQ(limits.value("PdfReaderMemoryMB").toInt(), 512);
    EXPECT_EQ(limits.value("ZoomRate").toInt(), 0) << "the refused command wrote nothing";
}

TEST_F(SettingsCommandsTest, FavouritesAreListedAndSetRowByRow)
{
    // Ten favourite rows exist by default, the last titled Getting Started; rows are numbered from
    // 0, so row 3 is the fourth line and row 10 is a usage error.
    const QJsonArray all = QJsonDocument::fromJson(cli({"favourites", "--json"}).out.toUtf8()).array();
    ASSERT_EQ(all.size(), 10);
    EXPECT_EQ(all.at(9).toObject().value("title").toString(), "Getting Started");

    EXPECT_EQ(cli({"favourites", "set", "3", "--path", "/docs/a.pdf", "--title", "A"}).exitCode, 0);
    // An empty title is refused with message 13.
    EXPECT_TRUE(cli({"favourites", "set", "3", "--title", ""}).err.startsWith("message 13: "));
    EXPECT_EQ(cli({"favourites", "set", "10"}).exitCode, 2);
    const QStringList lines = cli({"favourites"}).out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.at(3), "3\tA\t/docs/a.pdf");
}

}  // namespace
