#pragma once

#include <QString>

#include <optional>
#include <vector>

// Answers of the message box, as the callers compare them.
enum Answer : int { AnswerOk = 0, AnswerYes = 1, AnswerNo = 2, AnswerCancel = 3 };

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
    int number;
    MessageKind kind;
    QString caption;
    QString text;  // "\n" is a line break
};

namespace MessageCatalogue {

// The entry with that number; nullopt for numbers the catalogue does not use.
std::optional<Message> find(int number);
const std::vector<Message>& all();
const MessageKindInfo& kindInfo(MessageKind kind);
bool isQuestion(MessageKind kind);

// Title of the message box and its window caption.
QString boxTitle();
QString windowCaption();

} // namespace MessageCatalogue
