#pragma once

#include "CategoryChoices.h"
#include "Msg.h"
#include "PasswordRequest.h"

#include <QString>

#include <optional>

// What a file dialog asks for.
struct FileRequest {
    QString title;
    QString filter;  // "PDF files (*.PDF)|*.PDF" style: description|pattern pairs
    QString defaultExtension;
    QString startPath;
    bool save = false;
    bool programs = false;  // list the programs that can be run, whatever their names
};

// How logic talks to the person: the desktop program answers with dialogs and the
// status bar, tests with queued answers, the command line with flags.
class Ui {
public:
    virtual ~Ui() = default;

    // Shows a message of the catalogue and returns the person's answer.
    virtual Answer showMessage(Msg message) = 0;
    // A yes/no question of the program's own that has no message number; true for Yes.
    virtual bool confirm(const QString& question) = 0;
    // The password dialog: the fields typed once the request's check accepted them (each
    // refusal shows its message and asks again); nothing when the person cancels.
    virtual std::optional<PasswordFields> askPassword(const PasswordRequest& request) = 0;
    // The category chooser over the given choices; nothing when cancelled.
    virtual std::optional<ChosenCategory> chooseCategory(const std::vector<CategoryChoice>& choices) = 0;
    // The chosen path; empty when cancelled.
    virtual QString chooseFolder(const QString& start) = 0;
    virtual QString chooseFile(const FileRequest& request) = 0;

    // Why the operation behind the message just shown failed, in plain words ("the disk
    // is full"): the program shows it in the status bar, the command line on stderr.
    virtual void reason(const QString& text) = 0;
    // Status panel text; the status prefix is the display's business.
    virtual void status(const QString& text) = 0;
    // The status bar's progress image: done of total; total 0 hides it.
    virtual void setProgress(int done, int total) = 0;
    // The progress dialog's text; shown only where the display allows it (not while
    // the splash window is up).
    virtual void progress(const QString& text) = 0;
    virtual void hideProgress() = 0;
    // The application title.
    virtual void title(const QString& text) = 0;
    // The splash window's loading text and counter; ignored when no splash shows.
    virtual void splashText(const QString& text) = 0;
    virtual void splashCounter(int count) = 0;
    // Status panel 1: the PDF counts.
    virtual void counts(const QString& text) = 0;
    // Busy cursor on or off; calls nest.
    virtual void busy(bool on) = 0;
    // Whether the running operation can be stopped (the progress display offers it).
    virtual void allowCancel(bool) {}
    // True once the person asked a long operation to stop. Also the moment for the
    // display to keep itself painted while the work runs.
    virtual bool cancelRequested() { return false; }
};

// Shows the message a finished operation's result names (`shown`: done, done with a
// warning, refused or failed), once whatever framed the work is gone, and hands the
// result on.
template <typename Result> Result ShowClosingMessage(Ui& ui, Result result)
{
    if (result.shown)
        ui.showMessage(*result.shown);
    return result;
}

// Shows the busy cursor for a scope.
class BusyScope {
public:
    explicit BusyScope(Ui& ui) : ui_(ui) { ui_.busy(true); }
    ~BusyScope() { ui_.busy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Ui& ui_;
};
