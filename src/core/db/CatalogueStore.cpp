#include "CatalogueStore.h"

#include "CatalogueSchema.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "core/AppPaths.h"
#include "core/BusyFlag.h"
#include "core/Catalogue.h"
#include "core/ProgressReport.h"
#include "core/Ui.h"
#include "core/settings/PeriodicBackup.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {

// A table that cannot be read into the tree; the load reports it as a database error.
struct BadTable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

CatalogueStore::CatalogueStore(Catalogue& catalogue, Ui& ui, const AppPaths& paths, BusyFlag& catalogueBusy,
                               PeriodicBackup& backup, PdfInfoRefresher refreshPdfInfo)
    : catalogue_(catalogue), ui_(ui), paths_(paths), busy_(catalogueBusy), backup_(backup),
      refreshPdfInfo_(std::move(refreshPdfInfo)), query_(connection_, paths)
{
}

StoreOutcome CatalogueStore::ConnectCatalogue()
{
    try {
        if (paths_.isFirstRun())
            CatalogueSchema::createFiles(paths_);
    } catch (const std::exception&) {
        ui_.showMessage(Msg::DatabaseError);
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

StoreOutcome CatalogueStore::LoadRecords()
{
    BusyScope busy(ui_);
    ui_.status(QStringLiteral("Clearing PDF Records..."));
    ui_.setProgress(0, 0);
    catalogue_.clear();
    ui_.status(QStringLiteral("Orginizing PDF Records..."));
    if (ExecSql(query_, QStringLiteral("SELECT * FROM QLData ORDER BY FileID"), QStringLiteral("SELECT"), {}, ui_)
        == -1)
        return StoreOutcome::Failed;

    struct Stored {
        long long fileId, parentId, rank;
        bool category, commentAsHint;
        QString displayName, filePath, refFile, comment, hint, pwd;
    };
    std::vector<Stored> rows;
    try {
        SqlStatement& s = query_.statement();
        const int cFileId = s.columnIndex(QStringLiteral("FileID")),
                  cFlag = s.columnIndex(QStringLiteral("CatelogFlg")),
                  cHint = s.columnIndex(QStringLiteral("CommentAsHint")),
                  cParent = s.columnIndex(QStringLiteral("ParentID")),
                  cName = s.columnIndex(QStringLiteral("DisplayName")),
                  cPath = s.columnIndex(QStringLiteral("FilePath")), cRef = s.columnIndex(QStringLiteral("RefFile")),
                  cComment = s.columnIndex(QStringLiteral("Comment")), cRank = s.columnIndex(QStringLiteral("Rank")),
                  cHintText = s.columnIndex(QStringLiteral("Hint")), cPwd = s.columnIndex(QStringLiteral("Pwd"));
        for (; !query_.atEnd(); query_.next())
            rows.push_back({s.integer(cFileId), s.integer(cParent), s.integer(cRank), s.integer(cFlag) != 0,
                            s.integer(cHint) != 0, s.text(cName), s.text(cPath), s.text(cRef), s.text(cComment),
                            s.text(cHintText), s.text(cPwd)});
    } catch (const std::exception&) {
        query_.close();
        ui_.showMessage(Msg::DatabaseError);
        return StoreOutcome::Failed;
    }
    query_.close();

    const auto n = static_cast<long long>(rows.size());
    // position[FileID - 1]: where that row's node went in the tree.
    std::vector<int> position(rows.size(), -1);
    int records = 0;
    ui_.progress(QStringLiteral("Loading Data, Please Wait..."));
    const ProgressReport report(ui_, QStringLiteral("Loading Record Information"));
    try {
        catalogue_.beginBulkChange();
        const auto endBulk = qScopeGuard([this] { catalogue_.endBulkChange(); });
        for (long long i = 0; i < n; ++i) {
            const Stored& r = rows[static_cast<size_t>(i)];
            if (r.fileId < 1 || r.fileId > n || r.parentId < 0 || r.parentId > n)
                throw BadTable("FileID or ParentID out of range");
            int parent = Catalogue::TopLevel;
            if (r.parentId >= 1) {
                parent = position[static_cast<size_t>(r.parentId - 1)];
                if (parent < 0)
                    throw BadTable("parent not loaded before its child");
            }
            NodeData data;
            data.IsCategory = r.category;
            data.Rank = static_cast<int>(r.rank);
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
            const int index = catalogue_.appendNode(parent, data, row);
            if (index != catalogue_.size() - 1)  // placed inside the tree: later nodes moved down
                for (int& p : position)
                    p += p >= index ? 1 : 0;
            position[static_cast<size_t>(r.fileId - 1)] = index;
            records += r.category ? 0 : 1;

            ui_.setProgress(static_cast<int>(i + 1), static_cast<int>(n));
            if (!r.filePath.trimmed().isEmpty())
                report.item(r.filePath);
            ui_.splashCounter(records);
        }
    } catch (const std::exception&) {
        ui_.hideProgress();
        ui_.showMessage(Msg::DatabaseError);
        return StoreOutcome::Failed;
    }

    if (refreshPdfInfo_)
        refreshPdfInfo_(catalogue_, ui_);
    ui_.hideProgress();
    connection_.close();
    ui_.setProgress(1, 1);
    ui_.setProgress(0, 0);
    ui_.status(QStringLiteral("Ready"));
    ui_.title(ApplicationTitle());
    return StoreOutcome::Done;
}

StoreOutcome CatalogueStore::SaveAllRecords(bool showProgress)
{
    BusyScope busy(ui_);
    ui_.status(QStringLiteral("Backuping Record Information..."));
    ui_.setProgress(0, 0);
    try {
        query_.close();
        query_.ensureOpen();
        SqlTransaction transaction(connection_);
        SqlStatement(connection_, QStringLiteral("DELETE FROM QLData")).execute();
        if (showProgress)
            ui_.progress(QStringLiteral("Backuping Record Information..."));
        const ProgressReport report(ui_, QStringLiteral("Backuping Record Information"),
                                    ProgressReport::Status | (showProgress ? ProgressReport::Dialog : 0));
        SqlStatement insert(
            connection_,
            QStringLiteral("INSERT INTO QLData VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"));
        const int count = catalogue_.size();
        for (int k = 0; k < count; ++k) {
            const NodeData& data = catalogue_.data(k);
            const RecordRow& row = catalogue_.row(k);
            const int parent = catalogue_.parentOf(k);
            const bool category = data.IsCategory;
            insert.bindAll({k + 1, category, data.CommentAsHint, catalogue_.level(k), parent < 0 ? 0 : parent + 1,
                            row[RecordColumn::DisplayName], category ? QString() : row[RecordColumn::FilePath],
                            category ? QString() : row[RecordColumn::RefFile], row[RecordColumn::Comment],
                            RankOfText(row[RecordColumn::Importance]), row[RecordColumn::Hint],
                            category ? data.Pwd : QStringLiteral(" ")});
            insert.execute();
            insert.reset();
            if (!category)
                report.item(row[RecordColumn::FilePath]);
            ui_.setProgress(k + 1, count);
        }
        transaction.commit();
    } catch (const std::exception&) {
        ui_.showMessage(Msg::DatabaseError);
        ui_.hideProgress();
        return StoreOutcome::Failed;
    }
    ui_.hideProgress();
    ui_.setProgress(1, 1);
    ui_.status(QStringLiteral("Ready"));
    ui_.setProgress(0, 0);
    return StoreOutcome::Done;
}

StoreOutcome CatalogueStore::BackupDatabase()
{
    BusyScope busy(ui_);
    ui_.status(QStringLiteral("Backuping Database..."));
    try {
        query_.close();
        query_.ensureOpen();
        connection_.copyTo(paths_.databaseBackupFile());
        return StoreOutcome::Done;
    } catch (const std::exception&) {
        return StoreOutcome::Failed;
    }
}

StoreOutcome CatalogueStore::ExportToDatabase(ExportMode mode, bool showProgress)
{
    if (!QFileInfo::exists(paths_.databaseFile())) {
        ui_.showMessage(Msg::DatabaseMissing);
        return StoreOutcome::Failed;
    }
    Answer answer = Answer::Ok;
    if (mode == ExportMode::Interactive) {
        answer = ui_.showMessage(Msg::AskBackupBeforeOverwrite);
        if (answer == Answer::Cancel)
            return StoreOutcome::Declined;
    }
    if (answer == Answer::Yes || mode == ExportMode::Silent) {
        // Never overwrite the catalogue when the copy that should protect it failed.
        if (BackupDatabase() != StoreOutcome::Done) {
            ui_.showMessage(Msg::DatabaseError);
            return StoreOutcome::Failed;
        }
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
    if (!QFileInfo::exists(paths_.databaseFile())) {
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
    if (!QFileInfo::exists(paths_.databaseBackupFile())) {
        ui_.showMessage(Msg::BackupFileMissing);
        return StoreOutcome::Failed;
    }
    if (ui_.showMessage(Msg::ConfirmRestoreDatabase) != Answer::Yes)
        return StoreOutcome::Declined;

    BusyScope busy(ui_);
    ui_.status(QStringLiteral("Restoring Database..."));
    query_.close();
    connection_.close();
    try {
        SqlConnection backupCopy;
        backupCopy.open(paths_.databaseBackupFile());
        backupCopy.copyTo(paths_.databaseFile());
    } catch (const std::exception&) {
        ui_.showMessage(Msg::DatabaseError);
        return StoreOutcome::Failed;
    }
    const auto raised = busy_.raise();
    if (LoadRecords() != StoreOutcome::Done) {
        ui_.showMessage(Msg::DatabaseError);
        return StoreOutcome::Failed;
    }
    return StoreOutcome::Done;
}

void CatalogueStore::backupTick()
{
    ExportToDatabase(ExportMode::Silent, false);
}

void CatalogueStore::closeForExit()
{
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
