#pragma once

#include <QSpinBox>

// A 0 to 99 spin box where a typed value outside that range, or one that is not a
// number, becomes 0.
class SpinField : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinField(QWidget* parent = nullptr);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
};
