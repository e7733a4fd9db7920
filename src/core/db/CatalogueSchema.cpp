#include "CatalogueSchema.h"

#include "DatabaseFiles.h"
#include "SqlConnection.h"
#include "SqlError.h"
#include "SqlStatement.h"
#include "SqlTransaction.h"
#include "core/AppPaths.h"

#include <QFile>

#include <sqlite3.h>

#include <functional>
#include <vector>

namespace CatalogueSchema {

namespace {

using Upgrade = std::function<void(SqlConnection&)>;

// upgrades[v] brings a schema from version v to v + 1.
const std::vector<Upgrade>& catalogueUpgrades()
{
    static const std::vector<Upgrade> upgrades = {
        [](SqlConnection& db) {
            db.exec(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS main.QLData ("
                " FileID INTEGER PRIMARY KEY, CatelogFlg INTEGER NOT NULL, CommentAsHint INTEGER NOT NULL,"
                " Level INTEGER NOT NULL, ParentID INTEGER NOT NULL, DisplayName TEXT, FilePath TEXT,"
                " RefFile TEXT, Comment TEXT, Rank INTEGER, Hint TEXT, Pwd TEXT);"
                "CREATE TABLE IF NOT EXISTS main.PDFIdx_M ("
                " IndexNm TEXT NOT NULL, FileCnt INTEGER, Reserved INTEGER, Created TEXT, LastBuilt TEXT);"
                "CREATE TABLE IF NOT EXISTS main.PDFIdx_D ("
                " IndexNm TEXT NOT NULL, ItemType TEXT, ItemNm TEXT, ItemID INTEGER, FileCnt INTEGER);"
                "CREATE INDEX IF NOT EXISTS main.PDFIdx_M_Name ON PDFIdx_M (IndexNm);"
                "CREATE INDEX IF NOT EXISTS main.PDFIdx_D_Name ON PDFIdx_D (IndexNm, ItemNm);"));
        },
    };
    return upgrades;
}

const std::vector<Upgrade>& fulltextUpgrades()
{
    static const std::vector<Upgrade> upgrades = {
        [](SqlConnection& db) {
            db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS fulltext.PDFIdx_S ("
                                   " IndexNm TEXT NOT NULL, FileNm TEXT, PageContent TEXT, PageIdx INTEGER);"
                                   "CREATE INDEX IF NOT EXISTS fulltext.PDFIdx_S_File ON PDFIdx_S (IndexNm, FileNm);"));
        },
        // Keyword search through a trigram index (case folded for every letter; without
        // positions, since it only picks the pages worth reading) kept in step with the
        // pages by triggers, and what each file was like when its text was
        // taken, so that a build reads again only the files that changed. The text index
        // follows PDFIdx_S's rowids: after a VACUUM it has to be rebuilt.
        [](SqlConnection& db) {
            db.exec(QStringLiteral(
                "DROP INDEX IF EXISTS fulltext.PDFIdx_S_File;"
                "CREATE INDEX fulltext.PDFIdx_S_Page ON PDFIdx_S (IndexNm, FileNm, PageIdx);"
                "CREATE VIRTUAL TABLE fulltext.PDFIdx_S_Text USING fts5(PageContent, content='PDFIdx_S',"
                " content_rowid='rowid', tokenize='trigram case_sensitive 0', detail=none);"
                "CREATE TRIGGER fulltext.PDFIdx_S_Added AFTER INSERT ON PDFIdx_S BEGIN"
                " INSERT INTO PDFIdx_S_Text (rowid, PageContent) VALUES (new.rowid, new.PageContent); END;"
                "CREATE TRIGGER fulltext.PDFIdx_S_Removed AFTER DELETE ON PDFIdx_S BEGIN"
                " INSERT INTO PDFIdx_S_Text (PDFIdx_S_Text, rowid, PageContent)"
                " VALUES ('delete', old.rowid, old.PageContent); END;"
                "CREATE TRIGGER fulltext.PDFIdx_S_Changed AFTER UPDATE ON PDFIdx_S BEGIN"
                " INSERT INTO PDFIdx_S_Text (PDFIdx_S_Text, rowid, PageContent)"
                " VALUES ('delete', old.rowid, old.PageContent);"
                " INSERT INTO PDFIdx_S_Text (rowid, PageContent) VALUES (new.rowid, new.PageContent); END;"
                "INSERT INTO fulltext.PDFIdx_S_Text (PDFIdx_S_Text) VALUES ('rebuild');"
                "CREATE TABLE fulltext.PDFIdx_F (IndexNm TEXT NOT NULL, FileNm TEXT NOT NULL,"
                " FileSize INTEGER, Modified INTEGER, PRIMARY KEY (IndexNm, FileNm));"));
        },
        // The trigram index holds the pages folded as searches fold (quillery_fold): full
        // case folding and compatibility forms, which the index's own folding lacks. It
        // keeps no text of its own. Every file is read again at its index's next build, so
        // that words broken at line ends are found too.
        [](SqlConnection& db) {
            db.exec(QStringLiteral(
                "DROP TRIGGER fulltext.PDFIdx_S_Added;"
                "DROP TRIGGER fulltext.PDFIdx_S_Removed;"
                "DROP TRIGGER fulltext.PDFIdx_S_Changed;"
                "DROP TABLE fulltext.PDFIdx_S_Text;"
                "CREATE VIRTUAL TABLE fulltext.PDFIdx_S_Text USING fts5(PageContent, content='',"
                " tokenize='trigram case_sensitive 1', detail=none);"
                "CREATE TRIGGER fulltext.PDFIdx_S_Added AFTER INSERT ON PDFIdx_S BEGIN"
                " INSERT INTO PDFIdx_S_Text (rowid, PageContent) VALUES (new.rowid, quillery_fold(new.PageContent));"
                " END;"
                "CREATE TRIGGER fulltext.PDFIdx_S_Removed AFTER DELETE ON PDFIdx_S BEGIN"
                " INSERT INTO PDFIdx_S_Text (PDFIdx_S_Text, rowid, PageContent)"
                " VALUES ('delete', old.rowid, quillery_fold(old.PageContent)); END;"
                "CREATE TRIGGER fulltext.PDFIdx_S_Changed AFTER UPDATE ON PDFIdx_S BEGIN"
                " INSERT INTO PDFIdx_S_Text (PDFIdx_S_Text, rowid, PageContent)"
                " VALUES ('delete', old.rowid, quillery_fold(old.PageContent));"
                " INSERT INTO PDFIdx_S_Text (rowid, PageContent) VALUES (new.rowid, quillery_fold(new.PageContent));"
                " END;"
                "INSERT INTO fulltext.PDFIdx_S_Text (rowid, PageContent)"
                " SELECT rowid, quillery_fold(PageContent) FROM fulltext.PDFIdx_S;"
                "DELETE FROM fulltext.PDFIdx_F;"));
        },
        // What the last build made of each file: its outcome (indexed, no text, password,
        // failed), the pages read (NULL: not known, for files read before), which of them
        // by OCR ("|3|7|"), and why it failed. A file left out keeps its row with no stamp,
        // so the next build reads it again. The languages an index reads scanned pages in,
        // when it reads them at all.
        [](SqlConnection& db) {
            db.exec(QStringLiteral(
                "ALTER TABLE fulltext.PDFIdx_F ADD COLUMN Outcome TEXT NOT NULL DEFAULT 'indexed';"
                "ALTER TABLE fulltext.PDFIdx_F ADD COLUMN Pages INTEGER;"
                "ALTER TABLE fulltext.PDFIdx_F ADD COLUMN OcrPages INTEGER NOT NULL DEFAULT 0;"
                "ALTER TABLE fulltext.PDFIdx_F ADD COLUMN Reason TEXT;"
                "ALTER TABLE fulltext.PDFIdx_F ADD COLUMN OcrPageList TEXT;"
                "UPDATE fulltext.PDFIdx_F SET Outcome = 'no text' WHERE NOT EXISTS (SELECT 1 FROM fulltext.PDFIdx_S s"
                " WHERE s.IndexNm = PDFIdx_F.IndexNm AND s.FileNm = PDFIdx_F.FileNm);"
                "CREATE TABLE fulltext.PDFIdx_Ocr (IndexNm TEXT PRIMARY KEY, Languages TEXT NOT NULL);"));
        },
    };
    return upgrades;
}

// Brings a schema up to date; the version it had.
size_t upgrade(SqlConnection& db, const QString& schema, const std::vector<Upgrade>& upgrades)
{
    const QString versionPragma = QStringLiteral("PRAGMA %1.user_version").arg(schema);
    const auto current = static_cast<size_t>(db.scalar(versionPragma));
    if (current >= upgrades.size())
        return current;
    SqlTransaction transaction(db);
    for (size_t v = current; v < upgrades.size(); ++v)
        upgrades[v](db);
    db.exec(QStringLiteral("%1 = %2").arg(versionPragma).arg(upgrades.size()));
    transaction.commit();
    return current;
}

// The page-text version whose keyword index was folded as searches fold now.
constexpr size_t kFoldedSince = 3;

// Attaches the page-text file, brought up to date: Refolded when its keyword index was
// made again, else Kept. Throws when it cannot be used.
PageText attachPageText(SqlConnection& connection, const QString& file)
{
    {
        SqlConnection fulltext;
        fulltext.open(file, true);
        fulltext.scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    }
    connection.attach(file, QStringLiteral("fulltext"));
    try {
        const size_t was = upgrade(connection, QStringLiteral("fulltext"), fulltextUpgrades());
        return was > 0 && was < kFoldedSince ? PageText::Refolded : PageText::Kept;
    } catch (...) {
        connection.exec(QStringLiteral("DETACH DATABASE fulltext"));
        throw;
    }
}

// Left beside a page-text file found damaged while in use.
QString damageMarkOf(const QString& pageText)
{
    return pageText + QStringLiteral(".damaged-mark");
}

// Whether a page-text file is damaged, looked at afresh: a mark left by a check that met
// a passing fault must not cost the person their indexes.
bool stillDamaged(const QString& file)
{
    try {
        SqlConnection fulltext;
        fulltext.open(file);
        SqlStatement check(fulltext, QStringLiteral("PRAGMA quick_check(1)"));
        return !(check.step() && check.text(0) == QLatin1String("ok"));
    } catch (const SqlError& error) {
        const int code = error.code() & 0xff;
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    }
}

}  // namespace

QString damagedPageText(SqlConnection& connection)
{
    SqlStatement check(connection, QStringLiteral("PRAGMA fulltext.quick_check(1)"));
    if (check.step() && check.text(0) == QLatin1String("ok"))
        return {};
    SqlStatement files(connection, QStringLiteral("SELECT file FROM pragma_database_list WHERE name = 'fulltext'"));
    QString file = files.step() ? files.text(0) : QString();
    if (!file.isEmpty()) {
        QFile mark(damageMarkOf(file));
        if (!mark.open(QIODevice::WriteOnly))
            return {};
    }
    return file;
}

void createCatalogueTables(SqlConnection& connection)
{
    upgrade(connection, QStringLiteral("main"), catalogueUpgrades());
}

void createFiles(const AppPaths& paths)
{
    if (!paths.createHome())
        throw SqlError(14, "cannot create " + paths.dataDir().toStdString());
    // Made beside its place and renamed into it, so that an interrupted first run leaves
    // no empty catalogue file behind.
    const QString partial = paths.databaseFile() + QStringLiteral(".partial");
    QFile::remove(partial);
    {
        SqlConnection db;
        db.open(partial, true);
        prepare(db, paths, true, true);
    }
    if (!QFile::rename(partial, paths.databaseFile()))
        throw DatabaseFileError("cannot create " + paths.databaseFile().toStdString());
}

PageText prepare(SqlConnection& connection, const AppPaths& paths, bool created, bool mayRepairPageText)
{
    // The main file must already be a catalogue: an empty or foreign file is refused
    // here instead of being given tables.
    const bool hasCatalogue = connection.scalar(QStringLiteral(
                                  "SELECT count(*) FROM main.sqlite_schema WHERE type = 'table' AND name = 'QLData'"))
        == 1;
    if (!hasCatalogue && !created)
        throw DatabaseFileError("the file is not a Quillery catalogue: " + paths.databaseFile().toStdString());
    upgrade(connection, QStringLiteral("main"), catalogueUpgrades());
    // Page text never keeps the catalogue from loading. A damaged file is set aside and a
    // fresh one takes its place (its content can be rebuilt), by the home's writer only;
    // a file that is merely busy or unreadable is left alone.
    const QString mark = damageMarkOf(paths.fulltextFile());
    if (mayRepairPageText && QFile::exists(mark) && !stillDamaged(paths.fulltextFile()))
        QFile::remove(mark);
    if (!mayRepairPageText || !QFile::exists(mark)) {
        try {
            return attachPageText(connection, paths.fulltextFile());
        } catch (const SqlError& error) {
            const int code = error.code() & 0xff;
            if (!mayRepairPageText || (code != SQLITE_CORRUPT && code != SQLITE_NOTADB))
                return PageText::Unavailable;
        }
    }
    QFile::remove(mark);
    DatabaseFiles::setAside(paths.fulltextFile(), QStringLiteral(".damaged"));
    try {
        (void)attachPageText(connection, paths.fulltextFile());
        return PageText::Renewed;
    } catch (const std::exception&) {
        return PageText::Unavailable;
    }
}

}  // namespace CatalogueSchema
