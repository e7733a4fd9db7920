#pragma once

#include "SkinnedDialog.h"
#include "core/MessageCatalogue.h"
#include "core/Msg.h"

#include <QList>

class QLabel;
class QPushButton;

// Shows one message of the catalogue, or one of the same form made on the spot: icon by
// kind, bold caption, the text with its line breaks, and the kind's buttons with their
// default and Escape buttons.
class MessageBox : public SkinnedDialog {
    Q_OBJECT
public:
    explicit MessageBox(Msg message, QWidget* parent = nullptr);
    MessageBox(MessageKind kind, const QString& caption, const QString& text, QWidget* parent = nullptr);

    // Shows a message modally and gives the person's answer.
    static Answer ask(Msg message, QWidget* parent = nullptr);

    Answer answer() const { return answer_; }
    const QList<QPushButton*>& buttons() const { return buttons_; }
    QString captionText() const;
    QString messageText() const;

protected:
    void reject() override;

private:
    explicit MessageBox(const Message& entry, QWidget* parent);

    void finish(Answer answer);

    QLabel* caption_;
    QLabel* text_;
    QList<QPushButton*> buttons_;
    Answer answer_ = Answer::Ok;
    Answer escapeAnswer_ = Answer::Ok;
    Answer closeAnswer_ = Answer::Ok;
};
