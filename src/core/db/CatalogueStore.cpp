#include "CatalogueStore.h"

#include "CatalogueSchema.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "core/AppPaths.h"
#include "core/BuildConfig.h"
#include "core/Catalogue.h"
#include "core/MessageCatalogue.h"
#include "core/Ui.h"
#include "core/settings/PeriodicBackup.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {

QString appTitle()
{
    return QString::fromLatin1(BuildConfig::applicationTitle);
}

// A table that cannot be read into the tree; the load reports it as a database error.
struct BadTable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

CatalogueStore::CatalogueStore(Catalogue& catalogue, Ui& ui, const AppPaths& paths, bool& catalogueBusy,
                               PeriodicBackup& backup)
    : catalogue_(catalogue), ui_(ui), paths_(paths), busy_(catalogueBusy), backup_(backup), query_(connection_, paths)
{
}

bool CatalogueStore::ConnectCatalogue()
{
    try {
        if (paths_.isFirstRun())
            CatalogueSchema::createFiles(paths_);
    } catch (const std::exception&) {
        ui_.showMessage(0);
        return false;
    }
    return OpenDialogConnection(query_, paths_, ui_);
}

int CatalogueStore::LoadRecords()
{
    BusyScope busy(ui_);
    ui_.status(QStringLiteral("Clearing PDF Records..."));
    ui_.setProgress(0, 0);
    catalogue_.clear();
    ui_.status(QStringLiteral("Orginizing PDF Records..."));
    if (ExecSql(query_, QStringLiteral("SELECT * FROM QLData ORDER BY FileID"), QStringLiteral("SELECT"), {}, ui_) == -1)
        return -1;

    struct Stored {
        long long fileId, parentId, rank;
        bool category, commentAsHint;
        QString displayName, filePath, refFile, comment, hint, pwd;
    };
    std::vector<Stored> rows;
    try {
        SqlStatement& s = query_.statement();
        const int cFileId = s.columnIndex(QStringLiteral("FileID")), cFlag = s.columnIndex(QStringLiteral("CatelogFlg")),
                  cHint = s.columnIndex(QStringLiteral("CommentAsHint")), cParent = s.columnIndex(QStringLiteral("ParentID")),
                  cName = s.columnIndex(QStringLiteral("DisplayName")), cPath = s.columnIndex(QStringLiteral("FilePath")),
                  cRef = s.columnIndex(QStringLiteral("RefFile")), cComment = s.columnIndex(QStringLiteral("Comment")),
                  cRank = s.columnIndex(QStringLiteral("Rank")), cHintText = s.columnIndex(QStringLiteral("Hint")),
                  cPwd = s.columnIndex(QStringLiteral("Pwd"));
        for (; !query_.atEnd(); query_.next())
            rows.push_back({s.integer(cFileId), s.integer(cParent), s.integer(cRank), s.integer(cFlag) != 0,
                            s.integer(cHint) != 0, s.text(cName), s.text(cPath), s.text(cRef), s.text(cComment),
                            s.text(cHintText), s.text(cPwd)});
    } catch (const std::exception&) {
        query_.close();
        ui_.showMessage(0);
        return -1;
    }
    query_.close();

    const auto n = static_cast<long long>(rows.size());
    // position[FileID - 1]: where that row's node went in the tree.
    std::vector<int> position(rows.size(), -1);
    int records = 0;
    ui_.progress(QStringLiteral("Loading Data, Please Wait..."));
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
            if (!r.filePath.trimmed().isEmpty()) {
                ui_.status(QStringLiteral("Loading Record Information (%1)...").arg(r.filePath));
                ui_.title(QStringLiteral("Loading Record Information (%1)...").arg(r.filePath));
                ui_.progress(QStringLiteral("Loading Record Information:\n\n") + r.filePath);
            }
            ui_.splashCounter(records);
        }
    } catch (const std::exception&) {
        ui_.hideProgress();
        ui_.showMessage(0);
        return -1;
    }

    if (refreshPdfInfo_)
        refreshPdfInfo_();
    ui_.hideProgress();
    connection_.close();
    ui_.setProgress(1, 1);
    ui_.setProgress(0, 0);
    ui_.status(QStringLiteral("Ready"));
    ui_.title(appTitle());
    return 0;
}

int CatalogueStore::SaveAllRecords(bool showProgress)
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
        SqlStatement insert(connection_, QStringLiteral("INSERT INTO QLData VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"));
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
            if (!category) {
                const QString& path = row[RecordColumn::FilePath];
                if (showProgress)
                    ui_.progress(QStringLiteral("Backuping Record Information:\n\n") + path);
                ui_.status(QStringLiteral("Backuping Record Information (%1)...").arg(path));
            }
            ui_.setProgress(k + 1, count);
        }
        transaction.commit();
    } catch (const std::exception&) {
        ui_.showMessage(0);
        ui_.hideProgress();
        return -1;
    }
    ui_.hideProgress();
    ui_.setProgress(1, 1);
    ui_.status(QStringLiteral("Ready"));
    ui_.setProgress(0, 0);
    return 0;
}

bool CatalogueStore::BackupDatabase()
{
    BusyScope busy(ui_);
    ui_.status(QStringLiteral("Backuping Database..."));
    try {
        query_.close();
        query_.ensureOpen();
        connection_.copyTo(paths_.databaseBackupFile());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int CatalogueStore::ExportToDatabase(ExportMode mode, bool showProgress)
{
    if (!QFileInfo::exists(paths_.databaseFile())) {
        ui_.showMessage(1);
        return 0;
    }
    int answer = 0;
    if (mode == ExportMode::Interactive) {
        answer = ui_.showMessage(3);
        if (answer == AnswerCancel)
            return 1;
    }
    if (answer == AnswerYes || mode == ExportMode::Silent) {
        // Never overwrite the catalogue when the copy that should protect it failed.
        if (!BackupDatabase()) {
            ui_.showMessage(0);
            return 0;
        }
        if (mode == ExportMode::Interactive)
            ui_.showMessage(4);
    }
    busy_ = true;
    const int saved = SaveAllRecords(showProgress);
    busy_ = false;
    if (saved != 0) {
        ui_.showMessage(0);
        return 0;
    }
    return 1;
}

bool CatalogueStore::ImportFromDatabase()
{
    if (!QFileInfo::exists(paths_.databaseFile())) {
        ui_.showMessage(1);
        return false;
    }
    busy_ = true;
    backup_.pause();
    const int loaded = LoadRecords();
    backup_.resume();
    busy_ = false;
    return loaded == 0;
}

bool CatalogueStore::RestoreDatabase()
{
    backup_.pause();
    const auto resume = qScopeGuard([this] { backup_.resume(); });
    if (!QFileInfo::exists(paths_.databaseBackupFile())) {
        ui_.showMessage(8);
        return false;
    }
    if (ui_.showMessage(16) != AnswerYes)
        return false;

    BusyScope busy(ui_);
    ui_.status(QStringLiteral("Restoring Database..."));
    query_.close();
    connection_.close();
    try {
        SqlConnection backupCopy;
        backupCopy.open(paths_.databaseBackupFile());
        backupCopy.copyTo(paths_.databaseFile());
    } catch (const std::exception&) {
        ui_.showMessage(0);
        return false;
    }
    busy_ = true;
    const int loaded = LoadRecords();
    busy_ = false;
    if (loaded != 0) {
        ui_.showMessage(0);
        return false;
    }
    return true;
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
