/*
 * Plays the Ui part in tests. Each dialog and chooser takes the next entry from its own queue, and
 * what is shown is recorded as ordered events. confirm, or a question message that finds nothing
 * queued, reports a gtest failure. Password refusals go through showMessage, so they appear as
 * events and may take queued answers.
 */
#include "ScriptedUi.h"

#include "core/MessageCatalogue.h"

#include <gtest/gtest.h>

std::vector<int> ScriptedUi::messages() const
{
    std::vector<int> numbers;
    // Messages store their number as text, which is read back here as integers.
    for (const Event& e : events_)
        if (e.kind == Event::Message)
            numbers.push_back(e.text.toInt());
    return numbers;
}

QStringList ScriptedUi::texts(Event::Kind kind) const
{
    QStringList result;
    for (const Event& e : events_)
        if (e.kind == kind)
            result << e.text;
    return result;
}

bool ScriptedUi::confirm(const QString& question)
{
    record(Event::Question, question);
    // With no queued answer the test fails, and the question counts as refused.
    if (answers_.empty()) {
        ADD_FAILURE() << "question \"" << question.toStdString() << "\" asked without a queued answer";
        return false;
    }
    const Answer a = answers_.front();
    answers_.pop_front();
    return a == Answer::Yes;
}

Answer ScriptedUi::showMessage(Msg message)
{
    const int number = MessageNumber(message);
    record(Event::Message, QString::number(number));
    const std::optional<Message> entry = MessageCatalogue::find(message);
    EXPECT_TRUE(entry.has_value()) << "message " << number << " is not in the catalogue";
    // Messages missing from the catalogue and plain notices return Ok without taking from the
    // queue; only questions consume answers.
    if (!entry || !MessageCatalogue::isQuestion(entry->kind))
        return Answer::Ok;
    if (answers_.empty()) {
        ADD_FAILURE() << "question " << number << " asked without a queued answer";
        // Returns the close answer of the message's kind, as if the dialog had been closed.
        return MessageCatalogue::kindInfo(entry->kind).closeAnswer;
    }
    const Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

std::optional<PasswordFields> ScriptedUi::askPassword(const PasswordRequest& request)
{
    passwordModes.push_back(request.mode);
    while (!passwords_.empty()) {
        const std::optional<PasswordFields> fields = passwords_.front();
        passwords_.pop_front();
        if (!fields)
            return std::nullopt;
        // A refused entry shows its message, and the loop tries the next queued entry; a request
        // without a check accepts the first entry.
        const std::optional<PasswordRefusal> refusal = request.check ? request.check(*fields) : std::nullopt;
        if (!refusal)
            return fields;
        // showMessage takes a queued answer if the refusal message is a question.
        showMessage(refusal->message);
    }
    return std::nullopt;
}

std::optional<ChosenCategory> ScriptedUi::chooseCategory(const std::vector<CategoryChoice>& choices)
{
    // The choices are kept even when the queue is empty and the chooser returns nullopt.
    offeredCategories = choices;
    if (categories_.empty())
        return std::nullopt;
    const std::optional<ChosenCategory> chosen = categories_.front();
    categories_.pop_front();
    return chosen;
}

QString ScriptedUi::chooseFolder(const QString& start)
{
    folderStarts << start;
    if (folders_.empty())
        return {};
    const QString f = folders_.front();
    folders_.pop_front();
    return f;
}

QString ScriptedUi::chooseFile(const FileRequest&)
{
    if (files_.empty())
        return {};
    const QString f = files_.front();
    files_.pop_front();
    return f;
}

void ScriptedUi::setProgress(int done, int total)
{
    record(Event::ProgressBar, QStringLiteral("%1/%2").arg(done).arg(total));
}

void ScriptedUi::busy(bool on)
{
    busyDepth_ += on ? 1 : -1;
    EXPECT_GE(busyDepth_, 0) << "busy cursor restored more often than shown";
}

bool ScriptedUi::cancelRequested()
{
    // A negative count never cancels. A count of n lets n checks pass, and then every later check
    // cancels: with 2, the results are false, false, true, true.
    if (cancelAfter_ < 0)
        return false;
    if (cancelAfter_ == 0)
        return true;
    --cancelAfter_;
    return false;
}
