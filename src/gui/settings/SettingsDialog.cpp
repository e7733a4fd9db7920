/*
 * Builds the settings dialog as five tabs of controls. load fills every control from a
 * SettingsForm and keeps a copy of it. form rebuilds a SettingsForm from that copy, overwriting it
 * with what the controls now show. Any control's change runs changed, which refreshes which
 * dependent controls are enabled and turns Apply on. Apply hands form() to the save callback; OK
 * first validates the form, then saves if anything is still unapplied, and only then closes.
 */
#include "SettingsDialog.h"

#include "ColourBox.h"
#include "SpinField.h"
#include "core/Ui.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each radio's id in the group is its position, so id 0 is the first caption; load and form use
// these ids as the stored option numbers.
QGroupBox* radioGroup(const QString& title, const QStringList& items, QButtonGroup* group, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items.at(i), box);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return box;
}

// Read-only for typing, but setText from a browse button still emits textChanged, so a chosen path
// counts as a change.
QLineEdit* pathEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);  // chosen with the browse button
    return edit;
}

}  // namespace

// The change connections at the end search the dialog's children, so they must come after every
// tab is built; a control added later would not report changes.
SettingsDialog::SettingsDialog(Ui& ui, std::function<bool(const SettingsForm&)> save, QWidget* parent)
    : SkinnedDialog(QStringLiteral("System Setting"), parent), ui_(ui), save_(std::move(save))
{
    setWindowTitle(QStringLiteral("System Setting"));
    auto* tabs = tabs_ = new QTabWidget(this);
    tabs->setUsesScrollButtons(false);  // every tab in sight
    tabs->addTab(generalTab(), QStringLiteral("General"));
    tabs->addTab(backupTab(), QStringLiteral("Backup"));
    tabs->addTab(duplicationTab(), QStringLiteral("Duplication Check"));
    tabs->addTab(validationTab(), QStringLiteral("Validatation Check"));
    tabs->addTab(viewerTab(), QStringLiteral("PDF Viewer"));
    body()->addWidget(tabs, 1);

    auto* buttons = new QDialogButtonBox(this);
    apply_ = buttons->addButton(QStringLiteral("&Apply"), QDialogButtonBox::ApplyRole);
    buttons->addButton(QStringLiteral("&CANCEL"), QDialogButtonBox::RejectRole);
    ok_ = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    // Enter triggers OK, which goes through the validating accept.
    ok_->setDefault(true);
    connect(apply_, &QPushButton::clicked, this, &SettingsDialog::applyChanges);
    // accepted is routed to the overriding accept, so OK validates and saves before the dialog
    // closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SettingsDialog::reject);
    body()->addWidget(buttons);

    // Every control reports its changes.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, &SettingsDialog::changed);
    for (ColourBox* box : findChildren<ColourBox*>())
        connect(box, &QComboBox::currentIndexChanged, this, &SettingsDialog::changed);
    for (SpinField* spin : findChildren<SpinField*>())
        connect(spin, &QSpinBox::valueChanged, this, &SettingsDialog::changed);
    // idToggled fires for the radio that is unchecked as well as the one that is checked, so one
    // switch can run changed twice.
    for (QButtonGroup* group : {duplicateMode_, validateAction_})
        connect(group, &QButtonGroup::idToggled, this, &SettingsDialog::changed);
    for (QLineEdit* edit : {backupFolder_, verifyLogFile_, viewerExe_})
        connect(edit, &QLineEdit::textChanged, this, &SettingsDialog::changed);
}

// Parented to the dialog until a layout moves it into its tab; either way it remains a descendant,
// so the constructor's findChildren finds it.
QCheckBox* SettingsDialog::checkBox(const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The dialog is the connection's context, so the browse callback is dropped along with the dialog.
QToolButton* SettingsDialog::browseButton(const char* name, std::function<void()> browse)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    connect(button, &QToolButton::clicked, this, std::move(browse));
    return button;
}

QWidget* SettingsDialog::generalTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    splashShow_ = checkBox("CBSplashShow", QStringLiteral("Show splash window when program open(&S)"));
    previewShow_ = checkBox("CBPreviewShow", QStringLiteral("Show PDF &preview window when program open(&P)"));
    previewPos_ =
        checkBox("CBPreviewPos", QStringLiteral("Save window's status and restore it when open next time(&R)"));
    deleteConfirm_ = checkBox("CBDeleteConfirm", QStringLiteral("Promt before delete PDF record(s)(&D)"));
    for (QCheckBox* box : {splashShow_, previewShow_, previewPos_, deleteConfirm_})
        layout->addWidget(box);

    auto* colours = new QGroupBox(QStringLiteral("Vsualization"), tab);
    auto* grid = new QGridLayout(colours);
    detailsColor_ = new ColourBox(colours);
    detailsColor1_ = new ColourBox(colours);
    goodColor_ = new ColourBox(colours);
    justColor_ = new ColourBox(colours);
    needColor_ = new ColourBox(colours);
    // The caption spans three columns over the two background colour boxes on row 1.
    grid->addWidget(new QLabel(QStringLiteral("PDF details information background:"), colours), 0, 0, 1, 3);
    grid->addWidget(detailsColor_, 1, 0);
    grid->addWidget(detailsColor1_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Importance"), colours), 2, 0, 1, 3);
    const QStringList ranks = {QStringLiteral("High"), QStringLiteral("Normal"), QStringLiteral("Low")};
    ColourBox* const rankBoxes[] = {goodColor_, justColor_, needColor_};
    // Pairs High with goodColor_, Normal with justColor_ and Low with needColor_, each caption
    // sitting above its box in the same column.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(ranks.at(i), colours), 3, i);
        grid->addWidget(rankBoxes[i], 4, i);
    }
    layout->addWidget(colours);
    layout->addStretch(1);
    return tab;
}

QWidget* SettingsDialog::backupTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* files = new QGroupBox(QStringLiteral("PDF Files"), tab);
    auto* filesLayout = new QGridLayout(files);
    backupFolder_ = pathEdit(files);
    backupFolder_->setObjectName(QStringLiteral("ET_BackupFolder"));
    filesLayout->addWidget(new QLabel(QStringLiteral("Default Backup Directory:"), files), 0, 0, 1, 2);
    filesLayout->addWidget(backupFolder_, 1, 0);
    filesLayout->addWidget(browseButton("BitBtnBackupFolder",
                                        [this] {
                                            // An empty answer (cancel) changes nothing.
                                            const QString folder = ui_.chooseFolder(backupFolder_->text());
                                            if (!folder.isEmpty())
                                                backupFolder_->setText(folder);
                                        }),
                           1, 1);
    layout->addWidget(files);

    auto* records = new QGroupBox(QStringLiteral("PDF Records"), tab);
    auto* recordsLayout = new QGridLayout(records);
    backupRecord_ = checkBox("CB_BackupRecord", QStringLiteral("Backup PDF records information when exit program(&B)"));
    backupEvery_ = checkBox("CB_BackupEvery", QStringLiteral("Backup PDF records information every (&I)"));
    backupInterval_ = new SpinField(records);
    backupInterval_->setObjectName(QStringLiteral("SE_BackupEvery"));
    recordsLayout->addWidget(backupRecord_, 0, 0, 1, 3);
    recordsLayout->addWidget(backupEvery_, 1, 0);
    recordsLayout->addWidget(backupInterval_, 1, 1);
    recordsLayout->addWidget(new QLabel(QStringLiteral("minute(s)"), records), 1, 2);
    // The empty fourth column takes the spare width, keeping the spin field and its unit beside
    // the check box.
    recordsLayout->setColumnStretch(3, 1);
    layout->addWidget(records);
    layout->addStretch(1);
    return tab;
}

QWidget* SettingsDialog::duplicationTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    // Ids 0 to 2 stand for disable, delete duplicates and mark duplicates; followDependencies
    // treats id 0 as checking switched off.
    duplicateMode_ = new QButtonGroup(this);
    layout->addWidget(
        radioGroup(QStringLiteral("Duplication Check"),
                   {QStringLiteral("Disable(&N)"), QStringLiteral("Enable and delete duplicate records(&D)"),
                    QStringLiteral("Enable and mark records with special image(&I)")},
                   duplicateMode_, tab));
    auto* items = new QGroupBox(QStringLiteral("Duplication Items"), tab);
    auto* itemsLayout = new QVBoxLayout(items);
    dupDisplayName_ = checkBox("CB_DupDisplayName", QStringLiteral("[Display Name] duplication check(&C)"));
    dupFilePath_ = checkBox("CB_DupFilePath", QStringLiteral("[File Path] duplication check(&P)"));
    itemsLayout->addWidget(dupDisplayName_);
    itemsLayout->addWidget(dupFilePath_);
    layout->addWidget(items);
    layout->addStretch(1);
    return tab;
}

QWidget* SettingsDialog::validationTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QGridLayout(tab);
    verifyLog_ = checkBox("CB_VerifyLog", QStringLiteral("Write status to log file when verifing(&L)"));
    verifyLogFile_ = pathEdit(tab);
    verifyLogFile_->setObjectName(QStringLiteral("ET_VerifyLog"));
    verifyLogBrowse_ = browseButton("BitBtnVerifyLog", [this] {
        const QString file = ui_.chooseFile({QStringLiteral("Verify Log File"), QStringLiteral("Verify Log File|*.LOG"),
                                             QStringLiteral("*.log"), verifyLogFile_->text(), true, false});
        // An empty answer leaves the log path as it was.
        if (!file.isEmpty())
            verifyLogFile_->setText(file);
    });
    validateAction_ = new QButtonGroup(this);
    layout->addWidget(verifyLog_, 0, 0, 1, 2);
    layout->addWidget(verifyLogFile_, 1, 0);
    layout->addWidget(verifyLogBrowse_, 1, 1);
    // Ids 0 to 2 stand for mark, delete with a prompt and delete without one, in the order listed.
    layout->addWidget(radioGroup(QStringLiteral("Action When Not Validate"),
                                 {QStringLiteral("Mark record(s) with special image(&I)"),
                                  QStringLiteral("Delete record(s) with prompt(&P)"),
                                  QStringLiteral("Delete record(s) without prompt(&D)")},
                                 validateAction_, tab),
                      2, 0, 1, 2);
    // The empty row below takes the spare height, keeping the controls at the top.
    layout->setRowStretch(3, 1);
    return tab;
}

QWidget* SettingsDialog::viewerTab()
{
    auto* tab = new QWidget(this);
    auto* layout = new QGridLayout(tab);
    innerViewer_ = checkBox("CB_InnerViewer", QStringLiteral("Use Quillery's inner pdf viewer(&V)"));
    viewerExe_ = pathEdit(tab);
    viewerExe_->setObjectName(QStringLiteral("ET_ViewerEXE"));
    viewerBrowse_ = browseButton("BitBtnViewerEXE", [this] {
        const QString file = ui_.chooseFile({QStringLiteral("PDF Viewer"), QStringLiteral("PDF Viewer (*.EXE)|*.EXE"),
                                             QStringLiteral("*.EXE"), viewerExe_->text(), false, true});
        // An empty answer leaves the viewer path as it was.
        if (!file.isEmpty())
            viewerExe_->setText(file);
    });
    zoom_ = new SpinField(tab);
    zoom_->setObjectName(QStringLiteral("SE_Zoom"));
    layout->addWidget(innerViewer_, 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("External viewer file path:"), tab), 1, 0, 1, 3);
    layout->addWidget(viewerExe_, 2, 0, 1, 2);
    layout->addWidget(viewerBrowse_, 2, 2);
    layout->addWidget(new QLabel(QStringLiteral("Preview window's zoom rate:"), tab), 3, 0);
    layout->addWidget(zoom_, 3, 1);
    layout->addWidget(new QLabel(QStringLiteral("%"), tab), 3, 2);
    // Column 0 takes the spare width, so the path edit spanning columns 0 and 1 grows while the
    // browse button and the unit label stay narrow.
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(4, 1);
    return tab;
}

void SettingsDialog::load(const SettingsForm& form)
{
    // The copy is the starting point for form(), so fields the dialog has no control for are
    // written back as they were loaded.
    loaded_ = form;
    const Options& v = form.values;
    splashShow_->setChecked(v.SplashShow);
    previewShow_->setChecked(v.PreviewShow);
    previewPos_->setChecked(v.PreviewPos);
    deleteConfirm_->setChecked(v.DeleteConfirm);
    detailsColor_->setValue(v.DetailsColor);
    detailsColor1_->setValue(v.DetailsColor1);
    goodColor_->setValue(v.GoodColor);
    justColor_->setValue(v.JustColor);
    needColor_->setValue(v.NeedColor);
    backupFolder_->setText(v.BackupDirectory);
    backupRecord_->setChecked(v.BackupRecord);
    backupEvery_->setChecked(v.BackupEvery);
    // The governed values are filled even while their box is off, so saving keeps them.
    backupInterval_->setValue(ClampSpin(v.BackupInteval));
    // A stored mode with no matching button changes no radio; if none was checked before, form()
    // keeps the stored number.
    if (QAbstractButton* mode = duplicateMode_->button(v.DuplicateMode))
        mode->setChecked(true);
    dupDisplayName_->setChecked(v.DupDisplayName);
    dupFilePath_->setChecked(v.DupFilePath);
    verifyLog_->setChecked(v.VerifyLog);
    verifyLogFile_->setText(v.VerifyLogFile);
    if (QAbstractButton* action = validateAction_->button(v.ValidateAction))
        action->setChecked(true);
    innerViewer_->setChecked(v.InnerViewer);
    viewerExe_->setText(v.ViewerEXE);
    // There is no control for this value; it is held only so form() can hand it back.
    viewerParam_ = v.ViewerParam;
    zoom_->setValue(ClampSpin(v.ZoomRate));
    // Called directly, because a control already in its loaded state emits no change signal, and
    // so would not refresh the enabled states.
    followDependencies();
    // The setters above can fire change signals that turn Apply on; switching it off last makes a
    // fresh load count as unchanged.
    apply_->setEnabled(false);
}

SettingsForm SettingsDialog::form() const
{
    SettingsForm form = loaded_;
    Options& v = form.values;
    v.SplashShow = splashShow_->isChecked();
    v.PreviewShow = previewShow_->isChecked();
    v.PreviewPos = previewPos_->isChecked();
    v.DeleteConfirm = deleteConfirm_->isChecked();
    v.DetailsColor = detailsColor_->value();
    v.DetailsColor1 = detailsColor1_->value();
    v.GoodColor = goodColor_->value();
    v.JustColor = justColor_->value();
    v.NeedColor = needColor_->value();
    v.BackupDirectory = backupFolder_->text();
    v.BackupRecord = backupRecord_->isChecked();
    v.BackupEvery = backupEvery_->isChecked();
    v.BackupInteval = backupInterval_->value();
    // checkedId is -1 when no radio is checked, and then the loaded mode is kept.
    if (duplicateMode_->checkedId() >= 0)
        v.DuplicateMode = duplicateMode_->checkedId();
    v.DupDisplayName = dupDisplayName_->isChecked();
    v.DupFilePath = dupFilePath_->isChecked();
    if (validateAction_->checkedId() >= 0)
        v.ValidateAction = validateAction_->checkedId();
    v.VerifyLog = verifyLog_->isChecked();
    v.VerifyLogFile = verifyLogFile_->text();
    v.InnerViewer = innerViewer_->isChecked();
    v.ViewerEXE = viewerExe_->text();
    v.ViewerParam = viewerParam_;
    v.ZoomRate = zoom_->value();
    return form;
}

// For example, ticking the inner viewer enables the zoom field and disables the external viewer
// path and its browse button. Duplicate items are disabled only for mode 0; with no radio checked,
// the id is -1 and they stay enabled.
void SettingsDialog::followDependencies()
{
    backupInterval_->setEnabled(backupEvery_->isChecked());
    verifyLogFile_->setEnabled(verifyLog_->isChecked());
    verifyLogBrowse_->setEnabled(verifyLog_->isChecked());
    viewerExe_->setEnabled(!innerViewer_->isChecked());
    viewerBrowse_->setEnabled(!innerViewer_->isChecked());
    zoom_->setEnabled(innerViewer_->isChecked());
    const bool checking = duplicateMode_->checkedId() != 0;
    dupDisplayName_->setEnabled(checking);
    dupFilePath_->setEnabled(checking);
}

void SettingsDialog::changed()
{
    followDependencies();
    // Apply stays on until a successful save or the next load.
    apply_->setEnabled(true);
}

// Brings the control's tab to the front and gives it the focus.
void SettingsDialog::showControl(QWidget* control)
{
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->widget(i)->isAncestorOf(control))
            tabs_->setCurrentIndex(i);
    control->setFocus();
}

bool SettingsDialog::applyChanges()
{
    // If saving fails, Apply stays on and false is returned, so accept keeps the dialog open.
    if (!save_(form()))
        return false;
    apply_->setEnabled(false);
    return true;
}

void SettingsDialog::accept()
{
    // Nothing is saved while the form is refused. The dialog focuses the duplicate display-name
    // box when the refusal names it, and the external viewer path for any other refusal.
    if (const std::optional<SettingsRefusal> refusal = ValidateSettingsForm(form())) {
        showControl(refusal->focus == SettingsFocus::DupDisplayName ? static_cast<QWidget*>(dupDisplayName_)
                                                                    : viewerExe_);
        ui_.showMessage(refusal->message);
        return;
    }
    // A disabled Apply means nothing has changed since the last load or successful save, so the
    // dialog closes without saving again.
    if (apply_->isEnabled() && !applyChanges())
        return;
    SkinnedDialog::accept();
}
