#pragma once

#include <QWidget>

// The trees and grids of the program: the window's face as their background, white text
// on the selection.
inline void ApplyListPalette(QWidget* view)
{
    QPalette p = view->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    p.setColor(QPalette::HighlightedText, Qt::white);
    view->setPalette(p);
}
