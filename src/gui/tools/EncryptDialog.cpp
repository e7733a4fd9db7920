/*
 * Shows one PDF's passwords, encryption level and permissions, keeping a PdfEncryption::Settings
 * value as the single state. Every control the person changes writes into settings_ and marks it
 * changed, and showSettings redraws all controls from settings_. readFileSecurity replaces
 * settings_ from the file once, after the first show. accept validates, applies and closes. done
 * clears the passwords from both settings_ and the edits on every way the dialog closes.
 */
#include "EncryptDialog.h"

#include "core/Ui.h"
#include "gui/widgets/NoticeLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

using namespace PdfEncryption;

namespace {

// The boxes in the dialog's order: the four "No ..." boxes, then the four "Enable ..." ones.
struct PermissionBox {
    const char* name;
    const char* caption;
    // A pointer to member, so one table drives both the writes from the check boxes and
    // showSettings' reads.
    bool Boxes::*flag;
};
// Entry i belongs to permissions_[i]. showSettings shows entries 0–3 only when the level has no
// extended boxes, and entries 4–7 only when it does, so the order matters.
constexpr PermissionBox kPermissionBoxes[] = {
    {"CBPrinting", "No &Printing", &Boxes::noPrinting},
    {"CBChanging", "No C&hanging the Document", &Boxes::noChanging},
    {"CBCopying", "No Content Copying or &Extraction, Disable Accessibility", &Boxes::noCopying},
    {"CBComment", "No &Adding or Changing Comments and Form Fields", &Boxes::noComments},
    {"CBForm", "Enabled &Form Field Fill-in or Signing", &Boxes::formFill},
    {"CBAccessibility", "Enable Copying for &Use with Accessibility", &Boxes::accessibility},
    {"CBAssembly", "Enable &Document Assembly", &Boxes::assembly},
    {"CBResolution", "Force &Low-resolution Printing", &Boxes::lowResolution},
};

// Editable and white while its box is checked; read-only in the light 3-D colour else.
void setEditable(QLineEdit* edit, bool editable)
{
    edit->setReadOnly(!editable);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, editable ? QColor(Qt::white) : edit->palette().color(QPalette::Midlight));
    edit->setPalette(palette);
}

}  // namespace

EncryptDialog::EncryptDialog(Ui& ui, const QString& path, QWidget* parent)
    : SkinnedDialog(QStringLiteral("PDF Encryption"), parent), ui_(ui), path_(new QLineEdit(path, this))
{
    setWindowTitle(QStringLiteral("PDF Encryption"));
    settings_.path = path;
    path_->setObjectName(QStringLiteral("EditPath"));
    path_->setReadOnly(true);
    body()->addWidget(path_);

    // Puts a check box, a password row and a confirmation row into one group box appended to the
    // body.
    const auto passwordGroup = [this](QCheckBox* check, const QString& label, QLineEdit* password,
                                      QLineEdit* confirmation) {
        auto* group = new QGroupBox(this);
        auto* grid = new QGridLayout(group);
        grid->addWidget(check, 0, 0, 1, 2);
        grid->addWidget(new QLabel(label, group), 1, 0);
        grid->addWidget(password, 1, 1);
        grid->addWidget(new QLabel(QStringLiteral("Confirm Password:"), group), 2, 0);
        grid->addWidget(confirmation, 2, 1);
        body()->addWidget(group);
    };
    userBox_ = box("CBOpenPwd", QStringLiteral("Password Require to &Open Document"));
    user_ = passwordEdit("EditUserOld");
    userConfirm_ = passwordEdit("EditUserNew");
    passwordGroup(userBox_, QStringLiteral("User Password:"), user_, userConfirm_);
    ownerBox_ = box("CBChangePwd", QStringLiteral("Password Require to &Change Permissions and Passwords"));
    owner_ = passwordEdit("EditMstOld");
    ownerConfirm_ = passwordEdit("EditMstNew");
    passwordGroup(ownerBox_, QStringLiteral("Master Password:"), owner_, ownerConfirm_);

    auto* levelRow = new QHBoxLayout;
    level_ = new QComboBox(this);
    level_->setObjectName(QStringLiteral("CBLevel"));
    level_->addItems(levelTexts());
    levelRow->addWidget(new QLabel(QStringLiteral("Encryption Level:"), this));
    levelRow->addWidget(level_, 1);
    body()->addLayout(levelRow);
    // permissions_ has eight slots, one per kPermissionBoxes entry, and the loop indexes both
    // arrays together.
    for (size_t i = 0; i < permissions_.size(); ++i) {
        const PermissionBox& p = kPermissionBoxes[i];
        permissions_[i] = box(p.name, QString::fromLatin1(p.caption));
        body()->addWidget(permissions_[i]);
        // clicked fires only on user action, so showSettings' setChecked calls do not write back
        // into settings_ or mark it changed.
        connect(permissions_[i], &QCheckBox::clicked, this, [this, flag = p.flag](bool checked) {
            settings_.boxes.*flag = checked;
            settings_.changed = true;
        });
    }
    info_ = NoticeLabel(QStringLiteral("This file is encrtypted.  Some operations is not permitted."), this);
    corrupt_ = NoticeLabel(QStringLiteral("Could not open this file. Maybe it has been corrupted."), this);
    info_->setObjectName(QStringLiteral("LblInfo"));
    corrupt_->setObjectName(QStringLiteral("LblCorrupt"));
    body()->addWidget(info_);
    body()->addWidget(corrupt_);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&CANCEL"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &EncryptDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &EncryptDialog::reject);
    body()->addWidget(buttons);

    connect(userBox_, &QCheckBox::clicked, this, [this](bool checked) {
        // setUserBox may change other settings, so every control is redrawn from settings_
        // afterwards.
        setUserBox(settings_, checked);
        showSettings();
    });
    connect(ownerBox_, &QCheckBox::clicked, this, [this](bool checked) {
        setOwnerBox(settings_, checked);
        showSettings();
    });
    // activated fires only for a choice the person makes; showSettings also blocks level_'s
    // signals while it sets the index.
    connect(level_, &QComboBox::activated, this, [this](int index) {
        setLevel(settings_, static_cast<Level>(index));
        showSettings();
    });
    const std::pair<QLineEdit*, QString Settings::*> edits[] = {
        {user_, &Settings::user},
        {userConfirm_, &Settings::userConfirm},
        {owner_, &Settings::owner},
        {ownerConfirm_, &Settings::ownerConfirm},
    };
    for (const auto& [edit, field] : edits) {
        // textEdited ignores setText, so showSettings does not feed back here. No redraw follows,
        // which keeps the cursor where the person is typing.
        connect(edit, &QLineEdit::textEdited, this, [this, field = field](const QString& text) {
            settings_.*field = text;
            settings_.changed = true;
        });
    }
    ok_->setEnabled(false);
    info_->hide();
    corrupt_->hide();
    // Draws default settings until readFileSecurity replaces them.
    showSettings();
}

EncryptDialog::~EncryptDialog() = default;

QLineEdit* EncryptDialog::passwordEdit(const char* name)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(20);
    return edit;
}

QCheckBox* EncryptDialog::box(const char* name, const QString& caption)
{
    auto* check = new QCheckBox(caption, this);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

void EncryptDialog::showEvent(QShowEvent* event)
{
    SkinnedDialog::showEvent(event);
    // opened_ is only set in readFileSecurity, so extra show events before the timer fires queue
    // calls that return at once.
    if (!opened_)
        QTimer::singleShot(0, this, &EncryptDialog::readFileSecurity);
}

void EncryptDialog::readFileSecurity()
{
    if (opened_)
        return;
    opened_ = true;
    Opening opening = readSecurity(settings_.path, ui_);
    // The whole state is replaced, including path, changed, the notice flags and okEnabled.
    settings_ = std::move(opening.settings);
    showSettings();
}

void EncryptDialog::showSettings()
{
    const Settings& s = settings_;
    const QSignalBlocker blockLevel(level_);
    level_->setCurrentIndex(static_cast<int>(s.level));
    userBox_->setChecked(s.userBox);
    ownerBox_->setChecked(s.ownerBox);
    const std::pair<QLineEdit*, const QString*> edits[] = {
        {user_, &s.user}, {userConfirm_, &s.userConfirm}, {owner_, &s.owner}, {ownerConfirm_, &s.ownerConfirm}};
    for (const auto& [edit, text] : edits)
        edit->setText(*text);
    for (QLineEdit* edit : {user_, userConfirm_})
        setEditable(edit, s.userBox);
    for (QLineEdit* edit : {owner_, ownerConfirm_})
        setEditable(edit, s.ownerBox);
    const bool extended = showsExtendedBoxes(s.level);
    for (size_t i = 0; i < permissions_.size(); ++i) {
        permissions_[i]->setChecked(s.boxes.*(kPermissionBoxes[i].flag));
        // Boxes 0–3 and 4–7 are never visible at the same time.
        permissions_[i]->setVisible(i < 4 ? !extended : extended);
    }
    info_->setVisible(s.encrypted);
    corrupt_->setVisible(s.corrupt);
    ok_->setEnabled(s.okEnabled);
    // No empty space where notices or boxes were; a width the person gave it stays.
    layout()->activate();
    // Activating the layout first makes minimumSizeHint account for the widgets just hidden; only
    // the height shrinks.
    resize(width(), minimumSizeHint().height());
}

void EncryptDialog::accept()
{
    const std::optional<Refusal> refusal = validate(settings_);
    // validate can rewrite settings_, so the redraw happens before any message is shown.
    showSettings();  // a "0" password shows emptied
    if (refusal) {
        ui_.showMessage(refusal->message);
        // Each refused Field maps to its edit; any other field puts focus on the master password
        // check box.
        QWidget* focus = refusal->focus == Field::UserPassword ? user_
            : refusal->focus == Field::UserConfirm             ? userConfirm_
            : refusal->focus == Field::OwnerPassword           ? owner_
            : refusal->focus == Field::OwnerConfirm            ? ownerConfirm_
                                                               : static_cast<QWidget*>(ownerBox_);
        focus->setFocus();
        return;
    }
    // apply's outcome is kept for outcome(), and the dialog then closes as accepted.
    const ApplyResult result = apply(settings_, ui_);
    outcome_ = result.outcome;
    SkinnedDialog::accept();
}

// accept, reject, Esc and the close button all end in done, so the clearing below runs on every
// close.
void EncryptDialog::done(int result)
{
    // The passwords go with the dialog.
    const QString path = settings_.path;
    settings_ = {};
    // Only the path survives, so settings() still names the file after the dialog closes.
    settings_.path = path;
    for (QLineEdit* edit : {user_, userConfirm_, owner_, ownerConfirm_})
        edit->clear();
    SkinnedDialog::done(result);
}
