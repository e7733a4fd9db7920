#include "CatalogueSchema.h"

#include "SqlConnection.h"
#include "SqlError.h"
#include "SqlTransaction.h"
#include "core/AppPaths.h"

#include <QFileInfo>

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
    };
    return upgrades;
}

void upgrade(SqlConnection& db, const QString& schema, const std::vector<Upgrade>& upgrades)
{
    const QString versionPragma = QStringLiteral("PRAGMA %1.user_version").arg(schema);
    const auto current = static_cast<size_t>(db.scalar(versionPragma));
    if (current >= upgrades.size())
        return;
    SqlTransaction transaction(db);
    for (size_t v = current; v < upgrades.size(); ++v)
        upgrades[v](db);
    db.exec(QStringLiteral("%1 = %2").arg(versionPragma).arg(upgrades.size()));
    transaction.commit();
}

}  // namespace

void createFiles(const AppPaths& paths)
{
    if (!paths.createHome())
        throw SqlError(14, "cannot create " + paths.dataDir().toStdString());
    SqlConnection db;
    db.open(paths.databaseFile(), true);
    prepare(db, paths);
}

void prepare(SqlConnection& connection, const AppPaths& paths)
{
    // The main file must already be a database: an empty or foreign file is refused
    // here instead of being given tables.
    connection.scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema"));
    SqlConnection fulltext;
    fulltext.open(paths.fulltextFile(), true);
    fulltext.close();
    connection.attach(paths.fulltextFile(), QStringLiteral("fulltext"));
    upgrade(connection, QStringLiteral("main"), catalogueUpgrades());
    upgrade(connection, QStringLiteral("fulltext"), fulltextUpgrades());
}

}  // namespace CatalogueSchema
