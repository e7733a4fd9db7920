#pragma once

#include <QObject>

class FavouritesDialog;
class QAction;
class QMenu;
class QWidget;
class Workspace;
struct WindowContext;

// The ten favourite PDFs: the tray menu's submenu, rebuilt each time the tray menu
// opens, which views a favourite, and the editor behind "&Favorite PDF List..." and
// "&Edit favorite PDF list...".
class FavouritesController : public QObject {
    Q_OBJECT
public:
    explicit FavouritesController(WindowContext& context);

    QAction* edit;    // the tools menu's "&Favorite PDF List..."
    QMenu* trayMenu;  // "&Favorite PDF(s) List"

    void rebuildTrayMenu();
    // Without a system tray the favourites open from `menu` instead, placed before `before`.
    void offerInMenu(QMenu* menu, QAction* before);
    void openEditor();
    FavouritesDialog* dialog() const { return dialog_; }

private:
    WindowContext& context_;
    Workspace& workspace_;
    QWidget* window_;
    FavouritesDialog* dialog_ = nullptr;
};
