#include "core/AppPaths.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class AppPathsTest : public TempHome {};

TEST_F(AppPathsTest, HomeComesFromTheEnvironmentFirst)
{
    QTemporaryDir program;
    QDir(program.path()).mkdir("Data");
    const AppPaths paths = AppPaths::resolve(program.path());
    EXPECT_EQ(paths.home(), QDir(homePath()).absolutePath());
    EXPECT_TRUE(paths.settingsInHome());
    EXPECT_EQ(paths.databaseFile(), QDir(homePath()).filePath("Data/data.mdb"));
    EXPECT_EQ(paths.databaseBackupFile(), QDir(homePath()).filePath("Data/data_bak.mdb"));
    EXPECT_EQ(paths.fulltextFile(), QDir(homePath()).filePath("Data/fulltext.mdb"));
    EXPECT_EQ(paths.scratchDir(), QDir(homePath()).filePath("Compress/[tmp]"));
    EXPECT_EQ(paths.backupDir(), QDir(homePath()).filePath("Backup"));
    EXPECT_EQ(paths.tutorialPdf(), QDir(homePath()).filePath("Tutorial.PDF"));
}

TEST_F(AppPathsTest, PortableInstallWhenTheProgramFolderHasWritableData)
{
    qunsetenv("QUILLERY_HOME");
    QTemporaryDir program;
    EXPECT_NE(AppPaths::resolve(program.path()).home(), QDir(program.path()).absolutePath());
    EXPECT_FALSE(AppPaths::resolve(program.path()).settingsInHome());
    QDir(program.path()).mkdir("Data");
    const AppPaths portable = AppPaths::resolve(program.path());
    EXPECT_EQ(portable.home(), QDir(program.path()).absolutePath());
    EXPECT_TRUE(portable.settingsInHome());
}

TEST_F(AppPathsTest, FirstRunCreatesDataReadableByItsOwnerOnly)
{
    const AppPaths p = paths();
    EXPECT_TRUE(p.isFirstRun());
    ASSERT_TRUE(p.createHome());
    EXPECT_FALSE(p.isFirstRun());
    const QFileInfo data(p.dataDir());
    EXPECT_TRUE(data.isDir());
    EXPECT_EQ(data.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

}  // namespace
