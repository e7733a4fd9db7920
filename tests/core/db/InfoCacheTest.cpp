#include "core/db/InfoCache.h"
#include "pdf/PdfInfoReader.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <sys/time.h>

namespace {

class InfoCacheTest : public TempHome {
protected:
    InfoCacheTest() { QDir().mkpath(file("Data")); }

    QString cacheFile() const { return file("Data/infocache.mdb"); }
    QString pdf(const QString& name, const QString& title)
    {
        return PdfFactory::textPdf(file(name), {"text"}, PdfFactory::Info{title, {}, {}, {}, {}, {}});
    }
    static std::vector<PdfInfoRow> readAll(const QStringList& paths)
    {
        std::vector<PdfInfoRow> rows;
        ReadPdfInfoInOrder(paths, [&](int, const PdfInfoRow& row) { rows.push_back(row); });
        return rows;
    }
    // The title remembered for the file as it is now, looked up alone or among many (in a
    // later window of the list).
    static std::optional<QString> rememberedTitle(InfoCache&& cache, const QString& path)
    {
        return rememberedTitle(cache, path);
    }
    static std::optional<QString> rememberedTitle(InfoCache& cache, const QString& path)
    {
        QStringList many;
        for (int i = 0; i < 1500; ++i)
            many << QStringLiteral("/nowhere/%1.pdf").arg(i);
        many[1200] = path;
        const std::optional<QStringList> alone = cache.knownOf({path}).take(0, FileStamp::of(path));
        const std::optional<QStringList> amongMany = cache.knownOf(many).take(1200, FileStamp::of(path));
        EXPECT_EQ(alone, amongMany);
        return alone ? std::optional(alone->value(static_cast<int>(PdfField::Title))) : std::nullopt;
    }
    // What a read of the file would give, with a title no read can give: seen back, the
    // row came from the cache.
    static void plant(InfoCache& cache, const QString& path, const QString& title)
    {
        PdfInfoRow row = ReadPdfInfo(path);
        row[PdfField::Title] = title;
        cache.remember(path, FileStamp::of(path), QStringList(row.fields.begin(), row.fields.end()));
        cache.flush();
    }
};

TEST_F(InfoCacheTest, AnUnchangedFileIsNotReadAgainAChangedOneIs)
{
    const QString a = pdf("a.pdf", "Real A"), b = pdf("b.pdf", "Real B");
    InfoCache cache(cacheFile(), 0);
    const InfoCache::Installed inUse(cache);
    plant(cache, a, "Planted");
    plant(cache, b, "Planted");

    // b changes: same size and contents, a new modification time.
    const timeval times[2] = {{1000000, 0}, {1000000, 0}};
    ASSERT_EQ(utimes(QFile::encodeName(b).constData(), times), 0);
    const std::vector<PdfInfoRow> rows = readAll({a, b, a});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][PdfField::Title], "Planted");
    EXPECT_EQ(rows[1][PdfField::Title], "Real B");
    EXPECT_EQ(rows[2].fields, rows[0].fields) << "a file listed twice gives one row";
    EXPECT_EQ(rows[1][PdfField::Modified], ReadPdfInfo(b)[PdfField::Modified]) << "file facts are always fresh";

    // What was read is remembered, for this run and the next.
    EXPECT_EQ(rememberedTitle(cache, b), "Real B");
    InfoCache next(cacheFile(), 0);
    EXPECT_EQ(rememberedTitle(next, b), "Real B");

    // A password opens what others do not see: such reads pass the cache by.
    BulkRead withPassword;
    withPassword.password = "secret";
    ReadPdfInfoInOrder(
        {a}, [](int, const PdfInfoRow& row) { EXPECT_EQ(row[PdfField::Title], "Real A"); }, withPassword);

    // Only what is certain is kept, and only of files that stood still for a while.
    QFile damaged(file("damaged.pdf"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("%PDF-1.4 nothing more");
    damaged.close();
    readAll({file("damaged.pdf")});
    EXPECT_EQ(rememberedTitle(cache, file("damaged.pdf")), std::nullopt);
    InfoCache settling(file("Data/other.mdb"));
    settling.remember(a, FileStamp::of(a), {"x"});
    EXPECT_EQ(rememberedTitle(settling, a), std::nullopt) << "a file written just now";

    ASSERT_TRUE(QFile::remove(a));
    const PdfInfoRow gone = readAll({a}).at(0);
    EXPECT_FALSE(gone.isValid());
    EXPECT_EQ(gone.fields, UnreadablePdfInfo(a).fields) << "a missing file gives the missing-file row";
}

// Rows the cache knows come far faster than a file its reader reads: the bound on rows
// read ahead never leaves a reader holding the very file the caller waits for.
TEST_F(InfoCacheTest, ABoundedReadAheadNeverStallsOnAFileBeingRead)
{
    InfoCache cache(cacheFile(), 0);
    const InfoCache::Installed inUse(cache);
    QStringList paths{pdf("new.pdf", "New")};
    for (int i = 0; i < 12; ++i) {
        paths << pdf(QStringLiteral("known%1.pdf").arg(i), "Real");
        plant(cache, paths.back(), "Planted");
    }
    BulkRead how;
    how.mostAhead = 2;
    QStringList titles;
    EXPECT_EQ(ReadPdfInfoInOrder(
                  paths, [&](int, const PdfInfoRow& row) { titles << row[PdfField::Title]; }, how),
              paths.size());
    EXPECT_EQ(titles.value(0), "New");
    EXPECT_EQ(titles.count("Planted"), 12);
}

TEST_F(InfoCacheTest, ADamagedOrForeignCacheFileIsReplaced)
{
    const QString a = pdf("a.pdf", "Real A");
    const std::pair<const char*, QByteArray> cases[] = {
        {"garbage", QByteArray(4096, 'x')},
        {"empty", QByteArray()},
    };
    for (const auto& [name, bytes] : cases) {
        QFile damaged(cacheFile());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name;
        damaged.write(bytes);
        damaged.close();
        InfoCache cache(cacheFile(), 0);
        plant(cache, a, name);
        EXPECT_EQ(rememberedTitle(cache, a), name);
    }

    {  // another program's database
        QFile::remove(cacheFile());
        SqlConnection foreign;
        foreign.open(cacheFile(), true);
        foreign.exec("CREATE TABLE Other (x); PRAGMA user_version = 7");
    }
    InfoCache cache(cacheFile(), 0);
    plant(cache, a, "Fresh");
    EXPECT_EQ(rememberedTitle(cache, a), "Fresh");

    InfoCache nowhere(file("no such folder/infocache.mdb"), 0);
    nowhere.remember(a, FileStamp::of(a), {"x"});
    nowhere.flush();
    EXPECT_EQ(rememberedTitle(nowhere, a), std::nullopt) << "without a place for it, nothing is cached";
}

TEST_F(InfoCacheTest, AWriteAnotherProgramHoldsUpWaitsForTheNextFlush)
{
    const QString a = pdf("a.pdf", "Real A");
    InfoCache cache(cacheFile(), 0);
    plant(cache, a, "First");
    {
        SqlConnection other;
        other.open(cacheFile());
        other.exec("BEGIN IMMEDIATE");  // holds the write lock
        plant(cache, a, "Second");
        EXPECT_EQ(rememberedTitle(cache, a), "Second") << "still pending";
        other.exec("ROLLBACK");
    }
    EXPECT_EQ(rememberedTitle(InfoCache(cacheFile(), 0), a), "First") << "not written while held";
    cache.flush();
    EXPECT_EQ(rememberedTitle(InfoCache(cacheFile(), 0), a), "Second");
}

}  // namespace
