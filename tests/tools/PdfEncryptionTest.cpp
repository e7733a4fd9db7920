/*
 * Tests the PDF security operations: readSecurity() reads a file's encryption into Settings, the
 * set helpers change the level and the password boxes, validate() checks the fields, and apply()
 * writes the file. Tests reach Settings through the fixture's opened(), which queues a password
 * answer when one is given and expects no message on opening. Results are checked by reading the
 * file back with ReadPdfInfo, by opening it with PdfLibrary under each password, and by comparing
 * its bytes before and after. The cases cover unchanged files, levels chosen by password boxes,
 * keeping existing restrictions, removing security, the password checks, unreadable or read-only
 * files and the permission bits.
 */
#include "tools/PdfEncryption.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibrary.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QFile>

using namespace PdfEncryption;

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Gives None when the file cannot be loaded at all; otherwise it gives the role, if any, in which
// the string opens the file.
PdfLibrary::PasswordMatch openedWith(const QString& path, const QString& password)
{
    PdfLibrary library;
    if (library.LoadFromFile(path) == 0)
        return PdfLibrary::PasswordMatch::None;
    return library.SetPassword(password);
}

class PdfEncryptionTest : public TempHome {
protected:
    PdfEncryptionTest() { plain = PdfFactory::textPdf(file("plain.pdf"), {"secret words"}); }

    // The file read as the dialog opens, with the answers queued for its questions.
    Settings opened(const QString& path, const std::optional<QString>& password = std::nullopt)
    {
        // An answer is queued only when a password is given, so a file without security is opened
        // with no answer waiting.
        if (password)
            ui.password(*password);
        Opening opening = readSecurity(path, ui);
        // The streamed message dereferences shown, but it is evaluated only when the expectation
        // fails, that is when shown holds a value.
        EXPECT_FALSE(opening.shown) << MessageNumber(*opening.shown);
        return opening.settings;
    }

    ScriptedUi ui;
    QString plain;
};

TEST_F(PdfEncryptionTest, AFileWithoutSecurityIsWrittenOnlyWhenSomethingChanged)
{
    Settings s = opened(plain);
    EXPECT_EQ(s.level, Level::None);
    EXPECT_TRUE(s.okEnabled);
    EXPECT_FALSE(s.encrypted);
    // The bytes are kept to show that an unchanged apply leaves the file untouched.
    const QByteArray before = bytesOf(plain);
    EXPECT_EQ(apply(s, ui).outcome, Applied::Unchanged);
    EXPECT_EQ(bytesOf(plain), before);

    // Ticking the user box moves the level from None to AES-256; the level is then lowered to
    // 128-bit RC4 before the passwords are typed.
    setUserBox(s, true);
    EXPECT_EQ(s.level, Level::Aes256) << "a password box chooses AES-256 over no security";
    setLevel(s, Level::Rc4_128);
    setOwnerBox(s, true);
    s.user = s.userConfirm = "u";
    s.owner = s.ownerConfirm = "m";
    // validate returns no refusal when every check passes, so ASSERT_FALSE here means the settings
    // are accepted.
    ASSERT_FALSE(validate(s));
    EXPECT_EQ(apply(s, ui).outcome, Applied::Written);
    const PdfInfoRow row = ReadPdfInfo(plain);
    EXPECT_EQ(row[PdfField::UserPassword], "Yes");
    EXPECT_EQ(row[PdfField::MasterPassword], "Yes");
    EXPECT_EQ(row[PdfField::EncryptionLevel], "128-bit RC4 (Acrobat 5.0)");
    // Each password opens the written file and is recognised in its own role.
    EXPECT_EQ(openedWith(plain, "u"), PdfLibrary::PasswordMatch::User);
    EXPECT_EQ(openedWith(plain, "m"), PdfLibrary::PasswordMatch::Owner);
}

TEST_F(PdfEncryptionTest, ABoxTickedAndClearedAgainLeavesNoSecurity)
{
    Settings s = opened(plain);
    setUserBox(s, true);
    setUserBox(s, false);
    EXPECT_EQ(s.level, Level::None) << "the level the box chose goes with it";

    setOwnerBox(s, true);
    s.owner = s.ownerConfirm = "typed";
    setLevel(s, Level::None);
    EXPECT_FALSE(s.ownerBox) << "no security holds no passwords";
    EXPECT_TRUE(s.owner.isEmpty());
}

TEST_F(PdfEncryptionTest, AMasterPasswordAloneGivesAes256)
{
    Settings s = opened(plain);
    setOwnerBox(s, true);
    // With only the owner box ticked, the written file opens without a password, so ReadPdfInfo
    // reports no user password.
    s.owner = s.ownerConfirm = "m";
    ASSERT_FALSE(validate(s));
    ASSERT_EQ(apply(s, ui).outcome, Applied::Written);
    const PdfInfoRow row = ReadPdfInfo(plain);
    EXPECT_EQ(row[PdfField::UserPassword], "No");
    EXPECT_EQ(row[PdfField::EncryptionLevel], "256-bit AES (Acrobat X)");
}

TEST_F(PdfEncryptionTest, AnAesFileKeepsItsLevelAndItsOtherRestrictions)
{
    // An AES-256 file with an empty user password and the owner password "owner", opened here with
    // the owner password.
    const QString aes = PdfFactory::encrypted(plain, file("aes.pdf"), PdfFactory::Strength::Aes256, "", "owner", true);
    Settings s = opened(aes, QStringLiteral("owner"));
    EXPECT_EQ(s.level, Level::Aes256) << "the file's own level, never a lower one";
    const QByteArray before = bytesOf(aes);
    // Before any change, validate passes without checking and apply writes nothing.
    EXPECT_FALSE(validate(s)) << "OK without a change closes without checks";
    EXPECT_EQ(apply(s, ui).outcome, Applied::Unchanged);
    EXPECT_EQ(bytesOf(aes), before);
    EXPECT_TRUE(s.encrypted);
    EXPECT_TRUE(s.ownerBox);
    EXPECT_TRUE(s.boxes.lowResolution) << "printing is limited to low resolution";
    EXPECT_FALSE(s.boxes.assembly);
    // Here the box and the changed flag are set directly rather than through a helper, and the
    // owner password is filled into both fields before validation.
    s.boxes.assembly = true;
    s.changed = true;
    s.owner = s.ownerConfirm = "owner";
    ASSERT_FALSE(validate(s));
    ASSERT_EQ(apply(s, ui).outcome, Applied::Written);
    const PdfInfoRow row = ReadPdfInfo(aes);
    EXPECT_EQ(row[PdfField::EncryptionLevel], "256-bit AES (Acrobat X)");
    EXPECT_EQ(row[PdfField::Printing], "Allowed") << "still low resolution only";
    EXPECT_EQ(row[PdfField::Changing], "Not Allowed");
    EXPECT_EQ(row[PdfField::Assembly], "Allowed");
}

TEST_F(PdfEncryptionTest, RemovingSecurityNeedsTheOwnerPassword)
{
    const QString both = PdfFactory::encrypted(plain, file("both.pdf"), PdfFactory::Strength::Rc4_128, "u", "m");
    // With only the user password the file opens, but OK stays disabled, and the last prompt was
    // in document mode.
    ui.password(QStringLiteral("u"));
    const Opening withUser = readSecurity(both, ui);
    EXPECT_EQ(withUser.shown, Msg::OwnerPasswordNeeded);
    EXPECT_FALSE(withUser.settings.okEnabled);
    EXPECT_EQ(ui.passwordModes.back(), PasswordMode::Document);

    Settings s = opened(both, QStringLiteral("m"));
    // With the owner password, choosing no security writes a plain file whose text then reads with
    // a one-space password.
    setLevel(s, Level::None);
    ASSERT_FALSE(validate(s)) << "no security needs no password checks";
    ASSERT_EQ(apply(s, ui).outcome, Applied::Written);
    EXPECT_EQ(ReadPdfInfo(both)[PdfField::SecurityMethod], "No Security");
    EXPECT_EQ(PdfLibrary::ExtractFilePageText(both, " ", 1).text.trimmed(), "secret words");
}

TEST_F(PdfEncryptionTest, OkChecksThePasswordsInOrder)
{
    struct Case {
        bool userBox, ownerBox;
        QString user, userConfirm, owner, ownerConfirm;
        std::optional<Msg> message;
        Field focus;
    };
    // Each row gives the fields, the refusal expected and the field to focus; the last row has
    // nothing wrong and must pass.
    const Case cases[] = {
        {true, true, "0", "0", "m", "m", Msg::OpenPasswordBlank, Field::UserPassword},
        {true, true, "u", " ", "m", "m", Msg::OpenPasswordBlank, Field::UserConfirm},
        {true, true, "u", "v", "m", "m", Msg::ConfirmPasswordDiffers, Field::UserConfirm},
        {false, true, "", "", "0", "m", Msg::PermissionsPasswordBlank, Field::OwnerPassword},
        {false, true, "", "", "m", "", Msg::PermissionsPasswordBlank, Field::OwnerConfirm},
        {false, true, "", "", "m", "n", Msg::ConfirmPasswordDiffers, Field::OwnerConfirm},
        {true, true, "same", "same", " same", "same ", Msg::PasswordsMustDiffer, Field::UserPassword},
        {true, false, "u", "u", "", "", Msg::UserPasswordNeedsMaster, Field::OwnerBox},
        {true, true, "u", "u", "m", "m", std::nullopt, Field::UserPassword},
    };
    for (const Case& c : cases) {
        Settings s;
        // Settings are built directly at AES-128 and marked changed, so validate runs its checks
        // instead of passing an unchanged dialog.
        s.level = Level::Aes128;
        s.changed = true;
        s.userBox = c.userBox;
        s.ownerBox = c.ownerBox;
        s.user = c.user, s.userConfirm = c.userConfirm, s.owner = c.owner, s.ownerConfirm = c.ownerConfirm;
        const std::optional<Refusal> refusal = validate(s);
        // A refusal must be present exactly when a message is expected; only then are its message
        // and focus compared.
        ASSERT_EQ(refusal.has_value(), c.message.has_value()) << c.user.toStdString();
        if (refusal) {
            EXPECT_EQ(refusal->message, *c.message) << c.user.toStdString();
            EXPECT_EQ(refusal->focus, c.focus) << c.user.toStdString();
        }
    }
}

TEST_F(PdfEncryptionTest, FilesThatCannotBeReadOrWrittenAreLeftAsTheyWere)
{
    // A plain text file named .pdf cannot be opened: a message is returned and OK stays disabled.
    const Opening text = readSecurity(PdfFactory::textFile(file("notes.pdf")), ui);
    EXPECT_EQ(text.shown, Msg::CannotOpenFile);
    EXPECT_FALSE(text.settings.okEnabled);

    Settings s = opened(plain);
    setOwnerBox(s, true);
    s.owner = s.ownerConfirm = "m";
    const QByteArray before = bytesOf(plain);
    // Making the file read-only for its owner makes the write fail, and the bytes must stay as
    // they were.
    QFile::setPermissions(plain, QFile::ReadOwner);
    const ApplyResult refused = apply(s, ui);
    EXPECT_EQ(refused.outcome, Applied::Failed);
    EXPECT_EQ(refused.shown, Msg::PropertiesUpdateFailed);
    EXPECT_EQ(bytesOf(plain), before);
    EXPECT_EQ(ui.messages(), std::vector<int>({55, 41})) << "each said once, by the operation";
}

TEST_F(PdfEncryptionTest, BoxesGiveThePermissionFlags)
{
    // Bits 3 print, 4 change, 5 copy, 6 notes, 9 fill, 10 accessibility, 11 assemble, 12 full print.
    const auto bits = [](int p) {
        QString s;
        for (int n : {3, 4, 5, 6, 9, 10, 11, 12})
            s += (static_cast<unsigned>(p) >> (n - 1)) & 1u ? '1' : '0';
        return s;
    };
    struct Case {
        Boxes boxes;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "11110001"},  // 128-bit read from a file without boxes; 40-bit as well
        {{true, true, true, true, false, false, false, false}, "00000001"},
        {{false, false, false, false, true, true, true, true}, "11111110"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bits(permissionsOf(c.boxes)), c.expected);

    // Written and read back at 40-bit: the "No" boxes are what the file forbids.
    Settings s = opened(plain);
    // At 40-bit, noCopying set before apply reads back set, and noPrinting, left clear, reads back
    // clear.
    setLevel(s, Level::Rc4_40);
    setOwnerBox(s, true);
    s.owner = s.ownerConfirm = "m";
    s.boxes.noCopying = true;
    ASSERT_EQ(apply(s, ui).outcome, Applied::Written);
    const Settings back = opened(plain, QStringLiteral("m"));
    EXPECT_EQ(back.level, Level::Rc4_40);
    EXPECT_TRUE(back.boxes.noCopying);
    EXPECT_FALSE(back.boxes.noPrinting);
}

}  // namespace
