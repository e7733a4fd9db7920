#pragma once

#include <QColor>
#include <QPalette>

// Colours are stored in the toolkit's 32-bit form: red in the lowest byte, then green
// and blue; with the top bit set the low byte names a system colour (0x80000018 is the
// tooltip background, 0x8000000F the button face). System colours come from the palette.
QColor ColorFromToolkit(int stored, const QPalette& palette = QPalette());
int ToolkitFromColor(const QColor& color);
