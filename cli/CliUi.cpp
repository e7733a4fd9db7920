#include "CliUi.h"

#include "core/MessageCatalogue.h"

#include <cstdio>

CliUi::CliUi(Preset preset) : preset_(preset), err_(stderr), out_(stdout) {}

void CliUi::reason(const QString& text)
{
    err_ << "reason: " << text << Qt::endl;
}

Answer CliUi::showMessage(Msg message)
{
    const std::optional<Message> entry = MessageCatalogue::find(message);
    const QString text = entry ? entry->text : QStringLiteral("(unknown message)");
    const MessageKind kind = entry ? entry->kind : MessageKind::Error;
    const MessageKindInfo& info = MessageCatalogue::kindInfo(kind);
    if (MessageCatalogue::isQuestion(kind) && preset_ != Preset::None)
        return preset_ == Preset::Yes ? Answer::Yes : Answer::No;
    const int number = MessageNumber(message);
    if (kind == MessageKind::Info) {
        out_ << "message " << number << ": " << text << Qt::endl;
        return Answer::Ok;
    }
    err_ << "message " << number << ": " << text << Qt::endl;
    failed_ = true;
    return info.closeAnswer;
}
