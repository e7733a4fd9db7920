#pragma once

#include "SqlConnection.h"
#include "SqlQuery.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppPaths;
class BusyFlag;
class QDateTime;
class Catalogue;
class PeriodicBackup;
class ProgressReport;
class QLockFile;
class ServerCatalogue;
class ServerLogin;
class Ui;
struct StoredRow;

// Export modes.
enum class ExportMode { Interactive = 1, Silent = 2 };

// What a store operation did. A failure has already been shown to the person.
enum class [[nodiscard]] StoreOutcome{
    Done,
    Declined,  // the person said no or cancelled: nothing changed
    Refused,   // the catalogue in memory may not replace the stored one: nothing written
    Failed,
};

// Reads every record's PDF information after a load (the catalogue's information
// columns are not stored).
using PdfInfoRefresher = std::function<void(Catalogue&, Ui&)>;

// Reads the catalogue table whole into the record model and writes it back whole. Edits
// live in memory between a load and a save; a save replaces the table in one
// transaction, so a failed or interrupted save leaves the previous catalogue whole.
//
// Nothing is ever saved over the stored catalogue unless the one in memory was loaded
// whole (or the person replaced it on purpose: a new catalogue, an import that replaces,
// a restore) and no other program is writing the same home. A refused save says why,
// once per run.
class CatalogueStore {
public:
    CatalogueStore(Catalogue& catalogue, Ui& ui, const AppPaths& paths, BusyFlag& catalogueBusy, PeriodicBackup& backup,
                   PdfInfoRefresher refreshPdfInfo);
    ~CatalogueStore();

    // Keeps the catalogue on a PostgreSQL server ("postgresql://user@host/database")
    // instead of the home's file; an empty address goes back to the file. Before the first
    // connection only.
    void useServer(const QString& address);
    bool onServer() const { return server_ != nullptr; }
    QString serverAddress() const;
    // How this program signs in to the server; null for the home's own file.
    std::shared_ptr<ServerLogin> serverLogin() const { return serverLogin_; }

    // First run creates the database files; a Data/ folder without data.mdb is a missing
    // database: message 1.
    StoreOutcome ConnectCatalogue();
    StoreOutcome LoadRecords();
    // The desktop program refreshes in the background instead of before the load ends.
    void setPdfInfoRefresher(PdfInfoRefresher refresher) { refreshPdfInfo_ = std::move(refresher); }
    const PdfInfoRefresher& pdfInfoRefresher() const { return refreshPdfInfo_; }
    // Connects and loads, for reading.
    StoreOutcome ConnectAndLoad();
    // Takes the home's writer lock, connects and loads: how the program and the command
    // line's writers open a catalogue. Held by another program: message 101, and nothing
    // is saved this run.
    StoreOutcome OpenForWriting();
    StoreOutcome SaveAllRecords(bool showProgress);
    // Writes the catalogue in memory to a new SQLite catalogue file: a team's shared
    // catalogue for one person to keep. An existing file is never overwritten.
    StoreOutcome ExportToFile(const QString& file);
    // Declined when the person cancels the backup question.
    StoreOutcome ExportToDatabase(ExportMode mode, bool showProgress);
    // Reloads, discarding unsaved edits.
    StoreOutcome ImportFromDatabase();
    // Puts the backup copy back and reloads.
    StoreOutcome RestoreDatabase();
    // Copies the checked database to its backup copy, keeping two older copies; message 0
    // with its reason when it cannot.
    StoreOutcome BackupDatabase();
    // The periodic backup's tick: backup copy and silent save.
    void backupTick();
    // Optimizes the database before the program ends, then disconnects.
    void closeForExit();

    // One writer per home: false when another program holds the home's lock, and every
    // save is refused from then on. A lock whose holder is gone, or one left empty by a
    // program stopped as it made it, is taken over.
    [[nodiscard]] bool lockForWriting();
    // Who holds the lock that refused writing: the lock file and the process.
    QString lockHolder() const { return lockHolder_; }
    // The person replaced the catalogue in memory on purpose: it may be saved, also over
    // a stored file that cannot be used (which is kept aside).
    void markReplaced();
    // The page-text file was damaged and a fresh one took its place.
    bool pageTextRenewed() const { return query_.pageTextRenewed(); }
    bool pageTextRefolded() const { return query_.pageTextRefolded(); }

    SqlConnection& connection() { return connection_; }

private:
    // Takes the home's own lock alone.
    [[nodiscard]] bool lockHome();
    // Reads the stored rows from the file or the server; shows why when it cannot.
    bool readRows(std::vector<StoredRow>& rows);
    void writeRows(const std::vector<StoredRow>& rows, const ProgressReport& report);
    bool lockServer();
    StoreOutcome restoreFromServer();
    // Nothing when a restore may go on: there is a backup, this program writes, and the
    // person said yes; else how it ended.
    std::optional<StoreOutcome> refuseRestore(bool backupExists);
    bool confirmOlderCopy(const QString& newest, const QString& fault, const QString& older, const QDateTime& saved,
                          int records);
    StoreOutcome failLoad(const std::exception* error);
    bool mayOverwrite() const;
    // Says (once) why the catalogue in memory is not saved.
    void explainRefusal();
    StoreOutcome refuseOverwrite();
    // When the stored file cannot be used, sets it aside and makes a fresh one (`afresh`).
    StoreOutcome startAfreshIfDamaged(bool& afresh);

    Catalogue& catalogue_;
    Ui& ui_;
    const AppPaths& paths_;
    BusyFlag& busy_;
    PeriodicBackup& backup_;
    PdfInfoRefresher refreshPdfInfo_;
    SqlConnection connection_;
    SqlQuery query_;
    std::unique_ptr<QLockFile> lock_;
    std::shared_ptr<ServerLogin> serverLogin_;
    std::unique_ptr<ServerCatalogue> server_;
    bool whole_ = false;     // the stored catalogue is wholly in memory
    bool readOnly_ = false;  // another program writes this home
    QString lockHolder_;
    bool replaced_ = false;  // the person replaced the catalogue on purpose
    bool refusalShown_ = false;
    bool wantsToWrite_ = false;  // this program asked for the shared catalogue's lock
    bool stale_ = false;         // a save was refused: another program saved after the load
};
