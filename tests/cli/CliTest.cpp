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

TEST_F(CliTest, HomeOptionDecidesWhereTheFilesAre)
{
    const CliResult paths = runCli(homePath(), {"paths"});
    EXPECT_EQ(paths.exitCode, 0);
    EXPECT_TRUE(paths.out.contains("database: " + homePath() + "/Data/data.mdb")) << paths.out.toStdString();
}

} // namespace
