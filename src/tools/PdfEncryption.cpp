/*
 * Holds the encryption dialog's logic as plain values. readSecurity fills Settings from the file's
 * info fields and asks an encrypted file's owner password. The set functions apply a person's
 * edits, validate runs OK's checks in a fixed order, and apply hands the settings to rewrite.
 * rewrite reopens the file, removes any existing encryption with the accepted owner password,
 * encrypts again at the chosen level and saves over the same path. Level values index levelTexts,
 * so the enum and the list must stay in step.
 */
#include "PdfEncryption.h"

#include "core/Ui.h"
#include "editing/CategoryLock.h"
#include "pdf/PdfCollectors.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibrary.h"

namespace PdfEncryption {

namespace {

const QString kNotAllowed = QStringLiteral("Not Allowed");

// Disabling OK here is what keeps apply from being reached for a refused file.
void refuse(Opening& opening, Msg message, Ui& ui)
{
    opening.shown = message;
    opening.settings.okEnabled = false;
    ui.showMessage(message);
}

}  // namespace

// Position i is Level i: index 4, "(No Security)", is Level::None.
const QStringList& levelTexts()
{
    static const QStringList texts = {
        QStringLiteral("40-bit RC4 (Acrobat 3.x, 4.x)"),
        QStringLiteral("128-bit RC4 (Acrobat 5.0)"),
        QStringLiteral("128-bit AES (Acrobat 7.0)"),
        QStringLiteral("256-bit AES (Acrobat X)"),
        QStringLiteral("(No Security)"),
    };
    return texts;
}

QString levelText(Level level)
{
    return levelTexts().at(static_cast<int>(level));
}

std::optional<Level> levelOfText(const QString& text)
{
    // "  128-bit AES (Acrobat 7.0)" trims to a listed text and gives Level::Aes128; text not in
    // the list gives nothing.
    const qsizetype index = levelTexts().indexOf(text.trimmed());
    if (index < 0)
        return std::nullopt;
    return static_cast<Level>(index);
}

std::optional<int> strengthOf(Level level)
{
    switch (level) {
    case Level::Rc4_40: return PdfLibrary::Rc4_40;
    case Level::Rc4_128: return PdfLibrary::Rc4_128;
    case Level::Aes128: return PdfLibrary::Aes128;
    case Level::Aes256: return PdfLibrary::Aes256;
    // Level::None has no strength, so rewrite saves without encrypting.
    case Level::None: return std::nullopt;
    }
    return std::nullopt;
}

bool showsExtendedBoxes(Level level)
{
    // False for Rc4_40 and None.
    return level == Level::Rc4_128 || level == Level::Aes128 || level == Level::Aes256;
}

int permissionsOf(const Boxes& b)
{
    // The four "No ..." boxes and lowResolution are negated before being passed, so an unchecked
    // one of these grants its permission; the other three pass as they stand.
    return PdfLibrary::Permissions(!b.noPrinting, !b.noCopying, !b.noChanging, !b.noComments, b.formFill,
                                   b.accessibility, b.assembly, !b.lowResolution);
}

Opening readSecurity(const QString& path, Ui& ui)
{
    Opening opening;
    Settings& s = opening.settings;
    s.path = path;
    // An empty path skips this check and still reads the info.
    if (!path.trimmed().isEmpty() && !IsValidPdf(path)) {
        refuse(opening, Msg::CannotOpenFile, ui);
        return opening;
    }
    PdfInfoRow row;
    {
        const BusyScope busy(ui);
        row = ReadPdfInfoAside(path, {}, [&ui] { ui.cancelRequested(); });
    }
    // A file with no security takes Level::None and leaves both password boxes and all eight boxes
    // at their defaults.
    if (row[PdfField::SecurityMethod] == QLatin1String("No Security")) {
        s.level = Level::None;
    } else {
        // The file's own level: a level the person did not choose is never lowered.
        s.level = levelOfText(row[PdfField::EncryptionLevel]).value_or(Level::Rc4_40);
        s.userBox = row[PdfField::UserPassword].trimmed() != QLatin1String("No");
        s.ownerBox = row[PdfField::MasterPassword].trimmed() != QLatin1String("No");
        Boxes& b = s.boxes;
        b.noPrinting = row[PdfField::Printing] == kNotAllowed;
        b.noChanging = row[PdfField::Changing] == kNotAllowed;
        b.noCopying = row[PdfField::Copying] == kNotAllowed;
        b.noComments = row[PdfField::Commenting] == kNotAllowed;
        b.formFill = row[PdfField::FormFilling] != kNotAllowed;
        b.accessibility = row[PdfField::Accessibility] != kNotAllowed;
        b.assembly = row[PdfField::Assembly] != kNotAllowed;
        // Set only for a Printing field of exactly "Allowed"; any other text, apart from "Not
        // Allowed", leaves noPrinting and lowResolution both false.
        b.lowResolution = row[PdfField::Printing] == QLatin1String("Allowed");
    }

    s.encrypted = row.isEncrypted();
    // A file locked by a user password alone also asks, and must still be given the owner
    // password.
    if (s.encrypted
        && (row[PdfField::UserPassword] == QLatin1String("Yes")
            || row[PdfField::MasterPassword] == QLatin1String("Yes"))) {
        const QString password = CategoryLock::askDocumentPassword(path, ui).value_or(QString());
        PdfLibrary library;
        if (library.LoadFromFile(path) == 0) {
            refuse(opening, Msg::CannotOpenFile, ui);
            return opening;
        }
        // A user-password match is not enough; only the owner password lets the dialog change
        // security.
        if (password.trimmed().isEmpty() || library.SetPassword(password) != PdfLibrary::PasswordMatch::Owner) {
            refuse(opening, Msg::OwnerPasswordNeeded, ui);
            return opening;
        }
        s.acceptedOwner = password;
    }
    // A file that could not be read opens with the corrupt notice and with OK disabled.
    s.corrupt = !row.isValid();
    s.okEnabled = row.isValid();
    return opening;
}

void setLevel(Settings& settings, Level level)
{
    settings.level = level;
    // autoLevel is cleared here, so a level the person picked is never undone by the password
    // boxes.
    settings.boxes = {};
    settings.changed = true;
    settings.autoLevel = false;
    if (level == Level::None) {
        // No security, no passwords: nothing typed can be dropped unseen.
        settings.userBox = settings.ownerBox = false;
        for (QString* edit : {&settings.user, &settings.userConfirm, &settings.owner, &settings.ownerConfirm})
            edit->clear();
    }
}

namespace {

void setPasswordBox(Settings& settings, bool& box, QString& password, QString& confirmation, bool checked)
{
    box = checked;
    password.clear();
    confirmation.clear();
    // With "(No Security)" selected, checking the user box selects AES-256; autoLevel is set after
    // setLevel, which clears it. Clearing both boxes then returns to "(No Security)", but only
    // while autoLevel still holds.
    if (checked && settings.level == Level::None) {
        setLevel(settings, Level::Aes256);
        settings.autoLevel = true;
    } else if (!settings.userBox && !settings.ownerBox && settings.autoLevel) {
        setLevel(settings, Level::None);
    }
    settings.changed = true;
}

}  // namespace

void setUserBox(Settings& settings, bool checked)
{
    setPasswordBox(settings, settings.userBox, settings.user, settings.userConfirm, checked);
}

void setOwnerBox(Settings& settings, bool checked)
{
    setPasswordBox(settings, settings.ownerBox, settings.owner, settings.ownerConfirm, checked);
}

std::optional<Refusal> validate(Settings& s)
{
    if (!s.changed)
        return std::nullopt;
    // Runs before the "(No Security)" exit, so even that level gets its "0" passwords emptied.
    for (QString* edit : {&s.user, &s.userConfirm, &s.owner, &s.ownerConfirm})
        if (*edit == QLatin1String("0"))
            edit->clear();
    if (s.level == Level::None)
        return std::nullopt;
    const QString user = s.user.trimmed(), userConfirm = s.userConfirm.trimmed();
    const QString owner = s.owner.trimmed(), ownerConfirm = s.ownerConfirm.trimmed();
    if (s.userBox && user.isEmpty())
        return Refusal{Msg::OpenPasswordBlank, Field::UserPassword};
    if (s.userBox && userConfirm.isEmpty())
        return Refusal{Msg::OpenPasswordBlank, Field::UserConfirm};
    if (s.userBox && user != userConfirm)
        return Refusal{Msg::ConfirmPasswordDiffers, Field::UserConfirm};
    if (s.ownerBox && owner.isEmpty())
        return Refusal{Msg::PermissionsPasswordBlank, Field::OwnerPassword};
    if (s.ownerBox && ownerConfirm.isEmpty())
        return Refusal{Msg::PermissionsPasswordBlank, Field::OwnerConfirm};
    if (s.ownerBox && owner != ownerConfirm)
        return Refusal{Msg::ConfirmPasswordDiffers, Field::OwnerConfirm};
    // Compared after trimming, so "abc " and "abc" count as the same password.
    if (s.userBox && s.ownerBox && user == owner)
        return Refusal{Msg::PasswordsMustDiffer, Field::UserPassword};
    // An open password needs a permissions password as well; the focus goes to the owner box.
    if (s.userBox && !s.ownerBox)
        return Refusal{Msg::UserPasswordNeedsMaster, Field::OwnerBox};
    return std::nullopt;
}

namespace {

ApplyResult rewrite(const Settings& s, Ui& ui)
{
    const BusyScope busy(ui);
    PdfLibrary library;
    if (library.LoadFromFile(s.path) == 0)
        return {Applied::Failed, Msg::CannotOpenFile, {}};
    if (s.encrypted) {
        // The file may have changed since it was read: the password must still open it.
        if (!s.acceptedOwner.trimmed().isEmpty()
            && library.SetPassword(s.acceptedOwner) != PdfLibrary::PasswordMatch::Owner)
            return {Applied::Failed, Msg::OwnerPasswordNeeded, {}};
        if (!library.Unencrypt())
            return {Applied::Failed, Msg::CannotOpenFile, {}};
    }
    // For "(No Security)" nothing is encrypted, so an encrypted file is saved unencrypted; an
    // unchecked box passes an empty password.
    if (const std::optional<int> strength = strengthOf(s.level)) {
        const QString owner = s.ownerBox ? s.owner.trimmed() : QString();
        const QString user = s.userBox ? s.user.trimmed() : QString();
        if (!library.Encrypt(owner, user, *strength, permissionsOf(s.boxes)).accepted)
            return {Applied::Failed, Msg::PropertiesUpdateFailed, {}};
    }
    // Saves over the file that was read.
    if (const FileWritten written = library.SaveToFile(s.path); !written)
        return {Applied::Failed, Msg::PropertiesUpdateFailed, written.reason};
    return {Applied::Written, std::nullopt, {}};
}

}  // namespace

ApplyResult apply(const Settings& s, Ui& ui)
{
    // Without the change mark, nothing is opened or written and the result is Unchanged.
    if (!s.changed)
        return {};
    ApplyResult result = ShowClosingMessage(ui, rewrite(s, ui));
    // The write failure's reason goes to the UI apart from the closing message.
    if (!result.reason.isEmpty())
        ui.reason(result.reason);
    return result;
}

}  // namespace PdfEncryption
