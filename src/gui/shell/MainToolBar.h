#pragma once

#include "MainMenus.h"
#include "ToolBarPanel.h"

class Ui;

// The main window's tool bar: one button per command, in the window's order; the
// buttons of features still to come stand disabled.
ToolBarPanel* MakeMainToolBar(const WindowContext& context, Ui& ui, QWidget* parent);
