#include "CliUi.h"

#include "core/MessageCatalogue.h"

#include <cstdio>

CliUi::CliUi(Preset preset) : preset_(preset), err_(stderr), out_(stdout) {}

int CliUi::showMessage(int number)
{
    const std::optional<Message> message = MessageCatalogue::find(number);
    const QString text = message ? message->text : QStringLiteral("(unknown message)");
    const MessageKind kind = message ? message->kind : MessageKind::Error;
    const MessageKindInfo& info = MessageCatalogue::kindInfo(kind);
    if (MessageCatalogue::isQuestion(kind) && preset_ != Preset::None)
        return preset_ == Preset::Yes ? AnswerYes : AnswerNo;
    if (kind == MessageKind::Info) {
        out_ << "message " << number << ": " << text << Qt::endl;
        return AnswerOk;
    }
    err_ << "message " << number << ": " << text << Qt::endl;
    failed_ = true;
    return info.closeAnswer;
}
