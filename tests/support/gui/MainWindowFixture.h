#pragma once

#include "core/Workspace.h"
#include "gui/shell/MainWindow.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QModelIndex>

#include <functional>
#include <memory>

// The main window over a temporary home, as the widget tests meet it: the home's stored
// catalogue and settings are made first, then the window opens over them.
class MainWindowFixture : public TempHome {
protected:
    // Makes the home's stored catalogue (and any settings) through a workspace of its own,
    // before the window reads them.
    void prepareHome(const std::function<void(Workspace&)>& make);
    // The window, started up as the program starts it; shown and exposed unless `shown` is false.
    std::unique_ptr<MainWindow> openWindow(bool shown = true);
    // A node's row in the window's category tree.
    static QModelIndex indexOfNode(const MainWindow& window, int node);

    ScriptedUi ui;
    Workspace workspace{paths(), ui};
};
