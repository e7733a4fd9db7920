/*
 * Checks how option values move between the settings store on disk and the in-memory Options,
 * PeriodicBackup and ScriptedUi. The fixture's paths() feeds both the store and ReadOptions. Most
 * tests call ReadOptions first so that defaults exist, then edit the store directly inside
 * withOptionKey. Failures show up as ui.messages() and SettingsError exceptions. Successes show up
 * in ui.statuses(), the backup timer, and values read back through the store or through a raw
 * QSettings view of the same INI file. Helpers for search folders, recent files and toolkit
 * colours are covered alongside.
 */
#include "core/settings/Options.h"
#include "browse/RecentFiles.h"
#include "core/settings/PeriodicBackup.h"
#include "core/settings/SettingsStore.h"
#include "core/settings/ToolkitColor.h"
#include "search/SearchFolders.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <csignal>

#include <sys/resource.h>

namespace {

class OptionsTest : public TempHome {
protected:
    // Opens the option key, runs f, closes it again.
    template <typename F> void withOptionKey(F f)
    {
        // If this fails, ASSERT_TRUE returns from withOptionKey itself, so neither f nor CloseKey
        // runs.
        ASSERT_TRUE(store.OpenKey(SettingsStore::optionKey, true));
        f();
        store.CloseKey();
    }

    ScriptedUi ui;
    SettingsStore store{paths()};
    Options options;
    // The backup callback does nothing; the tests only look at whether its timer is active and at
    // its interval.
    PeriodicBackup backup{[] {}};
};

TEST_F(OptionsTest, FirstStartWritesEveryDefaultButNoRecentFile)
{
    // The backup folder must be absent beforehand, so its presence afterwards shows that
    // ReadOptions created it.
    ASSERT_FALSE(QDir(paths().backupDir()).exists());
    ASSERT_TRUE(ReadOptions(store, paths(), options, backup, ui));
    // A successful read reports exactly one status, "Ready".
    EXPECT_EQ(ui.statuses(), QStringList{"Ready"});
    EXPECT_TRUE(QDir(paths().backupDir()).exists());
    EXPECT_TRUE(backup.isActive());
    // The default interval is 30 minutes, held in milliseconds: 30 * 60000 = 1,800,000.
    EXPECT_EQ(backup.intervalMs(), 30 * 60000);

    const QStringList expectedNames = {
        "Default PDF",    "PreviewShow",     "PreviewPos",   "DeleteConfirm", "SplashShow",     "DetailsColor",
        "DetailsColor1",  "GoodColor",       "JustColor",    "NeedColor",     "ValidateAction", "VerifyLog",
        "VerifyLogFile",  "BackupDirectory", "BackupRecord", "BackupEvery",   "BackupInteval",  "DuplicateMode",
        "DupDisplayName", "DupFilePath",     "LastExplorer", "PreviewPosX",   "PreviewPosY",    "MainPosX",
        "MainPosY",       "MainStatus",      "ShowTreeView", "ShowPDFPage",   "InnerViewer",    "ViewerEXE",
        "ViewerParam",    "ZoomRate",        "TreeAreaWidth"};
    // Every default name is written on first start, but none of the ten recent-file slots HIS0 to
    // HIS9 is.
    withOptionKey([&] {
        for (const QString& name : expectedNames)
            EXPECT_TRUE(store.ValueExists(name)) << name.toStdString();
        for (int n = 0; n < 10; ++n)
            EXPECT_FALSE(store.ValueExists(QStringLiteral("HIS%1").arg(n)));
        // This default has the high bit set; the colour check at the end expects 0x80000018 to
        // resolve to the palette's ToolTipBase.
        EXPECT_EQ(store.ReadInteger("DetailsColor1"), static_cast<int>(0x80000018u));
        // 12639424 is 0xC0DCC0, which ColorFromToolkit turns into QColor(0xC0, 0xDC, 0xC0).
        EXPECT_EQ(store.ReadInteger("DetailsColor"), 12639424);
        EXPECT_EQ(store.ReadString("Default PDF"), QDir::toNativeSeparators(paths().tutorialPdf()));
    });
    // Recent slots that were never written still hold a single space in memory, the same filler
    // that recentList uses.
    for (const QString& slot : options.His)
        EXPECT_EQ(slot, " ");
    EXPECT_EQ(options.ZoomRate, 25);
    EXPECT_EQ(options.DuplicateMode, 2);
    EXPECT_EQ(options.VerifyLogFile, QDir::toNativeSeparators(paths().logFile()));
}

TEST_F(OptionsTest, BackupTimerFollowsItsTwoSettings)
{
    struct Case {
        bool every;
        int minutes;
        bool active;
    };
    // The timer runs only when BackupEvery is true and the minutes are positive. (true, 0) and
    // (true, -3) stay off, (false, 10) stays off despite its positive minutes, and (true, 5) runs
    // every 300000 ms.
    for (const Case c : {Case{true, 0, false}, Case{false, 10, false}, Case{true, 5, true}, Case{true, -3, false}}) {
        withOptionKey([&] {
            store.WriteBool("BackupEvery", c.every);
            store.WriteInteger("BackupInteval", c.minutes);
        });
        ASSERT_TRUE(ReadOptions(store, paths(), options, backup, ui));
        EXPECT_EQ(backup.isActive(), c.active) << c.every << ' ' << c.minutes;
        // pause and resume must reach the same verdict as ReadOptions, so a resume never starts a
        // timer that the settings leave off.
        backup.pause();
        backup.resume();
        EXPECT_EQ(backup.isActive(), c.active) << "resume follows the same rule";
        if (c.active) {
            EXPECT_EQ(backup.intervalMs(), c.minutes * 60000);
        }
    }
}

TEST_F(OptionsTest, ANumberStoredAsTextStopsTheReadWithMessage2)
{
    withOptionKey([&] {
        // Through WriteString, "30" is stored as text, not as a number, so the integer read of
        // BackupInteval fails and aborts the whole read.
        store.WriteString("BackupInteval", "30");
        store.WriteInteger("DuplicateMode", 1);
        store.WriteBool("BackupRecord", false);
    });
    // This marker value would be overwritten by the stored 1 if reading went on past the faulty
    // BackupInteval.
    options.DuplicateMode = 7;
    EXPECT_FALSE(ReadOptions(store, paths(), options, backup, ui));
    EXPECT_EQ(ui.messages(), std::vector<int>{2});
    EXPECT_TRUE(ui.statuses().isEmpty()) << "no Ready after an error";
    // Reading follows the order of the names: BackupRecord comes before BackupInteval, and
    // DuplicateMode comes after it.
    EXPECT_FALSE(options.BackupRecord) << "values before the faulty one are read";
    EXPECT_EQ(options.DuplicateMode, 7) << "values after it keep what they had";
}

TEST_F(OptionsTest, ANumberWrittenByHandReadsAsThatNumber)
{
    ASSERT_TRUE(ReadOptions(store, paths(), options, backup, ui));
    store.CloseKey();
    {
        // The store keeps integers as "dword:" text (see the ZoomRate check further down). A raw
        // QSettings value like "45" has no such prefix, yet an integer field still reads it as 45.
        QSettings ini(store.fileName(), QSettings::IniFormat);
        ini.setValue("Option/BackupInteval", "45");
        ini.setValue("Option/ViewerParam", "12");
    }
    ui.clear();
    ASSERT_TRUE(ReadOptions(store, paths(), options, backup, ui));
    EXPECT_EQ(options.BackupInteval, 45);
    EXPECT_EQ(options.ViewerParam, "12") << "a text field takes the digits as text";
    // WriteOption stores a text field as text, so ReadInteger throws on it even though the text is
    // all digits.
    WriteOption(store, &Options::ViewerParam, QStringLiteral("30"));
    withOptionKey(
        [&] { EXPECT_THROW(store.ReadInteger("ViewerParam"), SettingsError) << "a text written as a text stays one"; });
    EXPECT_EQ(ReadOption(store, paths(), &Options::ViewerParam), "30");
}

TEST_F(OptionsTest, DeletedValueComesBackWithItsDefault)
{
    ASSERT_TRUE(ReadOptions(store, paths(), options, backup, ui));
    withOptionKey([&] {
        store.WriteInteger("ZoomRate", 80);
        // Writing and then deleting makes sure the value is really gone, not just left at its
        // default.
        store.DeleteValue("ZoomRate");
        store.DeleteValue("Default PDF");
    });
    // ReadOption puts a missing value back with its default (25 for ZoomRate) and writes it, as
    // the later ValueExists check shows.
    EXPECT_EQ(ReadOption(store, paths(), &Options::ZoomRate), 25);
    EXPECT_EQ(ReadOption(store, paths(), &Options::DefaultPdf), QDir::toNativeSeparators(paths().tutorialPdf()));
    withOptionKey([&] { EXPECT_TRUE(store.ValueExists("ZoomRate")); });
}

TEST_F(OptionsTest, UnwritableSettingsAreMessage2)
{
    // A folder where the settings file should be cannot be written, whoever runs this.
    ASSERT_TRUE(QDir().mkpath(store.fileName()));
    // A second store on the same paths finds a folder where its file should be, so ReadOptions
    // fails with message 2.
    SettingsStore readOnly(paths());
    EXPECT_FALSE(ReadOptions(readOnly, paths(), options, backup, ui));
    EXPECT_EQ(ui.messages(), std::vector<int>{2});
}

// A file that stops growing at `bytes` for as long as it lives: writes past it fail with
// EFBIG instead of ending the process.
class FileSizeLimit {
public:
    // Saves the current limit and ignores SIGXFSZ, whose default action would end the process at
    // the limit. It then lowers only the soft limit rlim_cur and leaves the hard limit as it was.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = before_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Puts back the saved limit first, then the previous handler.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // Copying is deleted because each copy's destructor would restore the limit and the handler a
    // second time.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*previousHandler_)(int) = nullptr;
};

// A write the disk does not take leaves no trace, not even in memory, and the next write
// is tried afresh; a subkey written by hand does not make every write look cut short.
TEST_F(OptionsTest, AFailedWriteIsForgottenAndTheNextOneIsTried)
{
    ASSERT_TRUE(ReadOptions(store, paths(), options, backup, ui));
    store.CloseKey();
    {
        QSettings ini(store.fileName(), QSettings::IniFormat);
        // A nested key under Option, made by hand; later writes beside it must still succeed.
        ini.setValue("Option/Hand/Made", "1");
    }
    withOptionKey([&] {
        EXPECT_NO_THROW(store.WriteInteger("ZoomRate", 80));
        {
            // The limit sits only 16 bytes above the current file size, so rewriting the file with
            // 300 more characters cannot fit and the write throws.
            const FileSizeLimit full(static_cast<rlim_t>(QFileInfo(store.fileName()).size() + 16));
            EXPECT_THROW(store.WriteString("ViewerParam", QString(300, QLatin1Char('x'))), SettingsError);
        }
        // Once the limit is lifted, this write must succeed without bringing back the failed
        // 300-character value.
        EXPECT_NO_THROW(store.WriteInteger("ZoomRate", 90));
    });
    const QSettings onDisk(store.fileName(), QSettings::IniFormat);
    EXPECT_EQ(onDisk.value("Option/ViewerParam").toString(), "");
    // 90 is 0x5a, stored as "dword:" followed by eight hex digits.
    EXPECT_EQ(onDisk.value("Option/ZoomRate").toString(), "dword:0000005a");
    EXPECT_EQ(onDisk.value("Option/Hand/Made").toString(), "1");
}

TEST_F(OptionsTest, TypesSurviveTheStoreAndTextsThatLookTyped)
{
    withOptionKey([&] {
        // Text that looks like a typed integer must come back as the same text and still refuse an
        // integer read.
        store.WriteString("ViewerParam", "dword:00000010");
        store.WriteInteger("MainPosX", -42);
        store.WriteBool("InnerViewer", false);
        EXPECT_EQ(store.ReadString("ViewerParam"), "dword:00000010");
        EXPECT_EQ(store.ReadInteger("MainPosX"), -42);
        EXPECT_FALSE(store.ReadBool("InnerViewer"));
        EXPECT_THROW(store.ReadInteger("ViewerParam"), SettingsError);
        // A missing value throws for a bool read but gives "" for a text read.
        EXPECT_THROW(store.ReadBool("NoSuchValue"), SettingsError);
        EXPECT_EQ(store.ReadString("NoSuchText"), "");
    });
    // With false as the second argument, opening a key that does not exist returns false.
    EXPECT_FALSE(store.OpenKey("SOFTWARE\\Quillery\\Missing", false));
}

TEST_F(OptionsTest, SearchFoldersStopAtTheFirstBlank)
{
    ASSERT_TRUE(SaveSearchFolders(store, {"/a", "/b", "/c"}, ui));
    EXPECT_EQ(LoadSearchFolders(store, ui), QStringList({"/a", "/b", "/c"}));
    ASSERT_TRUE(SaveSearchFolders(store, {"/x"}, ui));
    EXPECT_EQ(LoadSearchFolders(store, ui), QStringList{"/x"}) << "saving replaces the whole list";

    ASSERT_TRUE(store.OpenKey(SettingsStore::searchKey, true));
    // A Directory1 entry holding only spaces counts as blank. Loading stops there, so
    // "/after-the-gap" is never loaded, and no message is shown.
    store.WriteString("Directory1", "  ");
    store.WriteString("Directory2", "/after-the-gap");
    store.CloseKey();
    EXPECT_EQ(LoadSearchFolders(store, ui), QStringList{"/x"});
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OptionsTest, RecentFilesKeepTenDistinctNewestFirst)
{
    // Builds a ten-slot list filled with " ", with the given names placed from the front.
    auto recentList = [](std::initializer_list<const char*> names) {
        std::array<QString, 10> s;
        s.fill(" ");
        size_t i = 0;
        for (const char* n : names)
            s[i++] = n;
        return s;
    };
    struct Case {
        std::array<QString, 10> before;
        const char* path;
        std::array<QString, 10> after;
    };
    // PutRecentFile puts the path in slot 0 and shifts the others down. A path already in the list
    // is moved, not copied. With a full list, the last name ("9") drops off.
    const Case cases[] = {
        {recentList({}), "a", recentList({"a"})},
        {recentList({"a", "b", "c"}), "c", recentList({"c", "a", "b"})},
        {recentList({"a", "b", "c"}), "a", recentList({"a", "b", "c"})},
        {recentList({"a", "b", "c"}), "d", recentList({"d", "a", "b", "c"})},
        {recentList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}), "x",
         recentList({"x", "0", "1", "2", "3", "4", "5", "6", "7", "8"})},
        {recentList({"a", "b", "a"}), "a",
         recentList({"a", " ", "b"})},  // duplicates from outside: the last one frees the slot
    };
    for (const Case& c : cases) {
        // Each case works on a copy, so the table itself stays unchanged.
        std::array<QString, 10> recent = c.before;
        PutRecentFile(recent, c.path);
        EXPECT_EQ(recent, c.after) << c.path;
    }

    const QString pdf = file("seen.pdf");
    // Creating the file gives RememberRecentFile a path that exists; the missing path before it is
    // ignored.
    QFile(pdf).open(QIODevice::WriteOnly);
    std::array<QString, 10> recent = recentList({"old"});
    RememberRecentFile(recent, file("missing.pdf"), store);
    EXPECT_EQ(recent, recentList({"old"})) << "a missing file is not recorded";
    RememberRecentFile(recent, pdf, store);
    // Remembering a file also writes all ten slots as HIS0 to HIS9, with empty slots stored as "
    // ".
    withOptionKey([&] {
        EXPECT_EQ(store.ReadString("HIS0"), pdf);
        EXPECT_EQ(store.ReadString("HIS1"), "old");
        EXPECT_EQ(store.ReadString("HIS9"), " ");
    });
}

TEST_F(OptionsTest, StoredColoursTurnIntoColours)
{
    QPalette palette;
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(QPalette::Button, QColor(240, 240, 240));
    // Red is kept in the low byte: 0x000000FF is pure red, and ToolkitFromColor of (0x12, 0x34,
    // 0x56) gives 0x563412.
    EXPECT_EQ(ColorFromToolkit(0x000000FF, palette), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromToolkit(0x00C0DCC0, palette), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(ColorFromToolkit(0x00008000, palette), QColor(0, 128, 0));
    // Values with the high bit set are taken from the palette: 0x80000018 gives ToolTipBase and
    // 0x8000000F gives Button.
    EXPECT_EQ(ColorFromToolkit(static_cast<int>(0x80000018u), palette), QColor(255, 255, 225));
    EXPECT_EQ(ColorFromToolkit(static_cast<int>(0x8000000Fu), palette), QColor(240, 240, 240));
    EXPECT_EQ(ToolkitFromColor(QColor(0x12, 0x34, 0x56)), 0x563412);
}

}  // namespace
