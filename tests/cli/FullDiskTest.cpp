#include "core/Workspace.h"
#include "support/ArchiveFactory.h"
#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace {

class FullDiskTest : public TempHome {
protected:
    CliResult cli(const QStringList& args, const QByteArray& input = {}, qint64 limit = -1)
    {
        return runCli(homePath(), args, input, limit);
    }

    static QByteArray digest(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray("absent");
    }

    // Files a writer left beside its target.
    static QStringList leftovers(const QString& folder)
    {
        return QDir(folder).entryList({QStringLiteral(".*.new")}, QDir::Files | QDir::Hidden);
    }
};

// Every writer meets a disk that fills up while it writes: it fails, says so, and the
// file it would have replaced or made is as it was.
TEST_F(FullDiskTest, AWriteThatFailsLeavesTheTargetAsItWas)
{
    QDir().mkpath(file("in"));
    const QString heavy = PdfFactory::heavy(file("in/heavy.pdf"));
    // Below every file the writers make (each holds the page of noise), above the
    // catalogue's own files.
    const qint64 limit = 300 * 1024;
    ASSERT_GT(QFileInfo(heavy).size(), 2 * limit);
    {
        ScriptedUi ui;
        Workspace first(paths(), ui);
        ASSERT_EQ(first.store.ConnectCatalogue(), StoreOutcome::Done);
    }
    ASSERT_EQ(cli({"add-category", "Books"}).exitCode, 0);
    ASSERT_EQ(cli({"add-record", heavy, "--parent", "1"}).exitCode, 0);
    const QString small = PdfFactory::textPdf(file("in/small.pdf"), {"small"});
    const QString archive = ArchiveFactory::zip(file("in/heavy.zip"), {{"heavy.pdf", [&] {
                                                                            QFile f(heavy);
                                                                            f.open(QIODevice::ReadOnly);
                                                                            return f.readAll();
                                                                        }()}});
    QDir().mkpath(file("out"));

    struct Case {
        const char* writer;
        QStringList args;
        QByteArray input;
        QString target;  // the file the writer replaces or makes
    };
    const Case cases[] = {
        {"encrypt in place", {"encrypt", heavy, "--level", "aes-256", "--passwords-stdin"}, "master=owner\n", heavy},
        {"compress in place", {"compress", heavy}, {}, heavy},
        {"title written into the record's file", {"modify", "2", "--title", "New title"}, {}, heavy},
        {"merge output", {"merge", file("out/merged.pdf"), heavy, small}, {}, file("out/merged.pdf")},
        {"copy of a record's file", {"copy-file", "2", file("out")}, {}, file("out/heavy.pdf")},
        {"backup copy", {"backup", "--all", file("backup")}, {}, file("backup/Books/heavy.pdf")},
        {"page image", {"convert", heavy, "--type", "png", "--out", file("out")}, {}, file("out/heavy1output.PNG")},
        {"extracted member", {"extract", archive, file("out")}, {}, file("out/heavy/heavy.pdf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer);
        const QByteArray before = digest(c.target);
        const CliResult result = cli(c.args, c.input, limit);
        EXPECT_NE(result.exitCode, 0) << result.out.toStdString();
        EXPECT_TRUE(result.err.contains("larger than this disk")) << result.err.toStdString();
        EXPECT_EQ(digest(c.target), before);
        EXPECT_EQ(leftovers(QFileInfo(c.target).path()), QStringList());
    }
    EXPECT_EQ(digest(heavy), digest(file("in/heavy.pdf"))) << "the record's file is whole";
    const CliResult info = cli({"info", heavy});
    EXPECT_EQ(info.exitCode, 0) << info.err.toStdString();
}

// The settings file is read back after a write: one the disk did not take whole is put
// back as it was, and the command says so.
TEST_F(FullDiskTest, TheSettingsFileStaysWholeWhenAWriteFails)
{
    ASSERT_EQ(cli({"settings"}).exitCode, 0);  // every default written
    const qint64 limit = QFileInfo(paths().settingsFile()).size() + 64;
    const CliResult refused = cli({"settings", "set", "ViewerParam", QString(200, QLatin1Char('x'))}, {}, limit);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith("message 2: ")) << refused.err.toStdString();
    const CliResult after = cli({"settings", "--json"});
    EXPECT_EQ(after.exitCode, 0) << "still a whole settings file";
    const QJsonObject values = QJsonDocument::fromJson(after.out.toUtf8()).object();
    EXPECT_EQ(values.value("ViewerParam").toString(), "") << "the value that did not fit is not there";
    EXPECT_EQ(values.value("ZoomRate").toInt(), 25) << "every other value is as it was";
}

}  // namespace
