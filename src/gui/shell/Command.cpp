/*
 * Runs commands so that an exception ends in a message rather than escaping into Qt, and scopes
 * their keys to one widget tree.
 */
#include "Command.h"

#include "core/Ui.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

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
    // ui is captured by reference and must outlive the action.
    QObject::connect(action, &QAction::triggered, owner,
                     [&ui, command = std::move(command)] { RunCommand(ui, command); });
    return action;
}

void BindKey(QAction* command, const QKeySequence& key, QWidget* scope)
{
    command->setShortcut(key);
    command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The key acts only once the action is added to a widget; scope is that widget.
    scope->addAction(command);
}
