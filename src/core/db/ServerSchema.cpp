#include "ServerSchema.h"

#include "DatabaseFiles.h"
#include "PgConnection.h"

#include <vector>

namespace ServerSchema {

namespace {

constexpr int kVersion = 2;

// upgrades[v] brings the tables from version v to v + 1, one statement at a time.
const std::vector<std::vector<const char*>>& upgrades()
{
    static const std::vector<std::vector<const char*>> steps = {
        {
            "CREATE TABLE QLData (FileID integer PRIMARY KEY, CatelogFlg integer NOT NULL,"
            " CommentAsHint integer NOT NULL, Level integer NOT NULL, ParentID integer NOT NULL, DisplayName text,"
            " FilePath text, RefFile text, Comment text, Rank integer, Hint text, Pwd text)",
            // Counts the saves, so that a save can tell whether the catalogue changed since
            // its program read it.
            "CREATE TABLE QLState (Revision bigint NOT NULL, SavedBy text, SavedAt timestamptz, SaveMark text)",
            "INSERT INTO QLState VALUES (0, NULL, NULL, NULL)",
            "CREATE TABLE QLBackup (Generation integer NOT NULL, LIKE QLData)",
            "CREATE INDEX QLBackup_Generation ON QLBackup (Generation, FileID)",
            "CREATE TABLE QLBackupInfo (Generation integer PRIMARY KEY, SavedAt timestamptz NOT NULL,"
            " Records integer NOT NULL)",
        },
        // The full-text indexes, with the columns of the home's own tables; names sort by
        // their bytes, as they do there. Each page also
        // keeps its text folded as searches fold it, made by the program that stores it:
        // the server's own case folding differs, and the index's answers must equal a
        // plain reading of the pages. A trigram index on that text picks the pages a
        // keyword may be on.
        {
            "CREATE EXTENSION IF NOT EXISTS pg_trgm",
            "CREATE TABLE PDFIdx_M (IndexNm text COLLATE \"C\" NOT NULL, FileCnt integer, Reserved integer, Created "
            "text,"
            " LastBuilt text)",
            "CREATE TABLE PDFIdx_D (IndexNm text COLLATE \"C\" NOT NULL, ItemType text, ItemNm text COLLATE \"C\", "
            "ItemID integer,"
            " FileCnt integer)",
            "CREATE INDEX PDFIdx_M_Name ON PDFIdx_M (IndexNm)",
            "CREATE INDEX PDFIdx_D_Name ON PDFIdx_D (IndexNm, ItemNm)",
            "CREATE TABLE PDFIdx_S (IndexNm text COLLATE \"C\" NOT NULL, FileNm text COLLATE \"C\", PageContent text, "
            "PageIdx integer,"
            " FoldedContent text NOT NULL)",
            "CREATE INDEX PDFIdx_S_Page ON PDFIdx_S (IndexNm, FileNm, PageIdx)",
            "CREATE INDEX PDFIdx_S_Text ON PDFIdx_S USING gin (FoldedContent gin_trgm_ops)",
            "CREATE TABLE PDFIdx_F (IndexNm text COLLATE \"C\" NOT NULL, FileNm text COLLATE \"C\" NOT NULL, FileSize "
            "bigint, Modified bigint,"
            " Outcome text NOT NULL DEFAULT 'indexed', Pages integer, OcrPages integer NOT NULL DEFAULT 0,"
            " Reason text, OcrPageList text, PRIMARY KEY (IndexNm, FileNm))",
            "CREATE TABLE PDFIdx_Ocr (IndexNm text COLLATE \"C\" PRIMARY KEY, Languages text NOT NULL)",
        },
    };
    return steps;
}

// The version of the tables, 0 before they are made; throws for a newer one.
int storedVersion(PgConnection& db)
{
    if (db.exec("SELECT to_regclass('QLSchema') IS NULL").text(0, 0) == QLatin1String("t"))
        return 0;
    const PgResult stored = db.exec("SELECT Version FROM QLSchema");
    const int version = stored.rows() > 0 ? static_cast<int>(stored.integer(0, 0)) : 0;
    if (version > kVersion)
        throw DatabaseFileError(QStringLiteral("the shared catalogue was made by a newer Quillery (its tables are of "
                                               "version %1; this program knows up to %2): nothing was read or written")
                                    .arg(version)
                                    .arg(kVersion)
                                    .toStdString());
    return version;
}

}  // namespace

void prepare(PgConnection& db, const QString& address)
{
    // One set of tables for everyone, whatever schemas of their own the members have,
    // unless the address itself chooses where they are.
    if (!AddressChoosesSchema(address))
        db.exec("SELECT set_config('search_path', 'public', false)");
    // Tables of this version need nothing made, so members without the right to create
    // tables read and write them.
    if (storedVersion(db) == kVersion)
        return;
    PgTransaction transaction(db);
    db.exec("SELECT pg_advisory_xact_lock($1, $2)", {kLockSpace, kSchemaLock});
    const int version = storedVersion(db);  // another program may have made them meanwhile
    try {
        if (version == 0)
            db.exec("CREATE TABLE IF NOT EXISTS QLSchema (Version integer NOT NULL)");
        for (int v = version; v < kVersion; ++v)
            for (const char* statement : upgrades()[static_cast<size_t>(v)])
                db.exec(statement);
    } catch (const PgError& error) {
        if (error.connectionLost())
            throw;
        // Most often a member without the right to create tables or the extension: the
        // database's owner makes them by connecting once.
        throw DatabaseFileError(QStringLiteral("the shared catalogue's tables could not be %1 to version %2 (%3)")
                                    .arg(version == 0 ? QStringLiteral("made") : QStringLiteral("upgraded"))
                                    .arg(kVersion)
                                    .arg(QString::fromStdString(error.what()))
                                    .toStdString());
    }
    if (version != kVersion) {
        db.exec("DELETE FROM QLSchema");
        db.exec("INSERT INTO QLSchema VALUES ($1)", {kVersion});
    }
    transaction.commit();
}

void requireCurrent(PgConnection& db)
{
    if (storedVersion(db) != kVersion)
        throw DatabaseFileError("the shared catalogue's tables are not those this program knows: nothing was written");
}

}  // namespace ServerSchema
