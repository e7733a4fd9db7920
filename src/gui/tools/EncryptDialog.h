#pragma once

#include "gui/widgets/SkinnedDialog.h"
#include "tools/PdfEncryption.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Ui;

// "PDF Encryption": one file's passwords, encryption level and permissions. It reads the
// file's security when it first shows; "&OK" checks, then rewrites the file when
// something changed; "&CANCEL", Esc and the close image write nothing. The passwords
// are forgotten when it closes.
class EncryptDialog : public SkinnedDialog {
    Q_OBJECT
public:
    EncryptDialog(Ui& ui, const QString& path, QWidget* parent = nullptr);
    ~EncryptDialog() override;

    const PdfEncryption::Settings& settings() const { return settings_; }
    // Reads the file's security into the controls (done once, as the dialog first shows).
    void readFileSecurity();
    // What the last OK wrote, if anything.
    PdfEncryption::Applied outcome() const { return outcome_; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void accept() override;
    void showSettings();
    QLineEdit* passwordEdit(const char* name);
    QCheckBox* box(const char* name, const QString& caption);

    Ui& ui_;
    PdfEncryption::Settings settings_;
    PdfEncryption::Applied outcome_ = PdfEncryption::Applied::Unchanged;
    bool opened_ = false;
    QLineEdit* path_;
    QCheckBox *userBox_, *ownerBox_;
    QLineEdit *user_, *userConfirm_, *owner_, *ownerConfirm_;
    QComboBox* level_;
    std::array<QCheckBox*, 8> permissions_{};
    QLabel *info_, *corrupt_;
    QPushButton* ok_;
};
