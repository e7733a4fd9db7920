#pragma once

#include "gui/widgets/SkinnedDialog.h"
#include "tools/PageConversion.h"

class OcrChoice;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;
class Ui;

// "Convert PDF To Text/Image": a range of one PDF's pages written as text or image
// files in a chosen folder. It stays open after a run and says what was written.
class ConvertDialog : public SkinnedDialog {
    Q_OBJECT
public:
    ConvertDialog(Ui& ui, const QString& path, QWidget* parent = nullptr);

    // Reads the file into the dialog (done once as it first shows, and after browsing).
    void loadFile();
    void convert();
    QLabel* outcomeLabel() const { return outcome_; }
    OcrChoice* ocrChoice() const { return ocr_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    PageConversion::Request request() const;
    void keepInRange(QSpinBox* edit);

    Ui& ui_;
    bool loaded_ = false;
    QString pageCount_;
    QLineEdit *path_, *header_, *footer_, *folder_, *password_;
    QLabel *passwordLabel_, *pages_, *info_, *corrupt_, *outcome_;
    QLineEdit *title_, *subject_, *author_, *producer_, *keywords_, *creator_, *version_, *security_;
    QComboBox* type_;
    OcrChoice* ocr_;  // for text files only
    QSpinBox *from_, *to_;
    QToolButton *browse_, *folderButton_;
    QProgressBar* progress_;
    QPushButton* convert_;
};
