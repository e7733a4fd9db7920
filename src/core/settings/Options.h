#pragma once

#include <QString>

#include <array>

class AppPaths;
class PeriodicBackup;
class SettingsStore;
class Ui;

inline constexpr int kRecentFileSlots = 10;

// The program options, one field per value of the option key, in the order the
// start-up reader takes them. Colours keep the toolkit's 32-bit encoding.
struct Options {
    QString DefaultPdf;
    std::array<QString, kRecentFileSlots> His;  // recent files, 0 the newest; " " when empty
    bool PreviewShow = true;
    bool PreviewPos = true;
    bool DeleteConfirm = true;
    bool SplashShow = true;
    int DetailsColor = 0x00C0DCC0;
    int DetailsColor1 = static_cast<int>(0x80000018u);
    int GoodColor = 0x00008000;
    int JustColor = 0;
    int NeedColor = 0x00000080;
    int ValidateAction = 0;
    bool VerifyLog = true;
    QString VerifyLogFile;
    QString BackupDirectory;
    bool BackupRecord = true;
    bool BackupEvery = true;
    int BackupInteval = 30;
    int DuplicateMode = 2;
    bool DupDisplayName = true;
    bool DupFilePath = true;
    int LastExplorer = 0;
    int PreviewPosX = 0;
    int PreviewPosY = 0;
    int MainPosX = 0;
    int MainPosY = 0;
    int MainStatus = 0;
    bool ShowTreeView = true;
    bool ShowPDFPage = true;
    bool InnerViewer = true;
    QString ViewerEXE;
    QString ViewerParam;
    int ZoomRate = 25;
};

// Reads the option key into options: a missing value is first written with its default,
// the backup folder is created when missing, and the backup timer follows BackupEvery
// and BackupInteval. On a settings error it stops at that value, shows message 2 and
// returns false; fields read before keep their new values. Shows "Ready" on success.
bool ReadOptions(SettingsStore& store, const AppPaths& paths, Options& options, PeriodicBackup& backup, Ui& ui);

// Direct readers: write the default of a missing value, then read it. Throw SettingsError.
QString ReadOptionText(SettingsStore& store, const AppPaths& paths, const QString& name);
int ReadOptionNumber(SettingsStore& store, const AppPaths& paths, const QString& name);
bool ReadOptionFlag(SettingsStore& store, const AppPaths& paths, const QString& name);

// The window state written when the main window closes, in this order.
void WriteWindowState(SettingsStore& store, const Options& options);
