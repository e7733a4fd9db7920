/*
 * Builds a sunken row of auto-raised tool buttons, one per entry and in the given order, with a
 * stretch after them. An entry without a command gives a disabled button with no click handler. A
 * click runs the command through RunCommand with the Ui, which is captured by reference, so the Ui
 * must outlive the panel.
 */
#include "ToolBarPanel.h"

#include "Command.h"

#include <QHBoxLayout>
#include <QToolButton>

ToolBarPanel::ToolBarPanel(const std::vector<Button>& buttons, Ui& ui, QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    for (const Button& entry : buttons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setIcon(entry.icon);
        button->setIconSize(QSize(22, 22));
        button->setFixedSize(40, 33);
        button->setAutoRaise(true);
        button->setToolTip(QString::fromLatin1(entry.hint));
        button->setEnabled(static_cast<bool>(entry.command));
        if (entry.command)
            connect(button, &QToolButton::clicked, this, [&ui, command = entry.command] { RunCommand(ui, command); });
        layout->addWidget(button);
    }
    layout->addStretch(1);
}
