#pragma once

#include "core/Msg.h"

#include <QString>
#include <QStringList>

#include <optional>

class Ui;

// The encryption dialog's logic: what a file's security reads as, the checks on OK and
// the rewrite of the file. Passwords live only in these values, never in a log.
namespace PdfEncryption {

// The level list, in its order.
enum class Level { Rc4_40, Rc4_128, Aes128, Aes256, None };
const QStringList& levelTexts();
QString levelText(Level level);
// The level whose text a file's "Encryption Level" field holds; nothing when none does.
std::optional<Level> levelOfText(const QString& text);
// The library strength of a level; nothing for "(No Security)".
std::optional<int> strengthOf(Level level);
// True for the levels that show the 128-bit set of permission boxes.
bool showsExtendedBoxes(Level level);

// The eight permission boxes: four "No ..." boxes and four "Enable ..." ones.
struct Boxes {
    bool noPrinting = false, noChanging = false, noCopying = false, noComments = false;
    bool formFill = false, accessibility = false, assembly = false, lowResolution = false;
    bool operator==(const Boxes&) const = default;
};
// The permission value the boxes give (hidden boxes count as they stand).
int permissionsOf(const Boxes& boxes);

enum class Field { UserPassword, UserConfirm, OwnerPassword, OwnerConfirm, OwnerBox };

// What the dialog shows and holds.
struct Settings {
    QString path;
    Level level = Level::None;
    bool userBox = false;   // "Password Require to &Open Document"
    bool ownerBox = false;  // "Password Require to &Change Permissions and Passwords"
    QString user, userConfirm, owner, ownerConfirm;
    Boxes boxes;
    bool encrypted = false;  // the red "encrypted" notice
    bool corrupt = false;    // the red "corrupt" notice
    QString acceptedOwner;   // the owner password given at opening
    bool okEnabled = false;
    bool changed = false;    // the change mark
    bool autoLevel = false;  // AES-256 was chosen by a password box, not by the person
};

struct Opening {
    Settings settings;
    std::optional<Msg> shown;  // 55 or 59, and OK stays disabled
};
// Reads the file's security as the dialog opens; asks an encrypted file's owner
// password through `ui`, and shows why it cannot be changed.
Opening readSecurity(const QString& path, Ui& ui);

// The changes a person makes; each sets the change mark.
// A level change unchecks the eight boxes; "(No Security)" also clears both passwords.
void setLevel(Settings& settings, Level level);
// Checking or clearing a password box empties its pair. A password box checked while
// "(No Security)" is selected selects AES-256, so typed passwords are never dropped; when
// both boxes are cleared again, that choice is undone.
void setUserBox(Settings& settings, bool checked);
void setOwnerBox(Settings& settings, bool checked);

struct Refusal {
    Msg message;
    Field focus;
};
// OK's checks: none without a change; a password of exactly "0" is emptied first; then
// 60, 60, 32, 61, 61, 32, 72, 73 in that order. "(No Security)" needs none of them.
std::optional<Refusal> validate(Settings& settings);

enum class Applied { Unchanged, Written, Failed };
struct ApplyResult {
    Applied outcome = Applied::Unchanged;
    std::optional<Msg> shown;  // 55, 59 or 41 on failure
    QString reason;            // why the file could not be written
};
// Rewrites the file with the settings when the change mark is set. A failure leaves the
// file as it was and shows its message.
ApplyResult apply(const Settings& settings, Ui& ui);

}  // namespace PdfEncryption
