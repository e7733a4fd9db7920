#pragma once

#include <QFrame>

#include <functional>
#include <vector>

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

    ToolBarPanel(const std::vector<Button>& buttons, QWidget* parent = nullptr);
};
