/*
 * Tests ReadPdfInfo, which reads a path and an optional password into a PdfInfoRow of 29 text
 * fields: document information, page count, version, security, validity and file-system facts. It
 * also tests ReadPdfInfoInOrder, which delivers rows for a list of files through a callback, and
 * ReadPdfInfoAside, which reads one file through a reader process. The cases cover files that are
 * not PDFs, size formatting, every encryption strength, values taken from the file's structure
 * rather than its claims, file attributes, stopping a bulk read, and readers that hang or crash.
 */
#include "pdf/PdfInfoReader.h"
#include "support/MisbehavingReaders.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QDateTime>
#include <QFile>
#include <QScopeGuard>

namespace {

class PdfInfoReaderTest : public TempHome {
protected:
    QString samplePdf()
    {
        // Three pages, with info given in the order title, author, subject, keywords, creator,
        // producer.
        return PdfFactory::textPdf(file("sample.pdf"), {"First page text", "Second page", "Third"},
                                   {"A Title", "Ann Author", "The Subject", "key words", "Quillery Tests", "Factory"});
    }
    static QStringList securityFields(const PdfInfoRow& row)
    {
        QStringList fields;
        // Fields 10 to 20 by index, then Encrypt: twelve values in the order of the expected
        // lists.
        for (int f = 10; f <= 20; ++f)
            fields << row.at(f);
        return fields << row[PdfField::Encrypt];
    }
};

TEST_F(PdfInfoReaderTest, ReadsTheDocumentAndTheFile)
{
    const QString path = samplePdf();
    const PdfInfoRow row = ReadPdfInfo(path);
    EXPECT_EQ(row[PdfField::RecordTitle], "sample.pdf");
    EXPECT_EQ(row[PdfField::Path], path);
    EXPECT_EQ(row[PdfField::Title], "A Title");
    EXPECT_EQ(row[PdfField::Author], "Ann Author");
    EXPECT_EQ(row[PdfField::Subject], "The Subject");
    EXPECT_EQ(row[PdfField::Keywords], "key words");
    EXPECT_EQ(row[PdfField::Creator], "Quillery Tests");
    EXPECT_EQ(row[PdfField::Producer], "Factory");
    EXPECT_EQ(row[PdfField::PageCount], "3");
    EXPECT_TRUE(row[PdfField::Version].startsWith("1."));
    // An unencrypted file reports no security, every permission allowed, "(None)" as the level and
    // "X" for Encrypt.
    EXPECT_EQ(securityFields(row),
              QStringList({"No Security", "No", "No", "Fully Allowed", "Allowed", "Allowed", "Allowed", "Allowed",
                           "Allowed", "Allowed", "(None)", "X"}));
    EXPECT_EQ(row[PdfField::Valid], "Y");
    const QFileInfo info(path);
    EXPECT_EQ(row[PdfField::ByteCount], QString::number(info.size()));
    // Modified is the file's local modification time, and ByteCount is the raw size in bytes.
    EXPECT_EQ(row[PdfField::Modified], info.lastModified().toString("yyyy/MM/dd HH:mm:ss"));
    EXPECT_EQ(row[PdfField::Attribute], "");
}

TEST_F(PdfInfoReaderTest, FilesThatAreNotPdfsGiveTheDefaults)
{
    struct Case {
        const char* name;
        QString path;
        const char* size;
    };
    const Case cases[] = {
        {"missing file", file("missing.pdf"), "0 Byte"},
        {"text file named .pdf", PdfFactory::textFile(file("notes.pdf")), "38 Byte"},
        {"garbage", PdfFactory::garbage(file("noise.pdf"), 5000), "4.88 KB"},
        {"page tree loop", PdfFactory::pageTreeLoop(file("loop.pdf")), nullptr},
        {"truncated", PdfFactory::truncated(samplePdf(), file("cut.pdf"), 300), "300 Byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PdfInfoRow row = ReadPdfInfo(c.path);
        // Every row has all 29 fields, even when the file is missing.
        EXPECT_EQ(row.fields.size(), 29u);
        EXPECT_EQ(row[PdfField::RecordTitle], QFileInfo(c.path).fileName());
        if (c.size) {
            EXPECT_EQ(row[PdfField::FileSize], c.size);
        }
        // Rows that come back invalid carry the defaults; a row that reads as valid is not checked
        // against them.
        if (!row.isValid()) {
            for (int f = 2; f <= 9; ++f)
                EXPECT_EQ(row.at(f), f == 6 ? "0" : "") << f;
            for (int f = 10; f <= 20; ++f)
                EXPECT_EQ(row.at(f), "(None)") << f;
            EXPECT_EQ(row[PdfField::Encrypt], "X");
        }
    }
    const PdfInfoRow missing = ReadPdfInfo(file("missing.pdf"));
    EXPECT_FALSE(missing.isValid());
    // Only a missing file gets the placeholder dates, a single-space Attribute and ByteCount "0".
    EXPECT_EQ(missing[PdfField::Created], "1900/01/01/ 00:00:00");
    EXPECT_EQ(missing[PdfField::Accessed], "1900/01/01/ 00:00:00");
    EXPECT_EQ(missing[PdfField::Attribute], " ");
    EXPECT_EQ(missing[PdfField::ByteCount], "0");
    const PdfInfoRow text = ReadPdfInfo(file("notes.pdf"));
    EXPECT_FALSE(text.isValid());
    EXPECT_NE(text[PdfField::Created], "1900/01/01/ 00:00:00") << "an existing file keeps its real dates";
    EXPECT_FALSE(ReadPdfInfo(file("noise.pdf")).isValid());
}

TEST_F(PdfInfoReaderTest, SizesUseTheLocalesSeparators)
{
    struct Case {
        qint64 bytes;
        const char* text;
        const char* count;
    };
    // Below 1024 bytes the size is in bytes. From 1024 it is in KB with two decimals, so 1048575 /
    // 1024 = 1023.999 shows as "1,024.00 KB"; from 1048576 it is in MB, and 5767168 is 5.5 MB.
    const Case cases[] = {
        {0, "0 Byte", "0"},
        {512, "512 Byte", "512"},
        {1023, "1023 Byte", "1023"},
        {1024, "1.00 KB", "1024"},
        {1536, "1.50 KB", "1536"},
        {1048575, "1,024.00 KB", "1048575"},
        {1048576, "1.00 MB", "1048576"},
        {5242880 + 524288, "5.50 MB", "5767168"},
    };
    for (const Case& c : cases) {
        const PdfInfoRow row = ReadPdfInfo(PdfFactory::ofSize(file(QStringLiteral("s%1.pdf").arg(c.bytes)), c.bytes));
        EXPECT_EQ(row[PdfField::FileSize], c.text) << c.bytes;
        EXPECT_EQ(row[PdfField::ByteCount], c.count) << c.bytes;
    }
}

TEST_F(PdfInfoReaderTest, EachEncryptionStrengthReadsBack)
{
    const QString plain = samplePdf();
    struct Case {
        PdfFactory::Strength strength;
        const char* level;
    };
    const Case cases[] = {{PdfFactory::Strength::Rc4_40, "40-bit RC4 (Acrobat 3.x, 4.x)"},
                          {PdfFactory::Strength::Rc4_128, "128-bit RC4 (Acrobat 5.0)"},
                          {PdfFactory::Strength::Aes128, "128-bit AES (Acrobat 7.0)"},
                          {PdfFactory::Strength::Aes256, "256-bit AES (Acrobat X)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The strength's number keeps each case's file names apart.
        const int n = static_cast<int>(c.strength);
        // Owner password only: anyone opens it, changes need the owner.
        const PdfInfoRow ownerOnly = ReadPdfInfo(
            PdfFactory::encrypted(plain, file(QStringLiteral("o%1.pdf").arg(n)), c.strength, "", "owner", true));
        EXPECT_EQ(ownerOnly[PdfField::Title], "A Title");
        // Revision 2 has no bits of its own for accessibility: copying decides it.
        const bool r2 = c.strength == PdfFactory::Strength::Rc4_40;
        EXPECT_EQ(securityFields(ownerOnly),
                  QStringList({"Acrobat Standard Security", "No", "Yes", r2 ? "Fully Allowed" : "Allowed",
                               "Not Allowed", "Not Allowed", "Not Allowed", "Not Allowed",
                               r2 ? "Not Allowed" : "Allowed", "Not Allowed", c.level, "Y"}));

        // A user password: without it the structure still reads.
        const QString locked =
            PdfFactory::encrypted(plain, file(QStringLiteral("u%1.pdf").arg(n)), c.strength, "user", "owner");
        // A blank, all-space or null password counts as none: the structure, page count, version
        // and security still read, but the title does not.
        for (const QString& noPassword : {QStringLiteral(" "), QStringLiteral("   "), QString()}) {
            const PdfInfoRow row = ReadPdfInfo(locked, noPassword);
            EXPECT_EQ(row[PdfField::Valid], "Y");
            EXPECT_EQ(row[PdfField::Title], "");
            EXPECT_EQ(row[PdfField::PageCount], "3");
            EXPECT_TRUE(row[PdfField::Version].startsWith("1."));
            EXPECT_EQ(securityFields(row),
                      QStringList({"Acrobat Standard Security", "Yes", "Yes", "Fully Allowed", "Allowed", "Allowed",
                                   "Allowed", "Allowed", "Allowed", "Allowed", c.level, "Y"}));
        }
        const PdfInfoRow opened = ReadPdfInfo(locked, "user");
        EXPECT_EQ(opened[PdfField::Title], "A Title");
        EXPECT_EQ(opened[PdfField::Author], "Ann Author");
        EXPECT_EQ(opened[PdfField::UserPassword], "Yes");
        EXPECT_EQ(opened[PdfField::EncryptionLevel], c.level);
        // A wrong user password gives no document information.
        EXPECT_EQ(ReadPdfInfo(locked, "wrong")[PdfField::Title], "");
    }
}

TEST_F(PdfInfoReaderTest, FactsComeFromTheFileItselfNotFromWhatItClaims)
{
    struct Case {
        const char* name;
        QString path;
        QString password;
        const char* title;
        const char* pages;
        const char* version;
    };
    const QString ownerOnly =
        PdfFactory::encrypted(samplePdf(), file("owner-only.pdf"), PdfFactory::Strength::Aes128, QString(), "owner");
    // Page counts come from pages actually found, not from the tree's claimed count. The version
    // is the later of header and catalog, so 1.4 with 1.7 gives 1.7 and 1.6 with 1.3 gives 1.6.
    const Case cases[] = {
        {"wrong password on an owner-only file", ownerOnly, "wrong", "A Title", "3", "1.6"},
        {"right owner password", ownerOnly, "owner", "A Title", "3", "1.6"},
        {"page tree claims 7 pages", PdfFactory::onePageClaiming(file("seven.pdf"), 7), " ", "", "1", "1.4"},
        {"page tree claims two billion", PdfFactory::onePageClaiming(file("huge.pdf"), 2000000000), " ", "", "1",
         "1.4"},
        {"catalog version later than the header", PdfFactory::onePageClaiming(file("later.pdf"), 1, "1.4", "1.7"), " ",
         "", "1", "1.7"},
        {"header version later than the catalog", PdfFactory::onePageClaiming(file("earlier.pdf"), 1, "1.6", "1.3"),
         " ", "", "1", "1.6"},
        {"a name with a colon and a backslash", PdfFactory::onePageClaiming(file("a:b\\c.pdf"), 1), " ", "", "1",
         "1.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PdfInfoRow row = ReadPdfInfo(c.path, c.password);
        EXPECT_EQ(row[PdfField::Valid], "Y");
        EXPECT_EQ(row[PdfField::Title], c.title);
        EXPECT_EQ(row[PdfField::PageCount], c.pages);
        EXPECT_EQ(row[PdfField::Version], c.version);
        EXPECT_EQ(row[PdfField::RecordTitle], QFileInfo(c.path).fileName());
    }
}

TEST_F(PdfInfoReaderTest, FileFactsAtTheEdges)
{
    const QString epoch = samplePdf();
    QFile f(epoch);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Setting the modification time to the epoch checks that it is shown converted to local time.
    ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(0, Qt::UTC), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(ReadPdfInfo(epoch)[PdfField::Modified],
              QDateTime::fromSecsSinceEpoch(0, Qt::UTC).toLocalTime().toString("yyyy/MM/dd HH:mm:ss"));

    const QString hidden = PdfFactory::onePageClaiming(file(".hidden.pdf"), 1);
    // The leading dot makes the file hidden, and the missing write bits make it read-only.
    QFile::setPermissions(hidden, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    EXPECT_EQ(ReadPdfInfo(hidden)[PdfField::Attribute], " ReadOnly  Hidden ") << "no write bit: read-only for everyone";

    // Without "%PDF-" near its start a file is not a PDF, whatever follows.
    QByteArray late(2048, ' ');
    QFile original(PdfFactory::onePageClaiming(file("late.pdf"), 1));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    late += original.readAll();
    QFile padded(file("padded.pdf"));
    ASSERT_TRUE(padded.open(QIODevice::WriteOnly));
    padded.write(late);
    padded.close();
    // 2048 leading spaces push the "%PDF-" marker too far in, so the row reads Valid "X".
    EXPECT_EQ(ReadPdfInfo(padded.fileName())[PdfField::Valid], "X");
}

TEST_F(PdfInfoReaderTest, ManyFilesComeBackInListOrder)
{
    QStringList paths;
    for (int i = 0; i < 40; ++i)
        paths << (i % 7 == 3 ? file(QStringLiteral("missing%1.pdf").arg(i))
                             : PdfFactory::textPdf(file(QStringLiteral("f%1.pdf").arg(i)), {QStringLiteral("page")},
                                                   PdfFactory::Info{QStringLiteral("T%1").arg(i), {}, {}, {}, {}, {}}));
    QStringList seen;
    const int applied = ReadPdfInfoInOrder(paths, [&](int index, const PdfInfoRow& row) {
        // The callback's index matches the row's own path, so rows are delivered in list order
        // even when some fail.
        EXPECT_EQ(row[PdfField::Path], paths.at(index));
        seen << row[PdfField::Title];
    });
    EXPECT_EQ(applied, 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(seen.at(i), i % 7 == 3 ? QString() : QStringLiteral("T%1").arg(i));

    int done = 0;
    const int stopped = ReadPdfInfoInOrder(
        paths, [&](int, const PdfInfoRow&) { ++done; }, BulkRead::stoppedBy([&] { return done < 5; }));
    EXPECT_EQ(stopped, 5) << "the work stops when asked";
}

// Readers are processes: one that spins or crashes costs its file only, and is stopped
// by its processor time.
TEST_F(PdfInfoReaderTest, AReaderThatHangsOrCrashesCostsOneFile)
{
    // Fails fast when the reader program is not found, since every check below needs it.
    ASSERT_FALSE(PdfReadWorker::program().isEmpty()) << "the reader program is built beside the tests";
    qputenv("QUILLERY_WORKER_TEST", "1");
    const auto unset = qScopeGuard([] { qunsetenv("QUILLERY_WORKER_TEST"); });
    const QString good = PdfFactory::textPdf(file("good.pdf"), {"x"}, PdfFactory::Info{"Good", {}, {}, {}, {}, {}});
    ASSERT_TRUE(QFile::copy(good, file("hang.pdf")) && QFile::copy(good, file("crash.pdf")));
    // The files queued behind a bad one go to the reader that replaces it.
    const QStringList paths = {file("hang.pdf"), good, file("crash.pdf"), good, good, good, good, good, good};
    BulkRead how;
    // A 2-second processor-time limit, which the first problem's text reports.
    how.limits.seconds = 2;
    QStringList problems;
    // Receives the index and a reason for each file the reader could not finish.
    how.problem = [&](int index, const QString& reason) { problems << QString::number(index) + ": " + reason; };
    QStringList titles;
    const int applied = ReadPdfInfoInOrder(
        paths, [&](int, const PdfInfoRow& row) { titles << (row.isValid() ? row[PdfField::Title] : "-"); }, how);
    // Failed files still count as applied: all nine reach the callback, the failed ones as invalid
    // rows shown as "-".
    EXPECT_EQ(applied, paths.size());
    EXPECT_EQ(titles, QStringList({"-", "Good", "-", "Good", "Good", "Good", "Good", "Good", "Good"}));
    EXPECT_EQ(problems,
              QStringList({"0: reading it took more than 2 seconds of processor time", "2: the PDF reader stopped while reading it"}));
}

// A single read goes to a reader too: a locked file opens with its password, and a file
// that hangs the reader costs the time limit.
TEST_F(PdfInfoReaderTest, ASingleReadIsBoundedAndTakesAPassword)
{
    const QString locked = PdfFactory::encrypted(
        PdfFactory::textPdf(file("plain.pdf"), {"x"}, PdfFactory::Info{"Locked", {}, {}, {}, {}, {}}),
        file("locked.pdf"), PdfFactory::Strength::Aes256, "user", "owner");
    // Without the user password the read succeeds but gives no title.
    EXPECT_EQ(ReadPdfInfoAside(locked)[PdfField::Title], QString()) << "no password, no document information";
    EXPECT_EQ(ReadPdfInfoAside(locked, "user")[PdfField::Title], "Locked");

    // While readers is in scope, reading hang.pdf is expected to run into the time limit and give
    // an invalid row.
    const MisbehavingReaders readers(1);
    ASSERT_TRUE(QFile::copy(locked, file("hang.pdf")));
    int waits = 0;
    // The wait callback runs while the read is pending.
    EXPECT_FALSE(ReadPdfInfoAside(file("hang.pdf"), {}, [&] { ++waits; }).isValid());
    EXPECT_GT(waits, 0) << "the caller's window is kept painted meanwhile";
    // After the failure, the next read succeeds with a fresh reader.
    EXPECT_EQ(ReadPdfInfoAside(locked, "user")[PdfField::Title], "Locked") << "a new reader takes the next file";
}

}  // namespace
