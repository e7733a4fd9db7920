#pragma once

#include <QString>

#include <functional>

class QAction;
class QObject;
class Ui;

// Every command starts here: an exception that escapes it shows message 99 and the
// program goes on.
void RunCommand(Ui& ui, const std::function<void()>& command);

// A menu command owned by `owner`, running `command` through RunCommand when triggered.
QAction* NewCommand(QObject* owner, const QString& caption, Ui& ui, std::function<void()> command);
