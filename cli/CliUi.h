#pragma once

#include "core/NullUi.h"

#include <QTextStream>

// The command line's Ui: no dialogs. Questions take the answer given by --yes or --no;
// without one, and for every warning or error, the message goes to stderr as
// "message N: text" and the command fails. Information messages go to stdout.
class CliUi : public NullUi {
public:
    enum class Preset { None, Yes, No };

    explicit CliUi(Preset preset = Preset::None);

    bool failed() const { return failed_; }
    void setPreset(Preset preset) { preset_ = preset; }
    // The folder every folder question gets.
    void setFolder(const QString& folder) { folder_ = folder; }

    Answer showMessage(Msg message) override;
    QString chooseFolder(const QString&) override { return folder_; }
    void reason(const QString& text) override;

private:
    Preset preset_;
    bool failed_ = false;
    QString folder_;
    QTextStream err_;
    QTextStream out_;
};
