#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QSplitter;
class QToolButton;
struct WindowContext;

// Where the window and its tree area are: placed before the first show, restored as it
// shows, remembered at close; and the tree area shown, hidden (F3) and paged (F6).
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    WindowPlacement(QMainWindow& window, WindowContext& context, QSplitter& splitter, QToolButton& hideTreeImage);

    // The menu item that shows and hides the tree area, captioned for what it would do.
    void setToggleTreeAction(QAction* toggleTree) { toggleTree_ = toggleTree; }

    bool treeAreaShown() const;
    void setTreeAreaShown(bool shown);
    void showTreePage(int page);
    void switchTreePage();

    // Centred on the screen, then where it was; moves after the first show race with the
    // window manager.
    void place();
    // The tree area as it was, with the nodes that were selected.
    void restore();
    // Writes where everything is now into the settings.
    void remember();

private:
    // The remembered tree area width, within what the splitter has now.
    void applyTreeAreaWidth();

    QMainWindow& window_;
    WindowContext& context_;
    QSplitter& splitter_;
    QToolButton& hideTreeImage_;
    QAction* toggleTree_ = nullptr;
};
