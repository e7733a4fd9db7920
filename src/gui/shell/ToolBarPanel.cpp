#include "ToolBarPanel.h"

#include <QHBoxLayout>
#include <QToolButton>

ToolBarPanel::ToolBarPanel(const std::vector<Button>& buttons, QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    for (const Button& spec : buttons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(spec.name));
        button->setIcon(spec.icon);
        button->setIconSize(QSize(22, 22));
        button->setFixedSize(40, 33);
        button->setAutoRaise(true);
        button->setToolTip(QString::fromLatin1(spec.hint));
        button->setEnabled(static_cast<bool>(spec.command));
        if (spec.command)
            connect(button, &QToolButton::clicked, this, spec.command);
        layout->addWidget(button);
    }
    layout->addStretch(1);
}
