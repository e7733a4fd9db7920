#pragma once

#include "gui/widgets/SkinnedDialog.h"

class QPlainTextEdit;

// "PDF Validation Check Result": the validation log, read-only.
class ValidationLogViewer : public SkinnedDialog {
    Q_OBJECT
public:
    // Shows the file; a file that cannot be read leaves the text empty.
    explicit ValidationLogViewer(const QString& logFile, QWidget* parent = nullptr);

    QPlainTextEdit* text() const { return text_; }

private:
    QPlainTextEdit* text_;
};
