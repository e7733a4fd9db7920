#include "Command.h"

#include "core/Ui.h"

#include <QAction>

void RunCommand(Ui& ui, const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        ui.showMessage(Msg::UnknownException);
    }
}

QAction* NewCommand(QObject* owner, const QString& caption, Ui& ui, std::function<void()> command)
{
    auto* action = new QAction(caption, owner);
    QObject::connect(action, &QAction::triggered, owner,
                     [&ui, command = std::move(command)] { RunCommand(ui, command); });
    return action;
}
