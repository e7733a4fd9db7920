#pragma once

#include "editing/NodeFile.h"
#include "editing/NodeForm.h"
#include "editing/StoreNode.h"
#include "gui/widgets/SkinnedDialog.h"

#include <QHash>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class Workspace;

// "Details Information": adds or modifies a catalogue node. It reads the record's PDF,
// lets the person choose the category, the file and the reference file, and on OK
// checks the values, stores the node and writes changed document properties back.
class RecordDialog : public SkinnedDialog {
    Q_OBJECT
public:
    enum Tab { RecordTab, FileTab, PdfTab, SecurityTab, CommentTab };

    RecordDialog(Workspace& workspace, const NodeForm& form, QWidget* parent = nullptr);

    // What OK stored; `stored` stays false when the dialog was cancelled.
    const NodeStored& stored() const { return stored_; }

    QTabWidget* tabs() const { return tabs_; }
    QWidget* field(FormField which) const;
    QLineEdit* property(PdfField which) const { return properties_.value(which); }
    // The read-only text that shows a field of the file's information.
    QLineEdit* output(PdfField which) const;
    QCheckBox* commentAsHint() const { return commentAsHint_; }
    QPushButton* okButton() const { return ok_; }
    QLabel* encryptedNote() const { return encryptedNote_; }
    QLabel* unreadableNote() const { return unreadableNote_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A step run as a command: an exception shows message 99 and the dialog stays.
    std::function<void()> guarded(void (RecordDialog::*step)());
    QWidget* buildRecordTab();
    QWidget* buildFileTab();
    QWidget* buildInfoTab(const std::vector<std::pair<PdfField, const char*>>& fields);
    QWidget* buildCommentTab();
    QLineEdit* addOutput(PdfField field);
    void fillFromForm();
    void collect();
    void firstActivation();
    void readFile();
    void chooseCategory();
    void chooseFile();
    void chooseRefFile();
    void tryAccept();

    Workspace& workspace_;
    NodeForm form_;
    NodeFile file_;
    NodeStored stored_;
    bool activated_ = false;

    QTabWidget* tabs_;
    QLineEdit* category_;
    QPushButton* categoryButton_;
    QLineEdit* display_;
    QLineEdit* refFile_;
    QPushButton* refButton_;
    QComboBox* importance_;
    QLineEdit* hint_;
    QCheckBox* commentAsHint_;
    QLineEdit* filePath_;
    QPushButton* fileButton_;
    QPlainTextEdit* comment_;
    QHash<PdfField, QLineEdit*> properties_;                // the four the person may edit
    std::vector<std::pair<PdfField, QLineEdit*>> outputs_;  // a field may show on two tabs
    QLabel* encryptedNote_;
    QLabel* unreadableNote_;
    QPushButton* ok_;
};
