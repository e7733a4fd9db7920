#pragma once

#include <QString>

#include <functional>

class QAction;
class QKeySequence;
class QObject;
class QWidget;
class Ui;

// Every command starts here: an exception that escapes it shows message 99 and the
// program goes on.
void RunCommand(Ui& ui, const std::function<void()>& command);

// A menu command owned by `owner`, running `command` through RunCommand when triggered.
QAction* NewCommand(QObject* owner, const QString& caption, Ui& ui, std::function<void()> command);

// Gives a command a key that acts only while `scope` or one of its children has the focus,
// so that a key as common as Delete never reaches a command from a text field.
void BindKey(QAction* command, const QKeySequence& key, QWidget* scope);
