/*
 * Builds a password dialog whose visible fields depend on the request mode, and hands back the
 * entered text only after the request's check accepts it. All three line edits always exist:
 * Change shows original, password and confirmation; New shows password and confirmation; any other
 * mode shows only the password; unused edits are hidden. OK goes through tryAccept rather than
 * accept, so a refusal keeps the dialog open. ask runs the dialog modally and returns the stored
 * result.
 */
#include "PasswordDialog.h"

#include "core/Ui.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QString titleOf(PasswordMode mode)
{
    // Every mode other than New and Change gets the input title.
    switch (mode) {
    case PasswordMode::New: return QStringLiteral("New Password");
    case PasswordMode::Change: return QStringLiteral("Change Password");
    default: return QStringLiteral("Input Password");
    }
}

QLineEdit* passwordEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    // Passwords are limited to 20 characters.
    edit->setMaxLength(20);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // echo "*"
    return edit;
}

}  // namespace

PasswordDialog::PasswordDialog(const PasswordRequest& request, Ui& ui, QWidget* parent)
    : SkinnedDialog(titleOf(request.mode), parent), request_(request), ui_(ui), original_(passwordEdit(this)),
      password_(passwordEdit(this)), confirmation_(passwordEdit(this))
{
    setWindowTitle(titleOf(request.mode));
    setMinimumWidth(360);
    auto* top = new QPlainTextEdit(request.topText, this);
    top->setReadOnly(true);
    top->setFixedHeight(48);
    body()->addWidget(top);
    auto* form = new QFormLayout;
    // Only the fields a mode asks for are there; in mode New the two left move up.
    if (request.mode == PasswordMode::Change)
        form->addRow(QStringLiteral("Original Password :"), original_);
    else
        original_->hide();
    form->addRow(QStringLiteral("Password :"), password_);
    if (request.mode == PasswordMode::New || request.mode == PasswordMode::Change)
        form->addRow(QStringLiteral("Confirm Password :"), confirmation_);
    else
        confirmation_->hide();
    body()->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    body()->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &PasswordDialog::tryAccept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    (request.mode == PasswordMode::Change ? original_ : password_)->setFocus();
}

QLineEdit* PasswordDialog::field(PasswordField which) const
{
    switch (which) {
    case PasswordField::Original: return original_;
    case PasswordField::Password: return password_;
    case PasswordField::Confirmation: return confirmation_;
    }
    // Reached only for a value outside the three listed fields.
    return password_;
}

void PasswordDialog::tryAccept()
{
    // Hidden fields are read too; their text is simply empty.
    const PasswordFields fields{original_->text(), password_->text(), confirmation_->text()};
    // Without a check, any input is accepted, including empty fields.
    if (request_.check) {
        if (const std::optional<PasswordRefusal> refusal = request_.check(fields)) {
            ui_.showMessage(refusal->message);
            field(refusal->focus)->setFocus();
            // The refused text is selected so that typing replaces it.
            field(refusal->focus)->selectAll();
            return;
        }
    }
    // result_ is set only here, so Cancel or closing the window leaves it empty and ask returns
    // nullopt.
    result_ = fields;
    accept();
}

std::optional<PasswordFields> PasswordDialog::ask(const PasswordRequest& request, Ui& ui, QWidget* parent)
{
    PasswordDialog dialog(request, ui, parent);
    // The exec result is not needed, because result_ already tells whether OK got through.
    dialog.exec();
    return dialog.result();
}
