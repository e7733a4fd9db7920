#pragma once

#include "core/settings/SettingsForm.h"
#include "gui/widgets/SkinnedDialog.h"

#include <functional>

class ColourBox;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class SpinField;
class Ui;

// "System Setting": the options on five tabs. "&Apply" (enabled by any change) and "&OK"
// save through `save`; OK checks first (17, 20) and stays open on a refusal; "&CANCEL",
// Esc and the close image leave without saving.
class SettingsDialog : public SkinnedDialog {
    Q_OBJECT
public:
    // `save` writes the values and returns false when that failed.
    SettingsDialog(Ui& ui, std::function<bool(const SettingsForm&)> save, QWidget* parent = nullptr);

    void load(const SettingsForm& form);
    SettingsForm form() const;
    QPushButton* applyButton() const { return apply_; }
    QPushButton* okButton() const { return ok_; }

private:
    QWidget* generalTab();
    QWidget* backupTab();
    QWidget* duplicationTab();
    QWidget* validationTab();
    QWidget* viewerTab();
    QCheckBox* checkBox(const char* name, const QString& caption);
    QToolButton* browseButton(const char* name, std::function<void()> browse);
    void followDependencies();
    void changed();
    bool applyChanges();
    void accept() override;
    void showControl(QWidget* control);

    Ui& ui_;
    std::function<bool(const SettingsForm&)> save_;
    SettingsForm loaded_;
    QCheckBox *splashShow_, *previewShow_, *previewPos_, *deleteConfirm_;
    ColourBox *detailsColor_, *detailsColor1_, *goodColor_, *justColor_, *needColor_;
    QLineEdit* backupFolder_;
    QCheckBox *backupRecord_, *backupEvery_;
    SpinField* backupInterval_;
    QButtonGroup* duplicateMode_;
    QCheckBox *dupDisplayName_, *dupFilePath_;
    QCheckBox* verifyLog_;
    QLineEdit* verifyLogFile_;
    QToolButton* verifyLogBrowse_;
    QButtonGroup* validateAction_;
    QCheckBox* innerViewer_;
    QLineEdit* viewerExe_;
    QToolButton* viewerBrowse_;
    QString viewerParam_;  // kept as stored: the dialog does not show it
    SpinField* zoom_;
    QPushButton *apply_, *ok_;
    QTabWidget* tabs_;
};
