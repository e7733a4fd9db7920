#pragma once

#include "core/Ui.h"

#include <QTextStream>

// The command line's Ui: no dialogs. Questions take the answer given by --yes or --no;
// without one, and for every warning or error, the message goes to stderr as
// "message N: text" and the command fails.
class CliUi : public Ui {
public:
    enum class Preset { None, Yes, No };

    explicit CliUi(Preset preset = Preset::None);

    bool failed() const { return failed_; }
    // The folder every folder question gets.
    void setFolder(const QString& folder) { folder_ = folder; }

    int showMessage(int number) override;
    std::optional<QString> askDocumentPassword(const QString& file) override;
    std::optional<QString> askCategoryPassword(const QString& categoryPath) override;
    QString chooseFolder(const QString& start) override;
    QString chooseFile(const FileRequest& request) override;
    void status(const QString&) override {}
    void setProgress(int, int) override {}
    void progress(const QString&) override {}
    void hideProgress() override {}
    void title(const QString&) override {}
    void splashText(const QString&) override {}
    void splashCounter(int) override {}
    void counts(const QString&) override {}
    void busy(bool) override {}

private:
    Preset preset_;
    bool failed_ = false;
    QString folder_;
    QTextStream err_;
    QTextStream out_;
};
