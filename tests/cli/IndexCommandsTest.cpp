/*
 * Exercises the full-text index commands end to end: an index is saved from a list of PDF and
 * folder items, built, inspected file by file, searched and deleted, all in one temporary home so
 * each command sees what the previous one stored. Index names match regardless of case, as docs
 * and DOCS name the same index and it is listed as DOCS. A second test makes a page readable only
 * through OCR and checks that conversion, index building and search use the OCR text when
 * languages are given.
 */
#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/ScannedPdf.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class IndexCommandsTest : public TempHome {
protected:
    CliResult cli(const QStringList& args, const QByteArray& input = {}) { return runCli(homePath(), args, input); }
};

TEST_F(IndexCommandsTest, DefineBuildAndListAnIndex)
{
    QDir().mkpath(file("docs/sub"));
    const QString a = PdfFactory::textPdf(file("docs/a.pdf"), {"alpha"});
    const QString b = PdfFactory::textPdf(file("docs/sub/b.pdf"), {"beta", "gamma"});
    // locked is a.pdf encrypted with the user password pw, so the items saved below reach four
    // files: locked, the docs folder's a.pdf and sub/b.pdf, and b.pdf again.
    const QString locked = PdfFactory::encrypted(a, file("locked.pdf"), PdfFactory::Strength::Aes128, "pw", "owner");

    // An apostrophe in the index name is refused with message 39, as it was for a display name.
    const CliResult refused = cli({"index-save", "a'b", "--pdf", a});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith("message 39: ")) << refused.err.toStdString();

    // Each item prints its kind, path and the number of PDFs it stands for: one for each file, two
    // for the docs folder.
    const CliResult saved = cli({"index-save", "docs", "--pdf", locked, "--folder", file("docs"), "--pdf", b});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_EQ(saved.out, "PDF\t" + locked + "\t1\nFOLDER\t" + file("docs") + "\t2\nPDF\t" + b + "\t1\n")
        << "the items keep the order they were given in";

    // With pw on standard input every item is read: locked 1 page, a 1, b 2 through the folder and
    // b 2 again as its own item, giving 4 files and 6 pages.
    const CliResult built = cli({"--password-stdin", "index-build", "DOCS"}, "pw\n");
    EXPECT_EQ(built.exitCode, 0) << built.err.toStdString();
    EXPECT_EQ(built.out, "files: 4 of 4, pages: 6 of 6\nmessage 50: Full text search index built successfully.\n");
    // A full rebuild without a password still exits 0 and names the locked file on standard error.
    const CliResult withoutPassword = cli({"index-build", "DOCS", "--full"});
    EXPECT_EQ(withoutPassword.exitCode, 0);
    EXPECT_TRUE(withoutPassword.err.contains(locked + ": no password was given")) << withoutPassword.err.toStdString();

    // Status lists each distinct file once, three here, the left-out locked file first; the
    // summary counts pages of indexed files only, 1 + 2 = 3.
    const CliResult status = cli({"index-files", "docs", "--status"});
    EXPECT_EQ(status.out,
              locked + "\tskipped for its password: no password was given\n" + a + "\tindexed, 1 page\n" + b
                  + "\tindexed, 2 pages\n" + "Indexed: 2 (3 pages), no text: 0, password: 1, failed: 0\n")
        << "the files left out come first";
    // --retry-failed reads only the files left out: without a password locked stays out and the
    // command fails, with pw it reads that one file and page.
    EXPECT_EQ(cli({"index-build", "DOCS", "--retry-failed"}).exitCode, 1) << "still left out: no password";
    const CliResult retried = cli({"--password-stdin", "index-build", "DOCS", "--retry-failed"}, "pw\n");
    EXPECT_TRUE(retried.out.startsWith("files: 1 of 1, pages: 1 of 1\n")) << retried.out.toStdString();
    // After the retry nothing is left out, and a.pdf heads the three JSON entries.
    const QJsonArray statusJson =
        QJsonDocument::fromJson(cli({"index-files", "docs", "--status", "--json"}).out.toUtf8()).array();
    EXPECT_EQ(statusJson.at(0).toObject(),
              (QJsonObject{{"path", a}, {"outcome", "indexed"}, {"pages", 1}, {"ocrPages", 0}}));
    EXPECT_EQ(statusJson.size(), 3);
    // A file number with --status, and --full with --retry-failed, are usage errors.
    EXPECT_EQ(cli({"index-files", "docs", "1", "--status"}).exitCode, 2);
    EXPECT_EQ(cli({"index-build", "docs", "--full", "--retry-failed"}).exitCode, 2);

    // A file left out that the items no longer stand for is not the index's to retry.
    ASSERT_EQ(cli({"index-build", "DOCS", "--full"}).exitCode, 0);
    // The full rebuild without a password leaves locked out again; once the items no longer
    // include it, status no longer names it.
    ASSERT_TRUE(cli({"index-files", "docs", "--status"}).out.contains("password: 1"));
    ASSERT_EQ(cli({"index-save", "docs", "--folder", file("docs"), "--pdf", b}).exitCode, 0);
    EXPECT_FALSE(cli({"index-files", "docs", "--status"}).out.contains(locked));

    // Loaded by name, the items come in name order: the folder first.
    const CliResult listed = cli({"index-files", "docs", "1"});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_TRUE(listed.out.endsWith("\nTotal: 2 file(s)\n")) << listed.out.toStdString();
    EXPECT_TRUE(listed.out.startsWith("a.pdf\t" + a + "\t")) << listed.out.toStdString();
    EXPECT_EQ(cli({"index-files", "docs", "9"}).exitCode, 2);
    EXPECT_EQ(cli({"index-build", "nothing"}).exitCode, 1);

    // With --word only b.pdf matches; its hit list |2|, the single hit page and the snippet
    // <gamma> all point at page 2, where gamma was written.
    const CliResult search = cli({"fulltext-search", "gamma; nothing", "--index", "DOCS", "--word", "--json"});
    ASSERT_EQ(search.exitCode, 0) << search.err.toStdString();
    const QJsonObject found = QJsonDocument::fromJson(search.out.toUtf8()).object();
    EXPECT_EQ(found.value("countLine").toString(), "gamma; nothing:  1 files found");
    const QJsonObject row = found.value("rows").toArray().at(0).toObject();
    EXPECT_EQ(row.value("File Path").toString(), b);
    EXPECT_EQ(row.value("hitList").toString(), "|2|");
    EXPECT_EQ(row.value("Hit Pages").toString(), "1");
    EXPECT_EQ(row.value("pages").toArray(),
              QJsonArray({QJsonObject{{"page", 2}, {"snippets", QJsonArray({"<gamma>"})}}}))
        << "each hit page with the words around its hits";
    // No hits prints "0 file found"; an apostrophe in the query, or a search without --index,
    // fails.
    EXPECT_EQ(cli({"fulltext-search", "nowhere", "--index", "DOCS"}).out, "nowhere:  0 file found\n");
    EXPECT_EQ(cli({"fulltext-search", "it's", "--index", "DOCS"}).exitCode, 1);
    EXPECT_EQ(cli({"fulltext-search", "x"}).exitCode, 1) << "no index named";

    EXPECT_TRUE(cli({"index-list"}).out.startsWith("DOCS\t3\t"));
    // index-delete asks a question: it fails until --yes answers it, and a second delete fails
    // because the index is gone, leaving the list empty.
    EXPECT_EQ(cli({"index-delete", "docs"}).exitCode, 1) << "the question is unanswered";
    EXPECT_EQ(cli({"--yes", "index-delete", "docs"}).exitCode, 0);
    EXPECT_EQ(cli({"--yes", "index-delete", "docs"}).exitCode, 1) << "gone already";
    EXPECT_EQ(cli({"index-list"}).out, "");
}

TEST_F(IndexCommandsTest, ScansAreReadByOcrInIndexesAndConversions)
{
    QDir().mkpath(file("scans"));
    // The sentence is in the scan only as an image, so plain conversion finds no text while an OCR
    // footer with eng finds it; OCR with png output is a usage error.
    const QString scan =
        ScannedPdf(file("scans/letter.pdf"), {"Dear committee, the bridge inspection is complete."}, 300, -0.5);

    QDir().mkpath(file("out"));
    // Returns the text of the file whose path convert printed, or standard error when that file
    // cannot be opened, so a failed conversion shows its message in the expectation.
    const auto convertedText = [&](const QStringList& options) {
        const CliResult converted = cli(QStringList{"convert", scan, "--out", file("out")} + options);
        QFile text(converted.out.trimmed());
        return text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readAll()) : converted.err;
    };
    EXPECT_FALSE(convertedText({"--footer", "plain"}).contains("inspection")) << "no text layer";
    EXPECT_TRUE(convertedText({"--footer", "ocr", "--ocr", "eng"}).contains("inspection"));
    EXPECT_EQ(cli({"convert", scan, "--out", file("out"), "--type", "png", "--ocr", "eng"}).exitCode, 2);

    // A language list with a path part, an unknown name or a trailing plus is refused with a
    // message about OCR, and no index is saved for any of them.
    for (const char* languages : {"eng/../x", "klingon", "eng+"}) {
        const CliResult refused = cli({"index-save", "scans", "--folder", file("scans"), "--ocr", languages});
        EXPECT_EQ(refused.exitCode, 1) << languages;
        EXPECT_TRUE(refused.err.contains("OCR")) << refused.err.toStdString();
    }
    EXPECT_EQ(cli({"index-list"}).out, "") << "nothing saved";
    ASSERT_EQ(cli({"index-save", "scans", "--folder", file("scans"), "--ocr", "eng"}).exitCode, 0);
    // The build reports its one page as read by OCR; in the search JSON that page is marked ocr
    // and its snippet holds the words around the hit, with the hit in angle brackets.
    const CliResult built = cli({"index-build", "scans"});
    EXPECT_TRUE(built.out.startsWith("files: 1 of 1, pages: 1 of 1 (1 by OCR)\n")) << built.out.toStdString();
    const CliResult found = cli({"fulltext-search", "inspection", "--index", "SCANS", "--json"});
    const QJsonObject page = QJsonDocument::fromJson(found.out.toUtf8())
                                 .object()
                                 .value("rows")
                                 .toArray()
                                 .at(0)
                                 .toObject()
                                 .value("pages")
                                 .toArray()
                                 .at(0)
                                 .toObject();
    EXPECT_TRUE(page.value("ocr").toBool()) << found.out.toStdString();
    EXPECT_TRUE(page.value("snippets").toArray().at(0).toString().contains("bridge <inspection> is"))
        << found.out.toStdString();
    EXPECT_TRUE(cli({"index-files", "scans", "--status"}).out.contains("indexed, 1 page, 1 by OCR"));
}

}  // namespace
