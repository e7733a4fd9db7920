#pragma once

class QAction;
class QMenu;
class QWidget;
struct WindowContext;

// The window's own commands: the frame, the tree area and the tray.
struct FrameCommands {
    QAction *exit, *toggleTree, *manageByCategory, *manageByFolder;
    QAction *minimize, *restore, *maximize, *close;
    QAction *trayOpen, *trayExit;
};

// The menus of the main window, assembled in their order from the controllers' commands.
struct MainMenus {
    MainMenus(QWidget* window, const WindowContext& context, const FrameCommands& frame);

    QMenu *file, *edit, *view, *tools, *help;  // the menu bar's, left to right
    QMenu *node, *add, *reference;             // the catalogue tree's popup (PMNodeOp)
    QMenu* folder;                             // the folder tree's popup (PMFileOp)
    QMenu *system, *tray;
};
