/*
 * Runs the command-line program over a saved catalogue to check the rules every command shares.
 * Relative paths are stored absolute, anything under a locked category needs its password, and
 * failures give a plain reason with exit 1. Without the reader, only commands that need page
 * content fail; control characters are shown escaped, and bash completion works. saveCatalogue
 * builds the tree through a Workspace and saves it once; the tests then drive the program only
 * through cli, so each command sees what earlier ones wrote to the home.
 */
#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "search/SearchFolders.h"
#include "support/CatalogueFixtures.h"
#include "support/CliRunner.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>

namespace {

// What every command owes a shell: paths that mean the same from any folder, the window's
// lock rule, plain answers, and output that cannot drive the terminal.
class CommandLineRulesTest : public TempHome {
protected:
    CliResult cli(const QStringList& args, const QByteArray& input = {}) { return runCli(homePath(), args, input); }

    // Books (1) holding Manual (2); Private (3), locked with "pw", holding Diary (4).
    void saveCatalogue()
    {
        ScriptedUi ui;
        Workspace workspace(paths(), ui);
        ASSERT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
        Catalogue& c = workspace.catalogue;
        addRecord(c, addCategory(c, Catalogue::TopLevel, "Books"), "Manual", pdf);
        // The category's lock is the hash of "pw", the password later commands pass on standard
        // input.
        addRecord(c, addCategory(c, Catalogue::TopLevel, "Private", CategoryLock::hash("pw")), "Diary", pdf);
        ASSERT_EQ(workspace.store.SaveAllRecords(false), StoreOutcome::Done);
    }

    // Built when the fixture is constructed, so each test gets its own doc.pdf in its own home.
    QString pdf = PdfFactory::textPdf(file("doc.pdf"), {"words"});
};

TEST_F(CommandLineRulesTest, PathsAreStoredAbsoluteWhateverTheWorkingFolder)
{
    ASSERT_EQ(cli({"paths"}).exitCode, 0);
    const QString before = QDir::currentPath();
    // The guard restores the working folder even when an ASSERT returns early, so a changed
    // current folder cannot leak into later tests.
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
    ASSERT_TRUE(QDir::setCurrent(file("")));
    QDir().mkpath("out");
    ASSERT_EQ(cli({"add-category", "Books"}).exitCode, 0);
    EXPECT_EQ(cli({"add-record", "./doc.pdf", "--parent", "1", "--display", "Doc"}).exitCode, 0);
    EXPECT_EQ(cli({"index-save", "rel", "--folder", ".", "--pdf", "doc.pdf"}).exitCode, 0);
    EXPECT_EQ(cli({"search-folders", ".", "./"}).exitCode, 0);
    // Traced: doc.pdf converted into out becomes out/doc1output.txt, printed as an absolute path.
    EXPECT_EQ(cli({"convert", "doc.pdf", "--out", "out"}).out, file("out/doc1output.txt") + "\n");

    // Back in the original folder the relative forms could no longer resolve, so finding the full
    // pdf path shows it was stored absolute.
    QDir::setCurrent(before);
    const QJsonArray nodes = QJsonDocument::fromJson(cli({"tree", "--json"}).out.toUtf8()).array();
    EXPECT_EQ(nodes.at(1).toObject().value("filePath").toString(), pdf);
    for (const char* item : {"1", "2"})
        EXPECT_TRUE(cli({"index-files", "REL", item}).out.contains(pdf)) << "item " << item << " names it from here";
    ScriptedUi ui;
    Workspace workspace(paths(), ui);
    // Both . and ./ clean to the home folder, which is why only one entry remains.
    EXPECT_EQ(LoadSearchFolders(workspace.settings, ui), QStringList{QDir::cleanPath(file(""))})
        << "a folder given twice is saved once";
}

TEST_F(CommandLineRulesTest, WhatLiesInALockedCategoryNeedsItsPassword)
{
    saveCatalogue();
    QDir().mkpath(file("copies"));
    // Each command either touches Diary inside Private or would put something into Private; all
    // must fail before changing anything.
    const QStringList refused[] = {
        {"modify", "4", "--comment", "changed"},
        {"delete", "4", "--yes"},
        {"move", "4", "--end"},
        {"paste", "4", "--top"},
        {"paste", "2", "--into", "3"},
        {"move", "2", "--onto", "3", "--place", "child"},
        {"copy-file", "4", file("copies")},
        {"add-record", pdf, "--parent", "3"},
    };
    for (const QStringList& args : refused) {
        const CliResult result = cli(args);
        EXPECT_EQ(result.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains("Private is locked")) << result.err.toStdString();
    }
    // A locked category is listed without its children.
    EXPECT_EQ(cli({"tree"}).out, "Books\n  Manual\t" + pdf + "\nPrivate\tlocked\n") << "nothing changed";
    EXPECT_EQ(cli({"modify", "4", "--comment", "changed", "--password-stdin"}, "wrong\n").exitCode, 1);

    // With the right password the same modify succeeds, and moving Manual into Private empties
    // Books and hides Manual behind the lock.
    EXPECT_EQ(cli({"modify", "4", "--comment", "changed", "--password-stdin"}, "pw\n").exitCode, 0);
    EXPECT_EQ(cli({"move", "2", "--onto", "3", "--place", "child", "--password-stdin"}, "pw\n").exitCode, 0);
    EXPECT_EQ(cli({"tree"}).out, "Books\nPrivate\tlocked\n");
}

TEST_F(CommandLineRulesTest, PlainAnswersForWhatCannotBeDone)
{
    saveCatalogue();
    ASSERT_EQ(cli({"index-save", "DOCS", "--pdf", pdf}).exitCode, 0);
    const QString noPages = PdfFactory::pageTreeLoop(file("loop.pdf"));
    const struct {
        QStringList args;
        const char* err;
    } cases[] = {
        {{"fulltext-search", "fox", "--index", "NOSUCH"}, "quillery-cli: there is no index named NOSUCH\n"},
        {{"compress"}, "message 5: "},
        {{"convert", pdf, "--out", file("missing")}, "quillery-cli: the folder "},
        {{"convert", noPages, "--out", file("")}, "quillery-cli: the file has no page that can be read\n"},
        {{"view", pdf, "--dry-run"}, "quillery-cli: no viewer program is set"},
        {{"index-save", "X", "--category", "2"}, "quillery-cli: 2 is the FileID of a record, not a category\n"},
    };
    // Only the start of stderr is compared, since some messages go on with a path or a catalogue
    // text.
    for (const auto& c : cases) {
        const CliResult result = cli(c.args);
        EXPECT_EQ(result.exitCode, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(result.err.startsWith(c.err)) << result.err.toStdString();
    }
    EXPECT_TRUE(cli({"convert", pdf, "--out", file("missing")}).err.contains(file("missing") + " does not exist"));
}

// Without its reader the command line still reads what qpdf reads, and what needs page
// content fails with the reason, claiming nothing.
TEST_F(CommandLineRulesTest, WithoutItsReaderPageContentFailsAndSaysWhy)
{
    saveCatalogue();
    ASSERT_EQ(cli({"index-save", "DOCS", "--pdf", pdf}).exitCode, 0);
    // Pointing QUILLERY_WORKER at a path that does not exist keeps the reader from starting; the
    // guard removes the variable afterwards so later tests get the reader back.
    qputenv("QUILLERY_WORKER", "/nonexistent");
    const auto unset = qScopeGuard([] { qunsetenv("QUILLERY_WORKER"); });
    const QString other = PdfFactory::textPdf(file("other.pdf"), {"more"});
    for (const QStringList& works : {QStringList{"info", pdf}, QStringList{"add-record", other, "--parent", "1"},
                                     QStringList{"preview-size", pdf}}) {
        const CliResult result = cli(works);
        EXPECT_EQ(result.exitCode, 0) << works.join(' ').toStdString() << ": " << result.err.toStdString();
    }
    const QString why = "the PDF reader (quillery-reader) could not be started";
    // These three need page content, so each fails with the reason and prints no message 50.
    for (const QStringList& fails : {QStringList{"text", pdf, "1"}, QStringList{"convert", pdf, "--out", file("")},
                                     QStringList{"index-build", "DOCS"}}) {
        const CliResult result = cli(fails);
        EXPECT_EQ(result.exitCode, 1) << fails.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(why)) << result.err.toStdString();
        EXPECT_FALSE(result.out.contains("message 50")) << result.out.toStdString();
    }
}

// A title or a name may hold anything: the terminal sees escapes, one node per line.
TEST_F(CommandLineRulesTest, ControlCharactersAreShownEscaped)
{
    // In UTF-16, as a title can hold any character.
    QByteArray utf16("\xFE\xFF");
    // Each byte becomes a big-endian UTF-16 unit through a leading zero byte, after the FE FF byte
    // order mark.
    for (const char c : QByteArray("Evil\x1b]0;pwned\x07 title"))
        utf16 += QByteArray(1, '\0') + c;
    const QString titled = PdfFactory::withRawTitle(pdf, file("titled.pdf"), utf16);
    const QString info = cli({"info", titled}).out;
    // ESC is shown as \e and BEL as \x07, so the title cannot drive the terminal.
    EXPECT_TRUE(info.contains("Title(PDF): Evil\\e]0;pwned\\x07 title\n")) << info.toStdString();
    {
        // The Workspace lives only in this block, so it is gone before the program reads the tree.
        ScriptedUi ui;
        Workspace workspace(paths(), ui);
        ASSERT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
        addRecord(workspace.catalogue, Catalogue::TopLevel, "two\nlines\tand\x1b[2J", titled);
        ASSERT_EQ(workspace.store.SaveAllRecords(false), StoreOutcome::Done);
    }
    // The newline and tab in the display name are escaped too, keeping the node on one line before
    // the tab that starts its path.
    EXPECT_EQ(cli({"tree"}).out, "two\\nlines\\tand\\e[2J\t" + titled + "\n");
}

}  // namespace

namespace {

// The completion script asks the program itself: its commands, each one's options, and
// the names of the home's indexes after --index.
TEST_F(CommandLineRulesTest, CompletionOffersCommandsOptionsAndIndexNames)
{
    ASSERT_EQ(cli({"paths"}).exitCode, 0);
    // Saving PAPERS in this home gives completion an index name to offer.
    ASSERT_EQ(cli({"index-save", "PAPERS", "--pdf", pdf}).exitCode, 0);
    const QString script = file("completion.bash");
    {
        QFile out(script);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(cli({"completion"}).out.toUtf8());
    }
    const auto complete = [&](const QString& line) {
        QProcess bash;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program's own folder goes first on PATH, since the script calls quillery-cli to ask
        // for commands, options and names.
        env.insert("PATH", QFileInfo(cliProgram()).absolutePath() + ":" + env.value("PATH"));
        bash.setProcessEnvironment(env);
        // The line is spliced unquoted into a bash array, so its words split as bash splits them;
        // COMP_CWORD points at the last word, the one being completed.
        bash.start("bash",
                   {"-c",
                    QStringLiteral("source '%1'; COMP_WORDS=(%2); COMP_CWORD=$((${#COMP_WORDS[@]} - 1));"
                                   " _quillery_cli; echo \"${COMPREPLY[*]}\"")
                        .arg(script, line)});
        bash.waitForFinished();
        return QString::fromUtf8(bash.readAllStandardOutput()).trimmed();
    };
    EXPECT_EQ(complete("quillery-cli index-b"), "index-build");
    // The home is single-quoted so it stays one word, and passing --home lets completion list this
    // home's indexes.
    EXPECT_EQ(complete("quillery-cli --home '" + homePath() + "' fulltext-search fox --index P"), "PAPERS");
    EXPECT_EQ(complete("quillery-cli convert x.pdf --fo"), "--footer");
    EXPECT_EQ(complete("quillery-cli help conv"), "convert");
    const CliResult help = cli({"help", "index-save"});
    EXPECT_TRUE(help.out.contains("--folder DIR")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("example:\n  quillery-cli index-save PAPERS")) << help.out.toStdString();
}

}  // namespace
