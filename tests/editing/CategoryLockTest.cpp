/*
 * Checks CategoryLock. apply judges a password dialog's fields in New, Change and Unlock modes,
 * and the ask helpers keep asking ScriptedUi for scripted answers until the right password or a
 * cancel. Each table case builds a fresh Catalogue holding one top-level "Secret" category whose
 * password storedForm prepares. It then runs apply and checks the refusal message and focus, the
 * Locked flag and what Pwd now holds. New hashes are Argon2id strings. Plain stored values are
 * still accepted and, once matched, are replaced with a hash.
 */
#include "editing/CategoryLock.h"
#include "support/CatalogueFixtures.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// What a category's stored password should look like after the dialog's OK.
enum class Stored { Unchanged, Hash, Blank };

struct LockCase {
    const char* name;
    QString pwd;  // before; "hash:X" stands for the hash of X
    PasswordMode mode;
    PasswordFields fields;
    std::optional<Msg> refusal;
    // The field that should get the cursor after a refusal; it is only checked when a refusal is
    // expected.
    PasswordField focus;
    Stored stored;
    // The expected Locked flag after apply, whether or not the dialog was refused.
    bool locked;
};

QString storedForm(const QString& pwd)
{
    // "hash:abc" becomes CategoryLock::hash("abc"); any other text is stored as it is, like a
    // plain password from older data.
    return pwd.startsWith("hash:") ? CategoryLock::hash(pwd.mid(5)) : pwd;
}

TEST(CategoryLockTest, DialogVerdictsAndWhatTheyStore)
{
    using enum PasswordMode;
    using enum PasswordField;
    // Typed passwords are trimmed, so "  " and " " mean no password and " abc " matches "abc". A
    // quote in any field is refused, with focus on that field. A wrong original in Change mode
    // puts the focus on Original. Plain stored values compare case-sensitively, so "olD" does not
    // open "old".
    const std::vector<LockCase> cases{
        {"first password", {}, New, {{}, "abc", "abc"}, {}, Password, Stored::Hash, true},
        {"blank first password sets none", {}, New, {{}, "  ", " "}, {}, Password, Stored::Blank, false},
        {"double quote", {}, New, {{}, "a\"b", "a\"b"}, Msg::QuotesIllegal, Password, Stored::Unchanged, false},
        {"quote in confirmation",
         {},
         New,
         {{}, "ab", "a'b"},
         Msg::QuotesIllegal,
         Confirmation,
         Stored::Unchanged,
         false},
        {"confirmation differs",
         {},
         New,
         {{}, "abc", "abd"},
         Msg::ConfirmPasswordDiffers,
         Password,
         Stored::Unchanged,
         false},
        {"wrong original",
         "hash:abc",
         Change,
         {"abd", "new", "new"},
         Msg::IncorrectPassword,
         Original,
         Stored::Unchanged,
         true},
        {"change", "hash:abc", Change, {" abc ", "new", "new"}, {}, Password, Stored::Hash, true},
        {"change to blank", "hash:abc", Change, {"abc", "", ""}, {}, Password, Stored::Blank, false},
        {"quote after a right original",
         "hash:abc",
         Change,
         {"abc", "x'y", "x'y"},
         Msg::QuotesIllegal,
         Password,
         Stored::Unchanged,
         true},
        {"unlock with spaces around", "hash:abc", Unlock, {{}, " abc ", {}}, {}, Password, Stored::Unchanged, false},
        {"unlock with a wrong password",
         "hash:abc",
         Unlock,
         {{}, "abd", {}},
         Msg::IncorrectPassword,
         Password,
         Stored::Unchanged,
         true},
        {"legacy plain value opens and is hashed", "old", Unlock, {{}, "old", {}}, {}, Password, Stored::Hash, false},
        {"legacy plain value refuses others",
         "old",
         Unlock,
         {{}, "olD", {}},
         Msg::IncorrectPassword,
         Password,
         Stored::Unchanged,
         true},
        {"legacy original for a change", "old", Change, {"old", "new", "new"}, {}, Password, Stored::Hash, true},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        Catalogue catalogue;
        const int node = addCategory(catalogue, Catalogue::TopLevel, "Secret", storedForm(c.pwd));
        const QString before = catalogue.data(node).Pwd;
        const std::optional<PasswordRefusal> refusal = CategoryLock::apply(catalogue, node, c.mode, c.fields);
        // ASSERT ends this case before it reads the message and focus of a refusal that does not
        // exist.
        ASSERT_EQ(refusal.has_value(), c.refusal.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->message, *c.refusal);
            EXPECT_EQ(refusal->focus, c.focus);
        }
        const NodeData& after = catalogue.data(node);
        EXPECT_EQ(after.Locked, c.locked);
        switch (c.stored) {
        case Stored::Unchanged: EXPECT_EQ(after.Pwd, before); break;
        case Stored::Blank: EXPECT_FALSE(after.HasPassword()); break;
        case Stored::Hash: {
            // A fresh hash must differ from the old value, match the typed text, and fail when one
            // extra character is added.
            EXPECT_TRUE(after.Pwd.startsWith("$argon2id$")) << after.Pwd.toStdString();
            EXPECT_NE(after.Pwd, before);
            const QString& typed = c.fields.password;
            EXPECT_TRUE(CategoryLock::matches(after.Pwd, typed));
            EXPECT_FALSE(CategoryLock::matches(after.Pwd, typed + "x"));
            break;
        }
        }
    }
}

TEST(CategoryLockTest, TheDialogStaysOpenUntilTheRightPasswordOrCancel)
{
    Catalogue catalogue;
    const int node = addCategory(catalogue, Catalogue::TopLevel, "Secret", CategoryLock::hash("abc"));

    ScriptedUi ui;
    // Two wrong answers come before the right one; each wrong answer shows message 31, and the
    // dialog asks again.
    ui.password("no");
    ui.password("still no");
    ui.password("abc");
    EXPECT_TRUE(CategoryLock::askCategoryPassword(catalogue, node, ui));
    EXPECT_EQ(ui.messages(), (std::vector<int>{31, 31}));
    EXPECT_FALSE(catalogue.data(node).Locked);

    // Locks the category again so the next step can show that a cancel leaves it locked.
    NodeData locked = catalogue.data(node);
    locked.Locked = true;
    catalogue.setData(node, locked);
    const QString stored = catalogue.data(node).Pwd;
    ScriptedUi cancelling;
    // A single nullopt answer acts as a cancel; both helpers return false and record the modes
    // Unlock and Change.
    cancelling.password(std::nullopt);
    EXPECT_FALSE(CategoryLock::askCategoryPassword(catalogue, node, cancelling));
    EXPECT_FALSE(CategoryLock::askNewCategoryPassword(catalogue, node, cancelling));
    EXPECT_EQ(cancelling.passwordModes, (std::vector<PasswordMode>{PasswordMode::Unlock, PasswordMode::Change}));
    EXPECT_TRUE(catalogue.data(node).Locked);
    EXPECT_EQ(catalogue.data(node).Pwd, stored);

    ScriptedUi document;
    document.password(" secret ");
    // The document password is trimmed; once the scripted answers run out, the next call returns
    // nullopt.
    EXPECT_EQ(CategoryLock::askDocumentPassword("file.pdf", document), "secret");
    EXPECT_EQ(CategoryLock::askDocumentPassword("file.pdf", document), std::nullopt);
}

}  // namespace
