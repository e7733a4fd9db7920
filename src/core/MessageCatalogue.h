#pragma once

#include "Msg.h"

#include <QString>

#include <optional>
#include <vector>

// The kind of a message decides its icon, buttons and answers; the values are the
// catalogue's kind numbers.
enum class MessageKind : int { Info = 1, YesNo = 2, YesNoCancel = 3, Warning = 4, Error = 9 };

struct MessageButton {
    QString caption;  // with its "&" accelerator
    Answer answer;
};

struct MessageKindInfo {
    QString icon;                        // "INFO", "CONFIRM", "WARN", "ERROR"
    std::vector<MessageButton> buttons;  // left to right
    Answer defaultAnswer;                // the default button's answer
    Answer escapeAnswer;                 // the button that Escape presses
    Answer closeAnswer;                  // closing with the title-bar close image
};

struct Message {
    Msg id;
    MessageKind kind;
    QString caption;
    QString text;  // "\n" is a line break
};

namespace MessageCatalogue {

// The entry of a message; nullopt for a value outside the catalogue.
std::optional<Message> find(Msg message);
const std::vector<Message>& all();
const MessageKindInfo& kindInfo(MessageKind kind);
bool isQuestion(MessageKind kind);

// Title of the message box and its window caption.
QString boxTitle();
QString windowCaption();

}  // namespace MessageCatalogue
