#pragma once

#include <QFrame>

#include <functional>
#include <vector>

class Ui;

// The row of flat icon buttons under the menu bar.
class ToolBarPanel : public QFrame {
    Q_OBJECT
public:
    struct Button {
        const char* name;  // "SBOpen", ...
        const char* hint;
        QIcon icon;
        std::function<void()> command;  // empty: the feature is not there yet
    };

    // Each button's command runs guarded, as every command does.
    ToolBarPanel(const std::vector<Button>& buttons, Ui& ui, QWidget* parent = nullptr);
};
