#include "CatalogueStore.h"

#include "CatalogueSchema.h"
#include "DatabaseFiles.h"
#include "ServerCatalogue.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "StoredRows.h"
#include "core/AppPaths.h"
#include "core/BusyFlag.h"
#include "core/Catalogue.h"
#include "core/PasswordRequest.h"
#include "core/ProgressReport.h"
#include "core/Ui.h"
#include "core/settings/PeriodicBackup.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QScopeGuard>

CatalogueStore::CatalogueStore(Catalogue& catalogue, Ui& ui, const AppPaths& paths, BusyFlag& catalogueBusy,
                               PeriodicBackup& backup, PdfInfoRefresher refreshPdfInfo)
    : catalogue_(catalogue), ui_(ui), paths_(paths), busy_(catalogueBusy), backup_(backup),
      refreshPdfInfo_(std::move(refreshPdfInfo)), query_(connection_, paths)
{
}

CatalogueStore::~CatalogueStore() = default;

void CatalogueStore::useServer(const QString& address)
{
    if (address.isEmpty()) {
        serverLogin_.reset();
        server_.reset();
        return;
    }
    serverLogin_ = std::make_shared<ServerLogin>(address, [this, address]() -> std::optional<QString> {
        const std::optional<PasswordFields> typed = ui_.askPassword(
            {PasswordMode::Document, QStringLiteral("The password for the catalogue server %1").arg(address), {}});
        return typed ? std::optional<QString>(typed->password) : std::nullopt;
    });
    server_ = std::make_unique<ServerCatalogue>(serverLogin_);
}

QString CatalogueStore::serverAddress() const
{
    return server_ ? server_->address() : QString();
}

StoreOutcome CatalogueStore::ConnectCatalogue()
{
    try {
        // The home's files stay in use beside a shared catalogue: they hold the full-text
        // indexes.
        if (paths_.isFirstRun()) {
            CatalogueSchema::createFiles(paths_);
            whole_ = catalogue_.isEmpty() && !server_;  // the new, empty catalogue is all there is
        }
        if (server_) {
            server_->connect();
            return StoreOutcome::Done;
        }
    } catch (const std::exception& error) {
        ShowDatabaseError(ui_, error);
        return StoreOutcome::Failed;
    }
    return OpenDialogConnection(query_, paths_, ui_) ? StoreOutcome::Done : StoreOutcome::Failed;
}

StoreOutcome CatalogueStore::ConnectAndLoad()
{
    if (ConnectCatalogue() != StoreOutcome::Done)
        return StoreOutcome::Failed;
    return LoadRecords();
}

StoreOutcome CatalogueStore::OpenForWriting()
{
    // The lock comes first, whatever happens next; a first run has no Data folder to
    // hold it yet, and takes it once the files are made.
    static_cast<void>(lockForWriting());
    const StoreOutcome connected = ConnectCatalogue();
    static_cast<void>(lockForWriting());
    const StoreOutcome loaded = connected == StoreOutcome::Done ? LoadRecords() : StoreOutcome::Failed;
    // Said once the catalogue is shown, so that who holds it stays in the status line.
    if (readOnly_)
        explainRefusal();
    return loaded;
}

bool CatalogueStore::lockForWriting()
{
    // Beside a shared catalogue the home's own lock still keeps its other files (the
    // full-text indexes) to one program.
    if (readOnly_ || (!lock_ && !lockHome())) {
        if (server_)
            server_->unlock();  // a program that may not write holds nothing of the team's
        return false;
    }
    return !server_ || server_->holdsLock() || lockServer();
}

bool CatalogueStore::lockHome()
{
    if (lock_ || readOnly_)
        return !readOnly_;
    if (!QFileInfo(paths_.dataDir()).isDir())
        return true;
    const QString lockFile = paths_.dataDir() + QStringLiteral("/quillery.lock");
    // A program killed between making its lock and writing its process id into it leaves
    // an empty file that no holder will ever remove; one that old is nobody's.
    const QFileInfo left(lockFile);
    if (left.exists() && left.size() == 0 && left.lastModified().secsTo(QDateTime::currentDateTime()) > 5)
        QFile::remove(lockFile);
    auto lock = std::make_unique<QLockFile>(lockFile);
    lock->setStaleLockTime(0);  // held for a whole run; a dead holder's lock is taken over
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        query_.setMayRepair(true);
        DatabaseFiles::removeLeftovers(paths_);  // only the writer may: another may be copying
        return true;
    }
    // Only a lock held by another program stops writing; a lock that cannot be made (a
    // read-only Data folder) leaves the saves to fail on their own.
    readOnly_ = lock->error() == QLockFile::LockFailedError;
    qint64 pid = 0;
    QString host, program;
    lockHolder_ = lock->getLockInfo(&pid, &host, &program)
        ? QStringLiteral("the lock file %1 is held by process %2 (%3) on %4").arg(lockFile).arg(pid).arg(program, host)
        : QStringLiteral("the lock file %1 is held by another program").arg(lockFile);
    return !readOnly_;
}

bool CatalogueStore::lockServer()
{
    wantsToWrite_ = true;
    try {
        server_->connect();
        lockHolder_.clear();
        // A holder that lets go between the try and the look-up leaves the lock free.
        for (int attempt = 0; attempt < 3 && lockHolder_.isEmpty(); ++attempt) {
            if (server_->lockForWriting()) {
                readOnly_ = false;
                return true;
            }
            lockHolder_ = server_->holder();
        }
        if (lockHolder_.isEmpty())
            lockHolder_ = QStringLiteral("another program holds the shared catalogue %1").arg(server_->address());
        readOnly_ = true;
    } catch (const std::exception&) {
        // Not reaching the server is no sign of another writer: the load that follows
        // says what went wrong.
    }
    return !readOnly_;
}

bool CatalogueStore::mayOverwrite() const
{
    return whole_ && !readOnly_;
}

void CatalogueStore::explainRefusal()
{
    if (refusalShown_)
        return;
    refusalShown_ = true;
    ui_.showMessage(readOnly_ ? Msg::CatalogueInUse : Msg::CatalogueNotSaved);
    if (readOnly_)
        ui_.reason(lockHolder_);
}

StoreOutcome CatalogueStore::refuseOverwrite()
{
    explainRefusal();
    return StoreOutcome::Refused;
}

StoreOutcome CatalogueStore::LoadRecords()
{
    BusyScope busy(ui_);
    whole_ = false;
    stale_ = false;
    ui_.status(QStringLiteral("Clearing PDF Records..."));
    ui_.setProgress(0, 0);
    catalogue_.clear();
    ui_.status(QStringLiteral("Orginizing PDF Records..."));
    std::vector<StoredRow> rows;
    if (!readRows(rows))
        return failLoad(nullptr);

    const auto n = static_cast<long long>(rows.size());
    // The rows before the first fault load; the fault then fails the load.
    const TableCheck check = ValidateStoredRows(rows);
    const RowTree tree = ArrangeStoredRows(rows, check.goodRows);
    std::vector<int> nodeOfRow(tree.order.size(), Catalogue::TopLevel);
    int records = 0;
    ui_.progress(QStringLiteral("Loading Data, Please Wait..."));
    const ProgressReport report(ui_, QStringLiteral("Loading Record Information"));
    try {
        catalogue_.beginBulkChange();
        const auto endBulk = qScopeGuard([this] { catalogue_.endBulkChange(); });
        catalogue_.reserve(static_cast<int>(tree.order.size()));
        for (size_t i = 0; i < tree.order.size(); ++i) {
            const int at = tree.order[i];
            const StoredRow& r = rows[static_cast<size_t>(at)];
            const int parentRow = tree.parentRow[static_cast<size_t>(at)];
            const int parent = parentRow >= 0 ? nodeOfRow[static_cast<size_t>(parentRow)] : Catalogue::TopLevel;
            NodeData data;
            data.IsCategory = r.category;
            data.Rank = r.rank;
            data.CommentAsHint = r.commentAsHint;
            data.Pwd = r.pwd;
            data.Locked = data.HasPassword();
            RecordRow row;
            row[RecordColumn::CatelogFlg] = BoolText(r.category);
            row[RecordColumn::CommentAsHint] = BoolText(r.commentAsHint);
            row[RecordColumn::DisplayName] = r.displayName;
            row[RecordColumn::FilePath] = r.filePath;
            row[RecordColumn::RefFile] = r.refFile;
            row[RecordColumn::Comment] = r.comment;
            row[RecordColumn::Importance] = ImportanceText(data.Rank);
            row[RecordColumn::Hint] = r.hint;
            nodeOfRow[static_cast<size_t>(at)] = catalogue_.appendNode(parent, data, row);
            records += r.category ? 0 : 1;

            ui_.setProgress(static_cast<int>(i + 1), static_cast<int>(n));
            if (!r.filePath.trimmed().isEmpty())
                report.item(r.filePath);
            ui_.splashCounter(records);
        }
        if (check.goodRows < n)
            throw BadTable(check.fault.toStdString());
    } catch (const std::exception& error) {
        return failLoad(&error);
    }

    if (refreshPdfInfo_)
        refreshPdfInfo_(catalogue_, ui_);
    whole_ = true;
    if (query_.pageTextRenewed())
        ui_.reason(QStringLiteral("the full-text page text was damaged and has been set aside: rebuild the "
                                  "full-text indexes"));
    else if (query_.pageTextRefolded())
        ui_.reason(QStringLiteral("the full-text indexes were brought up to date: searches find every case form "
                                  "and ligature of a word, and each index's next build reads all its files again"));
    ui_.hideProgress();
    connection_.close();
    ui_.setProgress(1, 1);
    ui_.setProgress(0, 0);
    ui_.status(QStringLiteral("Ready"));
    ui_.title(ApplicationTitle());
    return StoreOutcome::Done;
}

bool CatalogueStore::readRows(std::vector<StoredRow>& rows)
{
    if (server_) {
        try {
            server_->connect();
            // A writer that was refused, or that let the lock go after a refused save, takes
            // it when it loads again and nobody holds it.
            if (wantsToWrite_ && !server_->holdsLock() && lockServer())
                refusalShown_ = false;
            rows = server_->readRows();
            return true;
        } catch (const std::exception& error) {
            ShowDatabaseError(ui_, error);
            return false;
        }
    }
    if (ExecSql(query_, QStringLiteral("SELECT * FROM QLData ORDER BY FileID"), QStringLiteral("SELECT"), {}, ui_)
        == -1)
        return false;
    try {
        DatabaseFiles::checkStructure(connection_);
        rows = ReadStoredRows(query_.statement(), query_.atEnd());
    } catch (const std::exception& error) {
        query_.close();
        ShowDatabaseError(ui_, error);
        return false;
    }
    query_.close();
    return true;
}

StoreOutcome CatalogueStore::failLoad(const std::exception* error)
{
    ui_.hideProgress();
    ui_.setProgress(0, 0);
    ui_.title(ApplicationTitle());
    if (error)
        ShowDatabaseError(ui_, *error);  // ExecSql has shown its own
    return StoreOutcome::Failed;
}

StoreOutcome CatalogueStore::SaveAllRecords(bool showProgress)
{
    if (!mayOverwrite())
        return refuseOverwrite();
    BusyScope busy(ui_);
    ui_.status(QStringLiteral("Backuping Record Information..."));
    ui_.setProgress(0, 0);
    try {
        const std::vector<StoredRow> rows = StoredRowsOf(catalogue_);
        if (showProgress)
            ui_.progress(QStringLiteral("Backuping Record Information..."));
        const ProgressReport report(ui_, QStringLiteral("Backuping Record Information"),
                                    ProgressReport::Status | (showProgress ? ProgressReport::Dialog : 0));
        writeRows(rows, report);
    } catch (const StaleCatalogue& error) {
        // What is stored is no longer what was loaded: never saved over, and the lock goes,
        // so that the others may write until this program loads again.
        whole_ = false;
        stale_ = true;
        server_->unlock();
        ShowDatabaseError(ui_, error);
        ui_.hideProgress();
        return StoreOutcome::Failed;
    } catch (const std::exception& error) {
        ShowDatabaseError(ui_, error);
        ui_.hideProgress();
        return StoreOutcome::Failed;
    }
    whole_ = true;  // what is stored is what is in memory
    ui_.hideProgress();
    ui_.setProgress(1, 1);
    ui_.status(QStringLiteral("Ready"));
    ui_.setProgress(0, 0);
    return StoreOutcome::Done;
}

void CatalogueStore::writeRows(const std::vector<StoredRow>& rows, const ProgressReport& report)
{
    const auto count = static_cast<int>(rows.size());
    if (server_) {
        server_->connect();
        server_->writeRows(rows);  // sent at once: there is nothing to follow row by row
        ui_.setProgress(count, count);
        return;
    }
    query_.close();
    query_.ensureOpen();
    SqlTransaction transaction(connection_);
    SqlStatement(connection_, QStringLiteral("DELETE FROM QLData")).execute();
    InsertStoredRows(connection_, rows, [&](size_t i) {
        if (!rows[i].category)
            report.item(rows[i].filePath);
        ui_.setProgress(static_cast<int>(i) + 1, count);
    });
    transaction.commit();
}

StoreOutcome CatalogueStore::BackupDatabase()
{
    BusyScope busy(ui_);
    ui_.status(QStringLiteral("Backuping Database..."));
    try {
        if (server_) {
            server_->connect();
            server_->writeBackup();
            return StoreOutcome::Done;
        }
        query_.close();
        query_.ensureOpen();
        DatabaseFiles::writeBackupCopy(connection_, paths_);
        return StoreOutcome::Done;
    } catch (const std::exception& error) {
        ShowDatabaseError(ui_, error);
        return StoreOutcome::Failed;
    }
}

StoreOutcome CatalogueStore::ExportToDatabase(ExportMode mode, bool showProgress)
{
    if (!server_ && !QFileInfo::exists(paths_.databaseFile())) {
        ui_.showMessage(Msg::DatabaseMissing);
        return StoreOutcome::Failed;
    }
    if (!mayOverwrite())
        return refuseOverwrite();
    bool afresh = false;
    if (replaced_ && !server_) {
        const StoreOutcome fresh = startAfreshIfDamaged(afresh);
        if (fresh != StoreOutcome::Done)
            return fresh;
    }
    Answer answer = Answer::Ok;
    if (mode == ExportMode::Interactive) {
        answer = ui_.showMessage(Msg::AskBackupBeforeOverwrite);
        if (answer == Answer::Cancel)
            return StoreOutcome::Declined;
    }
    // A fresh file holds nothing worth a backup copy: the copies of the good one stay.
    if (!afresh && (answer == Answer::Yes || mode == ExportMode::Silent)) {
        // Never overwrite the catalogue when the copy that should protect it failed.
        if (BackupDatabase() != StoreOutcome::Done)
            return StoreOutcome::Failed;
        if (mode == ExportMode::Interactive)
            ui_.showMessage(Msg::DatabaseBackedUp);
    }
    const auto raised = busy_.raise();
    if (SaveAllRecords(showProgress) != StoreOutcome::Done) {
        ui_.showMessage(Msg::DatabaseError);
        return StoreOutcome::Failed;
    }
    return StoreOutcome::Done;
}

StoreOutcome CatalogueStore::ImportFromDatabase()
{
    if (!server_ && !QFileInfo::exists(paths_.databaseFile())) {
        ui_.showMessage(Msg::DatabaseMissing);
        return StoreOutcome::Failed;
    }
    const auto raised = busy_.raise();
    const PeriodicBackup::Paused paused(backup_);
    return LoadRecords();
}

StoreOutcome CatalogueStore::RestoreDatabase()
{
    const PeriodicBackup::Paused paused(backup_);
    if (server_)
        return restoreFromServer();
    if (const auto refused = refuseRestore(QFileInfo::exists(paths_.databaseBackupFile())))
        return *refused;
    DatabaseFiles::RestoreSource source;
    try {
        source = DatabaseFiles::findRestoreSource(paths_);
    } catch (const std::exception& error) {
        ShowDatabaseError(ui_, error);
        return StoreOutcome::Failed;
    }
    // An older generation is never put back unasked: it may hold far less.
    if (!source.newestFault.isEmpty()
        && !confirmOlderCopy(paths_.databaseBackupFile(), source.newestFault, source.file, source.saved,
                             source.records))
        return StoreOutcome::Declined;

    BusyScope busy(ui_);
    ui_.status(QStringLiteral("Restoring Database..."));
    query_.close();
    connection_.close();
    try {
        DatabaseFiles::restoreBackupCopy(paths_, source);
    } catch (const std::exception& error) {
        ShowDatabaseError(ui_, error);
        return StoreOutcome::Failed;
    }
    const auto raised = busy_.raise();
    if (LoadRecords() != StoreOutcome::Done) {
        // The catalogue that was there comes back; the restored copy did not load.
        connection_.close();
        try {
            DatabaseFiles::putReplacedBack(paths_);
        } catch (const std::exception& error) {
            ui_.reason(DatabaseFiles::describe(error));
        }
        ui_.showMessage(Msg::DatabaseError);
        return StoreOutcome::Failed;
    }
    return StoreOutcome::Done;
}

std::optional<StoreOutcome> CatalogueStore::refuseRestore(bool backupExists)
{
    if (!backupExists) {
        ui_.showMessage(Msg::BackupFileMissing);
        return StoreOutcome::Failed;
    }
    if (readOnly_)
        return refuseOverwrite();
    if (ui_.showMessage(Msg::ConfirmRestoreDatabase) != Answer::Yes)
        return StoreOutcome::Declined;
    return std::nullopt;
}

bool CatalogueStore::confirmOlderCopy(const QString& newest, const QString& fault, const QString& older,
                                      const QDateTime& saved, int records)
{
    return ui_.confirm(QStringLiteral("The newest backup copy %1 cannot be used: %2.\nRestore the older copy %3, "
                                      "saved %4 with %5 records, instead?")
                           .arg(newest, fault, older, QLocale().toString(saved, QLocale::ShortFormat))
                           .arg(records));
}

StoreOutcome CatalogueStore::restoreFromServer()
{
    std::vector<ServerCatalogue::Generation> generations;
    try {
        server_->connect();
        generations = server_->backups();
    } catch (const std::exception& error) {
        ShowDatabaseError(ui_, error);
        return StoreOutcome::Failed;
    }
    if (const auto refused = refuseRestore(!generations.empty()))
        return *refused;
    const auto good = std::find_if(generations.begin(), generations.end(),
                                   [](const ServerCatalogue::Generation& g) { return g.fault.isEmpty(); });
    if (good == generations.end()) {
        ShowDatabaseError(ui_, DatabaseFileError(generations.front().fault.toStdString()));
        return StoreOutcome::Failed;
    }
    const auto nameOf = [this](int generation) {
        return QStringLiteral("(generation %1 on %2)").arg(generation).arg(server_->address());
    };
    if (good != generations.begin()
        && !confirmOlderCopy(nameOf(generations.front().number), generations.front().fault, nameOf(good->number),
                             good->saved, good->records))
        return StoreOutcome::Declined;

    BusyScope busy(ui_);
    ui_.status(QStringLiteral("Restoring Database..."));
    try {
        server_->restore(good->number);
    } catch (const std::exception& error) {
        ShowDatabaseError(ui_, error);
        return StoreOutcome::Failed;
    }
    const auto raised = busy_.raise();
    if (LoadRecords() == StoreOutcome::Done)
        return StoreOutcome::Done;
    try {
        server_->putReplacedBack();  // the catalogue that was there comes back
    } catch (const std::exception& error) {
        ui_.reason(DatabaseFiles::describe(error));
    }
    ui_.showMessage(Msg::DatabaseError);
    return StoreOutcome::Failed;
}

StoreOutcome CatalogueStore::ExportToFile(const QString& file)
{
    // A catalogue refused as stale is whole: it may be kept in a file of its own.
    if (!whole_ && !stale_) {
        ui_.showMessage(Msg::CatalogueNotSaved);
        return StoreOutcome::Refused;
    }
    try {
        DatabaseFiles::writeNewCatalogue(file, StoredRowsOf(catalogue_));
        return StoreOutcome::Done;
    } catch (const std::exception& error) {
        ShowDatabaseError(ui_, error);
        return StoreOutcome::Failed;
    }
}

void CatalogueStore::markReplaced()
{
    whole_ = true;
    replaced_ = true;
}

StoreOutcome CatalogueStore::startAfreshIfDamaged(bool& afresh)
{
    // A catalogue that replaces a stored file that cannot be used goes into a fresh file;
    // the damaged one is kept aside, and the good backups stay as they are.
    try {
        DatabaseFiles::checkFile(paths_.databaseFile());
        return StoreOutcome::Done;
    } catch (const std::exception&) {
    }
    try {
        query_.close();
        connection_.close();
        const QString aside = DatabaseFiles::setAside(paths_.databaseFile(), QStringLiteral(".damaged"));
        CatalogueSchema::createFiles(paths_);
        afresh = true;
        ui_.status(QStringLiteral("The damaged catalogue file was kept as %1.").arg(aside));
        return StoreOutcome::Done;
    } catch (const std::exception& error) {
        ShowDatabaseError(ui_, error);
        return StoreOutcome::Failed;
    }
}

void CatalogueStore::backupTick()
{
    // A timer's tick has no caller to hand a failure to: the export has shown its
    // messages, and anything unforeseen is reported here.
    try {
        static_cast<void>(ExportToDatabase(ExportMode::Silent, false));
    } catch (...) {
        ui_.showMessage(Msg::UnknownException);
    }
}

void CatalogueStore::closeForExit()
{
    if (server_)
        server_->close();  // lets the writer's lock go
    query_.close();
    if (connection_.isOpen()) {
        try {
            connection_.exec(QStringLiteral("PRAGMA optimize"));
        } catch (const std::exception&) {
            // Optimizing is a courtesy; the data is already saved.
        }
    }
    connection_.close();
}
