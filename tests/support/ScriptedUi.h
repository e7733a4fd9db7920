#pragma once

#include "core/Ui.h"

#include <QStringList>

#include <deque>
#include <vector>

// The Ui of tests: answers are queued in advance, and everything shown is recorded in
// order, so a test can say "message 55 was shown, then nothing was written".
class ScriptedUi : public Ui {
public:
    struct Event {
        enum Kind {
            Message,
            Question,
            Reason,
            Status,
            Progress,
            HideProgress,
            Title,
            SplashText,
            SplashCounter,
            Counts,
            ProgressBar,
            Busy
        };
        Kind kind;
        QString text;
    };

    // Answers, taken in order by the questions that come.
    void answer(Answer answer) { answers_.push_back(answer); }
    // What the password dialog gets typed, one OK each; nullopt stands for Cancel. A
    // refused OK takes the next one; with none left the dialog is cancelled.
    void password(const std::optional<PasswordFields>& fields) { passwords_.push_back(fields); }
    void password(const QString& password) { passwords_.push_back(PasswordFields{{}, password, password}); }
    // What the category chooser returns, one each; nullopt stands for Cancel, as does an
    // empty queue.
    void category(const std::optional<ChosenCategory>& chosen) { categories_.push_back(chosen); }
    void folder(const QString& folder) { folders_.push_back(folder); }
    void fileChoice(const QString& file) { files_.push_back(file); }
    void cancelAfter(int checks) { cancelAfter_ = checks; }

    const std::vector<Event>& events() const { return events_; }
    // The numbers of the messages shown, in order.
    std::vector<int> messages() const;
    QStringList texts(Event::Kind kind) const;
    QStringList statuses() const { return texts(Event::Status); }
    QStringList progressTexts() const { return texts(Event::Progress); }
    void clear() { events_.clear(); }
    int busyDepth() const { return busyDepth_; }

    Answer showMessage(Msg message) override;
    // Takes the next queued answer; the question is recorded as a Question event.
    bool confirm(const QString& question) override;
    std::optional<PasswordFields> askPassword(const PasswordRequest& request) override;
    // The modes of the password questions asked, in order.
    std::vector<PasswordMode> passwordModes;
    std::optional<ChosenCategory> chooseCategory(const std::vector<CategoryChoice>& choices) override;
    // The choices the chooser offered last.
    std::vector<CategoryChoice> offeredCategories;
    QString chooseFolder(const QString& start) override;
    // Where each folder chooser started, in order.
    QStringList folderStarts;
    QString chooseFile(const FileRequest& request) override;
    void reason(const QString& text) override { record(Event::Reason, text); }
    void status(const QString& text) override { record(Event::Status, text); }
    void setProgress(int done, int total) override;
    void progress(const QString& text) override { record(Event::Progress, text); }
    void hideProgress() override { record(Event::HideProgress, {}); }
    void title(const QString& text) override { record(Event::Title, text); }
    void splashText(const QString& text) override { record(Event::SplashText, text); }
    void splashCounter(int count) override { record(Event::SplashCounter, QString::number(count)); }
    void counts(const QString& text) override { record(Event::Counts, text); }
    void busy(bool on) override;
    bool cancelRequested() override;

private:
    void record(Event::Kind kind, const QString& text) { events_.push_back({kind, text}); }

    std::deque<Answer> answers_;
    std::deque<std::optional<PasswordFields>> passwords_;
    std::deque<std::optional<ChosenCategory>> categories_;
    std::deque<QString> folders_;
    std::deque<QString> files_;
    std::vector<Event> events_;
    int busyDepth_ = 0;
    int cancelAfter_ = -1;
};
