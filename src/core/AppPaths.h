#pragma once

#include <QString>

// Every folder and file that the program keeps below its home.
//
// The home is $QUILLERY_HOME when set; else the program folder when it holds a writable
// Data/ folder (a portable install); else the per-user data folder.
class AppPaths {
public:
    // Resolves the home for a program living in programDir.
    static AppPaths resolve(const QString& programDir);
    // A home chosen explicitly (tests, the command line's --home).
    static AppPaths atHome(const QString& home);

    QString home() const { return home_; }
    // Settings live in an INI file in the home for explicit and portable homes, and in
    // the platform's per-user settings store otherwise.
    bool settingsInHome() const { return settingsInHome_; }
    QString settingsFile() const;

    QString dataDir() const;
    QString databaseFile() const;        // Data/data.mdb
    QString databaseBackupFile() const;  // Data/data_bak.mdb
    QString fulltextFile() const;        // Data/fulltext.mdb
    QString infoCacheFile() const;       // Data/infocache.mdb
    QString compressDir() const;         // Compress
    QString scratchDir() const;          // Compress/[tmp]
    QString backupDir() const;           // Backup
    QString tutorialPdf() const;         // Tutorial.PDF
    QString logFile() const;             // Quillery.LOG

    // True on the first run: the home has no Data/ folder yet.
    bool isFirstRun() const;
    // Creates the home and its Data/ folder (readable by its owner only) and puts the
    // tutorial there. Returns false when a folder cannot be created.
    bool createHome() const;

private:
    QString file(const QString& relative) const;

    QString home_;
    bool settingsInHome_ = true;
};
