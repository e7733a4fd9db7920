#pragma once

#include <QObject>

class QAction;
class QWidget;

// Commands whose features are still to come. They stand in their menus with their
// captions, disabled, until their own controller takes them over.
class PlannedCommands : public QObject {
    Q_OBJECT
public:
    explicit PlannedCommands(QWidget* window);

    // Tools menu
    QAction* searchWizard;

private:
    QAction* planned(const QString& caption);
};
