#pragma once

#include "core/NullUi.h"

#include <QTextStream>

#include <vector>

// The command line's Ui: no dialogs. Questions take the answer given by --yes or --no;
// without one, and for every warning or error, the message goes to stderr as
// "message N: text" and the command fails. Information messages close the command's
// output: on stdout (stderr beside JSON output) after everything else it printed, and only
// when it succeeded; so does a warning that closes work which was done (merged or
// compressed, but some files are encrypted), on stderr, failing nothing. Passwords never
// travel as arguments: with --password-stdin each password the command needs is one line
// of standard input.
class CliUi : public NullUi {
public:
    enum class Preset { None, Yes, No };

    explicit CliUi(Preset preset = Preset::None);

    bool failed() const { return failed_; }
    // Prints the closing messages, once the command has printed the rest of its output.
    void printClosingMessages(bool commandSucceeded);
    void setPreset(Preset preset) { preset_ = preset; }
    // Standard output carries JSON: every message goes to stderr.
    void setJsonOutput(bool json) { jsonOutput_ = json; }
    // The folder every folder question gets.
    void setFolder(const QString& folder) { folder_ = folder; }
    // The file every file question gets.
    void setFile(const QString& file) { file_ = file; }
    void setPasswordsFromStdin(bool fromStdin) { passwordsFromStdin_ = fromStdin; }
    // The answer every question for a document's password gets, in place of a line of
    // standard input.
    void presetDocumentPassword(const QString& password) { documentPassword_ = password; }
    bool passwordsFromStdin() const { return passwordsFromStdin_; }
    // The next password line; nothing (and a line on stderr) without --password-stdin or
    // when the input has ended.
    std::optional<QString> nextPassword();

    Answer showMessage(Msg message) override;
    // --yes answers Yes; otherwise the question goes to stderr and the answer is No.
    bool confirm(const QString& question) override;
    QString chooseFolder(const QString&) override { return folder_; }
    QString chooseFile(const FileRequest&) override { return file_; }
    void reason(const QString& text) override;
    std::optional<PasswordFields> askPassword(const PasswordRequest& request) override;

private:
    Preset preset_;
    bool failed_ = false;
    bool jsonOutput_ = false;
    struct Closing {
        bool onStderr;
        QString line;
    };
    std::vector<Closing> closing_;
    bool passwordsFromStdin_ = false;
    QString folder_;
    QString file_;
    std::optional<QString> documentPassword_;
    QTextStream err_;
    QTextStream out_;
};
