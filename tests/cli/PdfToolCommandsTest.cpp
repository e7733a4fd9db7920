/*
 * Checks that merge and compress report what they did: merge needs at least two inputs, gives an
 * output named without an extension the .PDF extension and overwrites an existing file only with
 * --yes, and compress reports each file given, skipping one that does not exist.
 */
#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class PdfToolCommandsTest : public TempHome {
protected:
    CliResult cli(const QStringList& args) { return runCli(homePath(), args); }
};

TEST_F(PdfToolCommandsTest, MergeAndCompressReportWhatTheyDid)
{
    const QString a = PdfFactory::textPdf(file("a.pdf"), {"a"});
    const QString b = PdfFactory::textPdf(file("b.pdf"), {"b"});
    // A single input is refused with message 53.
    EXPECT_TRUE(cli({"merge", file("out"), a}).err.startsWith("message 53: "));
    const CliResult merged = cli({"merge", file("out"), a, b});
    EXPECT_EQ(merged.exitCode, 0) << merged.err.toStdString();
    EXPECT_EQ(merged.out, "merged: " + file("out.PDF") + "\nmessage 52: PDF files merging successfully.\n")
        << "the closing message comes last";
    EXPECT_EQ(cli({"merge", file("out.PDF"), a, b}).exitCode, 1) << "an existing file needs --yes";
    EXPECT_EQ(cli({"--yes", "merge", file("out.PDF"), a, b}).exitCode, 0);

    // loose is a.pdf rewritten uncompressed, so compress must shrink it; missing.pdf does not
    // exist, yet the command exits 0 and lists it as skipped.
    const QString loose = PdfFactory::uncompressed(a, file("loose.pdf"));
    const CliResult compressed = cli({"compress", loose, file("missing.pdf"), "--json"});
    EXPECT_EQ(compressed.exitCode, 0) << compressed.err.toStdString();
    const QJsonArray files = QJsonDocument::fromJson(compressed.out.toUtf8()).array();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(0).toObject().value("result").toString(), "compressed");
    EXPECT_LT(files.at(0).toObject().value("bytesAfter").toInteger(),
              files.at(0).toObject().value("bytesBefore").toInteger());
    EXPECT_EQ(files.at(1).toObject().value("result").toString(), "skipped");
}

}  // namespace
