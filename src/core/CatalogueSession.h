#pragma once

class Workspace;

enum class OpenOutcome {
    Loaded,
    SettingsFailed,  // message 2 was shown; the catalogue was not touched
    NotLoaded,       // the database is missing or could not be read (its message shown)
};

// The program's start: options, the database connection, the home's writer lock (held
// by another program: message 101, and nothing is saved this run) and the catalogue load,
// each only after the one before succeeded; then the Compress folder.
[[nodiscard]] OpenOutcome OpenCatalogue(Workspace& workspace);

enum class CloseOutcome {
    Saved,
    SaveOff,          // BackupRecord is cleared: nothing was written
    NotWhole,         // the catalogue in memory may not replace the stored one (told why)
    DatabaseMissing,  // message 1; the scratch folder and the connection are left alone
    SaveFailed,       // message 0; likewise
};

// The exit sequence after the window state is written: the exit save when BackupRecord
// is set; unless that failed, the archive scratch folder is removed and the database is
// optimized and closed.
CloseOutcome CloseCatalogue(Workspace& workspace);
