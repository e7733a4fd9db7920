#pragma once

#include "SqlConnection.h"
#include "SqlQuery.h"

#include <functional>

class AppPaths;
class Catalogue;
class PeriodicBackup;
class Ui;

// Export modes.
enum class ExportMode { Interactive = 1, Silent = 2 };

// Reads the catalogue table whole into the record model and writes it back whole. Edits
// live in memory between a load and a save; a save replaces the table in one
// transaction, so a failed or interrupted save leaves the previous catalogue whole.
class CatalogueStore {
public:
    CatalogueStore(Catalogue& catalogue, Ui& ui, const AppPaths& paths, bool& catalogueBusy, PeriodicBackup& backup);

    // Called at the end of every load to read each record's PDF information.
    void setPdfInfoRefresher(std::function<void()> refresher) { refreshPdfInfo_ = std::move(refresher); }

    // First run creates the database files; a Data/ folder without data.mdb is a missing
    // database: message 1 and false.
    bool ConnectCatalogue();
    // 0 or -1 (a message was shown).
    int LoadRecords();
    int SaveAllRecords(bool showProgress);
    // 1 when done or declined, 0 on failure.
    int ExportToDatabase(ExportMode mode, bool showProgress);
    // Reloads, discarding unsaved edits; true when the load succeeded.
    bool ImportFromDatabase();
    // Puts the backup copy back and reloads; true when a catalogue was loaded.
    bool RestoreDatabase();
    // Copies the database file to its backup copy; false when that failed.
    bool BackupDatabase();
    // The periodic backup's tick: backup copy and silent save.
    void backupTick();
    // Optimizes the database before the program ends, then disconnects.
    void closeForExit();

    SqlConnection& connection() { return connection_; }

private:

    Catalogue& catalogue_;
    Ui& ui_;
    const AppPaths& paths_;
    bool& busy_;
    PeriodicBackup& backup_;
    SqlConnection connection_;
    SqlQuery query_;
    std::function<void()> refreshPdfInfo_;
};
