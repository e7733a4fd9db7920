#pragma once

#include "SkinnedDialog.h"

#include <QList>

class QLabel;
class QPushButton;

// Shows one message of the catalogue by number: icon by kind, bold caption, the text
// with its line breaks, and the kind's buttons with their default and Escape buttons.
class MessageBox : public SkinnedDialog {
    Q_OBJECT
public:
    MessageBox(int number, QWidget* parent = nullptr);

    // Shows message `number` modally and gives the answer (OK 0, Yes 1, No 2, Cancel 3).
    static int ask(int number, QWidget* parent = nullptr);

    int answer() const { return answer_; }
    const QList<QPushButton*>& buttons() const { return buttons_; }
    QString captionText() const;
    QString messageText() const;

protected:
    void reject() override;

private:
    void finish(int answer);

    QLabel* caption_;
    QLabel* text_;
    QList<QPushButton*> buttons_;
    int answer_ = 0;
    int escapeAnswer_ = 0;
    int closeAnswer_ = 0;
};
