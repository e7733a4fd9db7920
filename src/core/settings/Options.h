#pragma once

#include "core/ReadLimits.h"

#include <QString>

#include <algorithm>
#include <array>
#include <vector>

class AppPaths;
class PeriodicBackup;
class SettingsStore;
class Ui;

inline constexpr int kRecentFileSlots = 10;

// The program options, one field per value of the option key, in the order the
// start-up reader takes them. Colours keep the toolkit's 32-bit encoding. The
// initializers are the defaults written for missing values, except the three paths
// below the home (Default PDF, VerifyLogFile, BackupDirectory).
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
    int TreeAreaWidth = 0;  // the tree area's width as the person left it; 0 before they moved the divider
    bool InnerViewer = true;
    QString ViewerEXE;
    QString ViewerParam;
    int ZoomRate = 25;
    int ExtractLimitMB = 4096;                      // the most an archive is unpacked to, in megabytes
    int PdfReadSeconds = ReadLimits{}.seconds;      // the processor time one PDF may take to read
    int PdfReaderMemoryMB = ReadLimits{}.memoryMB;  // the most memory a PDF reader process may use

    qint64 extractLimitBytes() const { return qint64(std::max(1, ExtractLimitMB)) * 1024 * 1024; }
    ReadLimits readLimits() const { return {PdfReadSeconds, PdfReaderMemoryMB}; }
};

// Reads the option key into options: a missing value is first written with its default,
// the backup folder is created when missing, and the backup timer follows BackupEvery
// and BackupInteval. On a settings error it stops at that value, shows message 2 and
// returns false; fields read before keep their new values. Shows "Ready" on success.
bool ReadOptions(SettingsStore& store, const AppPaths& paths, Options& options, PeriodicBackup& backup, Ui& ui);

// Direct reading of one value, named by its field: writes the default when the value is
// missing, then reads it. Throws SettingsError.
// Makes the home's limits for PDF readers the standard ones, for work that reads no
// other option. Writes nothing.
void ApplyReadLimits(SettingsStore& store);
// The address of the server that keeps a shared catalogue ("postgresql://user@host/db"),
// stored as SharedCatalogue; empty for the home's own file. Reading writes nothing, and
// an unreadable settings file reads as empty (its fault is shown when the options are read).
extern const QString kSharedCatalogueName;
QString ReadSharedCatalogue(SettingsStore& store);
// Throws SettingsError.
void WriteSharedCatalogue(SettingsStore& store, const QString& address);
bool ReadOption(SettingsStore& store, const AppPaths& paths, bool Options::*field);
int ReadOption(SettingsStore& store, const AppPaths& paths, int Options::*field);
QString ReadOption(SettingsStore& store, const AppPaths& paths, QString Options::*field);

// Writes one value, named by its field. Throws SettingsError.
void WriteOption(SettingsStore& store, bool Options::*field, bool value);
void WriteOption(SettingsStore& store, int Options::*field, int value);
void WriteOption(SettingsStore& store, QString Options::*field, const QString& value);

// The values only the command line sets (the dialog does not show them), each with the
// range it accepts.
struct LimitOption {
    int Options::*field;
    int lowest;
    int highest;
};
const std::vector<LimitOption>& LimitOptions();

// The stored name of a field ("Default PDF", "ZoomRate", ...).
QString OptionName(bool Options::*field);
QString OptionName(int Options::*field);
QString OptionName(QString Options::*field);
// The stored name of recent-file slot n: HIS0 ... HIS9.
QString RecentFileSlotName(int slot);

// The window state written when the main window closes, in this order.
void WriteWindowState(SettingsStore& store, const Options& options);
