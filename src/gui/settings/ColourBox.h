#pragma once

#include <QComboBox>

// A drop-down of colours holding their stored (toolkit) values. A value outside the list
// shows as "Custom" and comes back unchanged.
class ColourBox : public QComboBox {
    Q_OBJECT
public:
    explicit ColourBox(QWidget* parent = nullptr);

    void setValue(int stored);
    int value() const;
};
