/*
 * Builds a skinned message dialog from a catalogue entry. The public constructors turn a message
 * number, or a kind with text made on the spot, into an entry and pass it to the private one. The
 * kind supplies the icon, the buttons, the default button and the answers for Escape and for the
 * title bar's close. Every exit goes through finish, which stores the answer and ends the dialog
 * with it as the result code.
 */
#include "MessageBox.h"

#include "Icons.h"
#include "TitleBar.h"
#include "core/MessageCatalogue.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QIcon iconOf(const QString& name)
{
    if (name == QLatin1String("INFO"))
        return Icons::themed("dialog-information", QStyle::SP_MessageBoxInformation);
    if (name == QLatin1String("CONFIRM"))
        return Icons::themed("dialog-question", QStyle::SP_MessageBoxQuestion);
    if (name == QLatin1String("WARN"))
        return Icons::themed("dialog-warning", QStyle::SP_MessageBoxWarning);
    return Icons::themed("dialog-error", QStyle::SP_MessageBoxCritical);
}

}  // namespace

MessageBox::MessageBox(Msg message, QWidget* parent)
    : MessageBox(MessageCatalogue::find(message).value_or(*MessageCatalogue::find(Msg::UnknownException)), parent)
{
}

// A message made on the spot has no number of its own.
MessageBox::MessageBox(MessageKind kind, const QString& caption, const QString& text, QWidget* parent)
    : MessageBox(Message{Msg::UnknownException, kind, caption, text}, parent)
{
}

MessageBox::MessageBox(const Message& entry, QWidget* parent)
    : SkinnedDialog(MessageCatalogue::boxTitle(), parent), caption_(new QLabel(this)), text_(new QLabel(this))
{
    const MessageKindInfo& kind = MessageCatalogue::kindInfo(entry.kind);
    setWindowTitle(MessageCatalogue::windowCaption());
    setMinimumSize(382, 186 + 31);
    escapeAnswer_ = kind.escapeAnswer;
    closeAnswer_ = kind.closeAnswer;
    // Until a button is pressed, the stored answer is the kind's close answer.
    answer_ = kind.closeAnswer;

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* panelLayout = new QHBoxLayout(panel);
    auto* icon = new QLabel(panel);
    icon->setPixmap(iconOf(kind.icon).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    panelLayout->addWidget(icon);
    auto* texts = new QVBoxLayout;
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    caption_->setAlignment(Qt::AlignHCenter);
    caption_->setText(entry.caption);
    text_->setText(entry.text);
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(caption_);
    texts->addWidget(text_, 1);
    panelLayout->addLayout(texts, 1);
    body()->addWidget(panel, 1);

    // Each button sits in the middle of its share of the width.
    auto* row = new QHBoxLayout;
    for (const MessageButton& b : kind.buttons) {
        auto* button = new QPushButton(b.caption, this);
        button->setFixedWidth(85);
        const Answer answer = b.answer;
        connect(button, &QPushButton::clicked, this, [this, answer] { finish(answer); });
        row->addStretch(1);
        row->addWidget(button);
        row->addStretch(1);
        buttons_ << button;
        // If several buttons carry the default answer, the last of them gets the focus.
        if (b.answer == kind.defaultAnswer) {
            button->setDefault(true);
            button->setFocus();
        }
    }
    body()->addLayout(row);
    // The base close would reject, which here gives the Escape answer; rewiring the close gives it
    // the kind's own close answer.
    disconnect(titleBar(), &TitleBar::closeClicked, this, &QDialog::reject);
    connect(titleBar(), &TitleBar::closeClicked, this, [this] { finish(closeAnswer_); });
}

Answer MessageBox::ask(Msg message, QWidget* parent)
{
    MessageBox box(message, parent);
    box.raise();
    box.exec();
    return box.answer();
}

QString MessageBox::captionText() const
{
    return caption_->text();
}

QString MessageBox::messageText() const
{
    return text_->text();
}

void MessageBox::reject()
{
    // Escape and any other rejection end with the kind's Escape answer, not a plain rejected code.
    finish(escapeAnswer_);
}

void MessageBox::finish(Answer answer)
{
    answer_ = answer;
    // The answer's numeric value becomes exec's return code, so callers may use either.
    done(static_cast<int>(answer));
}
