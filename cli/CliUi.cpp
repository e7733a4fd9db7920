/*
 * Answers the catalogue code's dialogs without a window: questions from the preset, passwords from
 * lines of standard input, messages as text. Errors and warnings are printed at once and mark the
 * command failed. Information messages are queued instead, and printClosingMessages prints them
 * only if the command succeeded.
 */
#include "CliUi.h"

#include "core/MessageCatalogue.h"

#include <cstdio>

CliUi::CliUi(Preset preset) : preset_(preset), err_(stderr), out_(stdout) {}

void CliUi::reason(const QString& text)
{
    err_ << "reason: " << text << Qt::endl;
}

std::optional<QString> CliUi::nextPassword()
{
    if (!passwordsFromStdin_) {
        err_ << "quillery-cli: a password is needed: give it on standard input with --password-stdin" << Qt::endl;
        failed_ = true;
        return std::nullopt;
    }
    // Static, so every call reads the next line of the same stream: a Change request takes three
    // consecutive lines.
    static QTextStream in(stdin);
    const QString line = in.readLine();
    if (line.isNull()) {
        err_ << "quillery-cli: standard input ended before a password" << Qt::endl;
        failed_ = true;
        return std::nullopt;
    }
    return line;
}

std::optional<PasswordFields> CliUi::askPassword(const PasswordRequest& request)
{
    // The lines come in the dialog's order: original (Change only), password,
    // confirmation (New and Change).
    // Without passwords on standard input a document's password is not given, as when the
    // dialog is cancelled; a category's is refused.
    if (request.mode == PasswordMode::Document && documentPassword_)
        return PasswordFields{{}, *documentPassword_, {}};
    // Checked after the preset document password, so a preset answers even without
    // --password-stdin.
    if (!passwordsFromStdin_ && request.mode == PasswordMode::Document)
        return std::nullopt;
    PasswordFields fields;
    const bool withOriginal = request.mode == PasswordMode::Change;
    const bool withConfirmation = withOriginal || request.mode == PasswordMode::New;
    // A null entry skips its field, so New reads two lines (password, confirmation) and Document
    // reads one.
    for (QString* field : {withOriginal ? &fields.original : nullptr, &fields.password,
                           withConfirmation ? &fields.confirmation : nullptr}) {
        if (!field)
            continue;
        const std::optional<QString> line = nextPassword();
        if (!line)
            return std::nullopt;
        *field = *line;
    }
    // The request's own check runs on the lines read, as the dialog's OK would; a refusal is shown
    // and no fields are returned.
    if (const auto refusal = request.check ? request.check(fields) : std::nullopt) {
        showMessage(refusal->message);
        return std::nullopt;
    }
    return fields;
}

bool CliUi::confirm(const QString& question)
{
    if (preset_ == Preset::Yes)
        return true;
    err_ << question << " (no)" << Qt::endl;
    return false;
}

Answer CliUi::showMessage(Msg message)
{
    const std::optional<Message> entry = MessageCatalogue::find(message);
    const QString text = entry ? entry->text : QStringLiteral("(unknown message)");
    const MessageKind kind = entry ? entry->kind : MessageKind::Error;
    const MessageKindInfo& info = MessageCatalogue::kindInfo(kind);
    // A preset answers a question before anything is printed or failed_ is set; without one the
    // question falls through to stderr and fails the command.
    if (MessageCatalogue::isQuestion(kind) && preset_ != Preset::None)
        return preset_ == Preset::Yes ? Answer::Yes : Answer::No;
    const int number = MessageNumber(message);
    const bool doneWithWarning = message == Msg::MergedWithEncrypted || message == Msg::CompressedWithEncrypted;
    if (kind == MessageKind::Info || doneWithWarning) {
        // The two merged-or-compressed-with-encrypted warnings always queue for stderr;
        // information queues for stdout unless JSON output is set.
        closing_.push_back({jsonOutput_ || doneWithWarning, QStringLiteral("message %1: %2").arg(number).arg(text)});
        return Answer::Ok;
    }
    err_ << "message " << number << ": " << text << Qt::endl;
    failed_ = true;
    return info.closeAnswer;
}

void CliUi::printClosingMessages(bool commandSucceeded)
{
    // The queue is cleared either way, so a failed command prints none of its information
    // messages.
    if (commandSucceeded)
        for (const Closing& message : closing_)
            (message.onStderr ? err_ : out_) << message.line << Qt::endl;
    closing_.clear();
}
