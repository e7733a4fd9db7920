#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

class ViewCommandsTest : public TempHome {};

TEST_F(ViewCommandsTest, ADryRunShowsTheCallAndChangesNothing)
{
    const QString pdf = PdfFactory::textPdf(file("it's; a $(test).pdf"), {"a"});
    const CliResult dry =
        runCli(homePath(), {"view", pdf, "--exe", "/usr/bin/viewer", "--param", "-p \"2 3\"", "--dry-run"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_EQ(dry.out, "/usr/bin/viewer\n-p\n2 3\n" + pdf + "\n");
    const CliResult json = runCli(homePath(), {"view", pdf, "--exe", "/usr/bin/viewer", "--dry-run", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8()).array(), QJsonArray({"/usr/bin/viewer", pdf}));
    EXPECT_EQ(runCli(homePath(), {"recent"}).out, QString(10, '\n')) << "a dry run records nothing";
}

TEST_F(ViewCommandsTest, ViewingStartsTheViewerAndRemembersTheFile)
{
    const QString a = PdfFactory::textPdf(file("a.pdf"), {"a"});
    const QString b = PdfFactory::textPdf(file("b.pdf"), {"b"});
    for (const QString& pdf : {a, b, a})
        ASSERT_EQ(runCli(homePath(), {"view", pdf, "--exe", "/bin/true"}).exitCode, 0);
    const CliResult recent = runCli(homePath(), {"recent", "--json"});
    const QJsonArray recentSlots = QJsonDocument::fromJson(recent.out.toUtf8()).array();
    ASSERT_EQ(recentSlots.size(), 10);
    EXPECT_EQ(recentSlots.at(0).toString(), a);
    EXPECT_EQ(recentSlots.at(1).toString(), b);
    EXPECT_EQ(recentSlots.at(2).toString(), "");

    const CliResult invalid =
        runCli(homePath(), {"view", PdfFactory::textFile(file("notes.pdf")), "--exe", "/bin/true"});
    EXPECT_EQ(invalid.exitCode, 1);
    EXPECT_TRUE(invalid.err.startsWith("message 55: "));
    EXPECT_EQ(runCli(homePath(), {"recent"}).out.section('\n', 0, 0), a) << "an invalid file is not remembered";
    EXPECT_EQ(runCli(homePath(), {"view", a}).exitCode, 1) << "no viewer program is set";
}

TEST_F(ViewCommandsTest, PreviewSizeUsesTheFirstPage)
{
    const QString letter = PdfFactory::onePageClaiming(file("letter.pdf"), 1);
    const CliResult size = runCli(homePath(), {"preview-size", letter, "--zoom", "25"});
    EXPECT_EQ(size.exitCode, 0) << size.err.toStdString();
    EXPECT_EQ(size.out, "window 262x327\npanel 249x283\nviewer 242x276\n");
    EXPECT_EQ(runCli(homePath(), {"preview-size", letter, "--zoom", "many"}).exitCode, 2);
}

}  // namespace
