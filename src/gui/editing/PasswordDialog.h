#pragma once

#include "core/PasswordRequest.h"
#include "gui/widgets/SkinnedDialog.h"

class QLabel;
class QLineEdit;
class Ui;

// The password dialog: "New Password", "Change Password" or "Input Password" by mode,
// with the category path or the document's name at the top. OK runs the request's check:
// a refusal shows its message, puts the cursor in its field and keeps the dialog open.
class PasswordDialog : public SkinnedDialog {
    Q_OBJECT
public:
    PasswordDialog(const PasswordRequest& request, Ui& ui, QWidget* parent = nullptr);

    // Shows it modally: the fields accepted, or nothing on Cancel or the close image.
    static std::optional<PasswordFields> ask(const PasswordRequest& request, Ui& ui, QWidget* parent);

    QLineEdit* field(PasswordField which) const;
    std::optional<PasswordFields> result() const { return result_; }

private:
    void tryAccept();

    PasswordRequest request_;
    Ui& ui_;
    QLineEdit* original_;
    QLineEdit* password_;
    QLineEdit* confirmation_;
    std::optional<PasswordFields> result_;
};
