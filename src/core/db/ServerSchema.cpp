#include "ServerSchema.h"

#include "DatabaseFiles.h"
#include "PgConnection.h"

#include <vector>

namespace ServerSchema {

namespace {

using Steps = std::vector<std::vector<const char*>>;

// One set of tables with a version of its own: steps[v] brings them from version v to
// v + 1, one statement at a time.
struct Part {
    const char* versionTable;
    const char* name;  // for messages
    Steps steps;

    int version() const { return static_cast<int>(steps.size()); }
};

const Part& catalogue()
{
    static const Part part{
        "QLSchema",
        "the shared catalogue",
        {{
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
        }},
    };
    return part;
}

// The full-text indexes, with the columns of the home's own tables; names sort by their
// bytes, as they do there. Each page also keeps its text folded as searches fold it, made
// by the program that stores it: the server's own case folding differs, and the index's
// answers must equal a plain reading of the pages. A trigram index on that text picks
// the pages a keyword may be on. They are made apart from the catalogue's, so that
// programs that know only the catalogue's go on working beside them.
const Part& pageText()
{
    static const Part part{
        "QLFullTextSchema",
        "the shared catalogue's full-text indexes",
        {{
            "CREATE EXTENSION IF NOT EXISTS pg_trgm",
            "CREATE TABLE PDFIdx_M (IndexNm text COLLATE \"C\" NOT NULL, FileCnt integer, Reserved integer,"
            " Created text, LastBuilt text)",
            "CREATE TABLE PDFIdx_D (IndexNm text COLLATE \"C\" NOT NULL, ItemType text, ItemNm text COLLATE \"C\","
            " ItemID integer, FileCnt integer)",
            "CREATE INDEX PDFIdx_M_Name ON PDFIdx_M (IndexNm)",
            "CREATE INDEX PDFIdx_D_Name ON PDFIdx_D (IndexNm, ItemNm)",
            "CREATE TABLE PDFIdx_S (IndexNm text COLLATE \"C\" NOT NULL, FileNm text COLLATE \"C\","
            " PageContent text, PageIdx integer, FoldedContent text NOT NULL)",
            "CREATE INDEX PDFIdx_S_Page ON PDFIdx_S (IndexNm, FileNm, PageIdx)",
            "CREATE INDEX PDFIdx_S_Text ON PDFIdx_S USING gin (FoldedContent gin_trgm_ops)",
            "CREATE TABLE PDFIdx_F (IndexNm text COLLATE \"C\" NOT NULL, FileNm text COLLATE \"C\" NOT NULL,"
            " FileSize bigint, Modified bigint, Outcome text NOT NULL DEFAULT 'indexed', Pages integer,"
            " OcrPages integer NOT NULL DEFAULT 0, Reason text, OcrPageList text, PRIMARY KEY (IndexNm, FileNm))",
            "CREATE TABLE PDFIdx_Ocr (IndexNm text COLLATE \"C\" PRIMARY KEY, Languages text NOT NULL)",
        }},
    };
    return part;
}

// The version of a part's tables, 0 before they are made; throws for a newer one.
int storedVersion(PgConnection& db, const Part& part)
{
    const QByteArray table = part.versionTable;
    if (db.exec("SELECT to_regclass($1) IS NULL", {QString::fromLatin1(table)}).text(0, 0) == QLatin1String("t"))
        return 0;
    const PgResult stored = db.exec(("SELECT Version FROM " + table).constData());
    const int version = stored.rows() > 0 ? static_cast<int>(stored.integer(0, 0)) : 0;
    if (version > part.version())
        throw DatabaseFileError(QStringLiteral("%1 was made by a newer Quillery (its tables are of version %2; this "
                                               "program knows up to %3): nothing was read or written")
                                    .arg(QLatin1String(part.name))
                                    .arg(version)
                                    .arg(part.version())
                                    .toStdString());
    return version;
}

void prepare(PgConnection& db, const QString& address, const Part& part)
{
    // One set of tables for everyone, whatever schemas of their own the members have,
    // unless the address itself chooses where they are.
    if (!AddressChoosesSchema(address))
        db.exec("SELECT set_config('search_path', 'public', false)");
    // Tables of this version need nothing made, so members without the right to create
    // tables read and write them.
    if (storedVersion(db, part) == part.version())
        return;
    const QByteArray table = part.versionTable;
    PgTransaction transaction(db);
    db.exec("SELECT pg_advisory_xact_lock($1, $2)", {kLockSpace, kSchemaLock});
    const int version = storedVersion(db, part);  // another program may have made them meanwhile
    try {
        if (version == 0)
            db.exec(("CREATE TABLE IF NOT EXISTS " + table + " (Version integer NOT NULL)").constData());
        for (int v = version; v < part.version(); ++v)
            for (const char* statement : part.steps[static_cast<size_t>(v)])
                db.exec(statement);
    } catch (const PgError& error) {
        if (error.connectionLost())
            throw;
        // Most often a member without the right to create tables or the extension: the
        // database's owner makes them by connecting once.
        throw DatabaseFileError(QStringLiteral("the tables of %1 could not be %2 (%3)")
                                    .arg(QLatin1String(part.name),
                                         version == 0 ? QStringLiteral("made") : QStringLiteral("upgraded"),
                                         QString::fromStdString(error.what()))
                                    .toStdString());
    }
    if (version != part.version()) {
        db.exec(("DELETE FROM " + table).constData());
        db.exec(("INSERT INTO " + table + " VALUES ($1)").constData(), {part.version()});
    }
    transaction.commit();
}

}  // namespace

void prepare(PgConnection& db, const QString& address)
{
    prepare(db, address, catalogue());
}

void preparePageText(PgConnection& db, const QString& address)
{
    prepare(db, address, pageText());
}

void requireCurrent(PgConnection& db)
{
    if (storedVersion(db, catalogue()) != catalogue().version())
        throw DatabaseFileError("the shared catalogue's tables are not those this program knows: nothing was written");
}

}  // namespace ServerSchema
