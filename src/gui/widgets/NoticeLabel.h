#pragma once

#include <QLabel>

// A warning line in red, as the dialogs show about an encrypted or damaged file.
inline QLabel* NoticeLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    return label;
}
