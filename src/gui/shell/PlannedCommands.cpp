/*
 * Creates actions that stand disabled, each owned by this object, which is itself a child of the
 * window.
 */
#include "PlannedCommands.h"

#include <QAction>
#include <QWidget>

PlannedCommands::PlannedCommands(QWidget* window) : QObject(window)
{
    searchWizard = planned(QStringLiteral("&PDF Search Wizard"));
}

QAction* PlannedCommands::planned(const QString& caption)
{
    auto* action = new QAction(caption, this);
    action->setEnabled(false);
    return action;
}
