#pragma once

#include "SqlConnection.h"
#include "SqlQuery.h"

#include <functional>

class AppPaths;
class BusyFlag;
class Catalogue;
class PeriodicBackup;
class Ui;

// Export modes.
enum class ExportMode { Interactive = 1, Silent = 2 };

// What a store operation did. A failure has already been shown to the person.
enum class StoreOutcome {
    Done,
    Declined,  // the person said no or cancelled: nothing changed
    Failed,
};

// Reads every record's PDF information after a load (the catalogue's information
// columns are not stored).
using PdfInfoRefresher = std::function<void(Catalogue&, Ui&)>;

// Reads the catalogue table whole into the record model and writes it back whole. Edits
// live in memory between a load and a save; a save replaces the table in one
// transaction, so a failed or interrupted save leaves the previous catalogue whole.
class CatalogueStore {
public:
    CatalogueStore(Catalogue& catalogue, Ui& ui, const AppPaths& paths, BusyFlag& catalogueBusy, PeriodicBackup& backup,
                   PdfInfoRefresher refreshPdfInfo);

    // First run creates the database files; a Data/ folder without data.mdb is a missing
    // database: message 1.
    [[nodiscard]] StoreOutcome ConnectCatalogue();
    [[nodiscard]] StoreOutcome LoadRecords();
    // Connects and loads: how the program, the command line and the benchmarks open a
    // catalogue.
    [[nodiscard]] StoreOutcome ConnectAndLoad();
    [[nodiscard]] StoreOutcome SaveAllRecords(bool showProgress);
    // Declined when the person cancels the backup question.
    StoreOutcome ExportToDatabase(ExportMode mode, bool showProgress);
    // Reloads, discarding unsaved edits.
    StoreOutcome ImportFromDatabase();
    // Puts the backup copy back and reloads.
    StoreOutcome RestoreDatabase();
    // Copies the database file to its backup copy; shows nothing.
    [[nodiscard]] StoreOutcome BackupDatabase();
    // The periodic backup's tick: backup copy and silent save.
    void backupTick();
    // Optimizes the database before the program ends, then disconnects.
    void closeForExit();

    SqlConnection& connection() { return connection_; }

private:
    Catalogue& catalogue_;
    Ui& ui_;
    const AppPaths& paths_;
    BusyFlag& busy_;
    PeriodicBackup& backup_;
    PdfInfoRefresher refreshPdfInfo_;
    SqlConnection connection_;
    SqlQuery query_;
};
