#pragma once

#include <QBoxLayout>
#include <QPushButton>

#include <functional>
#include <initializer_list>
#include <utility>

// Adds push buttons to a layout, each running its action when clicked, in order.
inline void AddButtons(QBoxLayout* layout, QWidget* parent,
                       std::initializer_list<std::pair<const char*, std::function<void()>>> buttons)
{
    for (const auto& [caption, action] : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(caption), parent);
        QObject::connect(button, &QPushButton::clicked, parent, action);
        layout->addWidget(button);
    }
}

// The push button of a dialog with this caption, or null.
inline QPushButton* FindButton(const QWidget* dialog, const QString& caption)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}
