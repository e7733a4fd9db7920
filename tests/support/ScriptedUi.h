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
    // A password to give; nullopt stands for Cancel.
    void password(const std::optional<QString>& password)
    {
        passwords_.push_back({password.has_value(), password.value_or(QString())});
    }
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
    std::optional<QString> askDocumentPassword(const QString& file) override;
    std::optional<QString> askCategoryPassword(const QString& categoryPath) override;
    QString chooseFolder(const QString& start) override;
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
    std::deque<std::pair<bool, QString>> passwords_;  // given?, text
    std::deque<QString> folders_;
    std::deque<QString> files_;
    std::vector<Event> events_;
    int busyDepth_ = 0;
    int cancelAfter_ = -1;
};
