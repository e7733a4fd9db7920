/*
 * Checks the password and verify-password commands on a catalogue built directly through a
 * Workspace, reading the stored password back through a fresh Workspace after each command.
 * Passwords come only on standard input, one per line: setting reads the current password when
 * there is one, then the new one and its repeat. A set password is stored as an argon2id hash, and
 * a plain-text one is replaced by a hash once it verifies.
 */
#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "support/CatalogueFixtures.h"
#include "support/CliRunner.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

namespace {

class PasswordCommandsTest : public TempHome {
protected:
    // Categories 1 "Open" (no password) and 2 "Old" (a password kept in plain text).
    void saveCatalogue()
    {
        ScriptedUi ui;
        Workspace workspace(paths(), ui);
        ASSERT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
        addCategory(workspace.catalogue, Catalogue::TopLevel, "Open");
        addCategory(workspace.catalogue, Catalogue::TopLevel, "Old", "old");
        ASSERT_EQ(workspace.store.SaveAllRecords(false), StoreOutcome::Done);
    }

    // Loads the saved records into a fresh Workspace, so it sees what the last command wrote; node
    // is the catalogue index, one less than the command-line id.
    QString storedPassword(int node)
    {
        ScriptedUi ui;
        Workspace workspace(paths(), ui);
        EXPECT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
        EXPECT_EQ(workspace.store.LoadRecords(), StoreOutcome::Done);
        return workspace.catalogue.data(node).Pwd;
    }
};

TEST_F(PasswordCommandsTest, SetVerifyAndRemoveAPasswordFromStandardInput)
{
    saveCatalogue();
    // Open has no password yet, so the two lines are the new password and its repeat; neither
    // output holds the password.
    CliResult set = runCli(homePath(), {"password", "1", "--password-stdin"}, "abc\nabc\n");
    EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, "password set for Open\n");
    EXPECT_TRUE(storedPassword(0).startsWith("$argon2id$"));
    EXPECT_FALSE(set.out.contains("abc") || set.err.contains("abc"));

    // Verification ignores the blanks around abc; abd is refused with message 31.
    EXPECT_EQ(runCli(homePath(), {"verify-password", "1", "--password-stdin"}, " abc \n").exitCode, 0);
    const CliResult wrong = runCli(homePath(), {"verify-password", "1", "--password-stdin"}, "abd\n");
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.startsWith("message 31: ")) << wrong.err.toStdString();

    // The first line is the current password, then a new one and a repeat that differs, refused
    // with message 32; two empty lines instead remove the password.
    const CliResult differs = runCli(homePath(), {"password", "1", "--password-stdin"}, "abc\nnew\nnot new\n");
    EXPECT_EQ(differs.exitCode, 1);
    EXPECT_TRUE(differs.err.startsWith("message 32: ")) << differs.err.toStdString();

    const CliResult removed = runCli(homePath(), {"password", "1", "--password-stdin"}, "abc\n\n\n");
    EXPECT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    EXPECT_EQ(removed.out, "password removed from Open\n");
    EXPECT_TRUE(storedPassword(0).trimmed().isEmpty());
}

TEST_F(PasswordCommandsTest, ALegacyPasswordIsHashedOnceVerified)
{
    saveCatalogue();
    // A wrong answer leaves the plain-text old as stored; the right one turns it into an argon2id
    // hash that CategoryLock::matches still accepts for old.
    EXPECT_EQ(runCli(homePath(), {"verify-password", "2", "--password-stdin"}, "wrong\n").exitCode, 1);
    EXPECT_EQ(storedPassword(1), "old") << "a refused check changes nothing";
    EXPECT_EQ(runCli(homePath(), {"verify-password", "2", "--password-stdin"}, "old\n").exitCode, 0);
    const QString stored = storedPassword(1);
    EXPECT_TRUE(stored.startsWith("$argon2id$"));
    EXPECT_TRUE(CategoryLock::matches(stored, "old"));
}

TEST_F(PasswordCommandsTest, PasswordsNeverComeAsArgumentsOrWithoutAnInput)
{
    saveCatalogue();
    // A password given as an argument is a usage error; without --password-stdin the error names
    // that option; one line where two are needed fails and stores nothing.
    EXPECT_EQ(runCli(homePath(), {"password", "1", "abc"}).exitCode, 2);
    const CliResult noStdin = runCli(homePath(), {"verify-password", "2"});
    EXPECT_EQ(noStdin.exitCode, 1);
    EXPECT_TRUE(noStdin.err.contains("--password-stdin"));
    const CliResult ended = runCli(homePath(), {"password", "1", "--password-stdin"}, "abc\n");
    EXPECT_EQ(ended.exitCode, 1);
    EXPECT_TRUE(storedPassword(0).isEmpty()) << "a half-given password sets nothing";
    EXPECT_EQ(runCli(homePath(), {"verify-password", "1", "--password-stdin"}, "x\n").exitCode, 1)
        << "a category without a password has nothing to verify";
    EXPECT_EQ(runCli(homePath(), {"password", "9", "--password-stdin"}, "a\na\n").exitCode, 1);
}

}  // namespace
