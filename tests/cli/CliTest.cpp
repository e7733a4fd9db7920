/*
 * Starts the command-line program with the temporary home and checks its top-level behaviour: help
 * and version exit 0, a wrong or unknown command exits 2, and the paths command reports files
 * inside the given home.
 */
#include "support/CliRunner.h"
#include "support/TempHome.h"

namespace {

class CliTest : public TempHome {};

TEST_F(CliTest, HelpListsTheCommandsAndUnknownCommandsFail)
{
    const CliResult help = runCli(homePath(), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("Commands:"));
    EXPECT_TRUE(help.out.contains("  paths"));

    const CliResult version = runCli(homePath(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("quillery-cli 2."));

    const CliResult unknown = runCli(homePath(), {"frobnicate"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("unknown command frobnicate"));
}

TEST_F(CliTest, AWrongCommandLineGivesTheCommandsUsage)
{
    const QString usage = "usage: quillery-cli import FOLDER (--replace | --add)\n";
    // Each line breaks the import rule in a different way (no mode, both modes, no folder, an
    // unknown option), yet all end with the same usage line on stderr.
    for (const QStringList& args :
         {QStringList{"import", homePath()}, QStringList{"import", homePath(), "--add", "--replace"},
          QStringList{"import", "--add"}, QStringList{"import", homePath(), "--add", "--bogus"}}) {
        const CliResult result = runCli(homePath(), args);
        EXPECT_EQ(result.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(result.err.endsWith(usage)) << result.err.toStdString();
    }
    EXPECT_EQ(runCli(homePath(), {"tree", "extra"}).exitCode, 2);
    // Extra words after tree fail, while answer options given before the command still parse.
    EXPECT_EQ(runCli(homePath(), {"--no", "tree", "--json"}).exitCode, 0) << "answers may come before the command";
}

TEST_F(CliTest, HomeOptionDecidesWhereTheFilesAre)
{
    const CliResult paths = runCli(homePath(), {"paths"});
    EXPECT_EQ(paths.exitCode, 0);
    EXPECT_TRUE(paths.out.contains("database: " + homePath() + "/Data/data.mdb")) << paths.out.toStdString();
}

}  // namespace
