/*
 * Any non-blank text stands as typed and SpinValue gives its number, so a keystroke is never
 * refused.
 */
#include "SpinField.h"

#include "core/settings/SettingsForm.h"

SpinField::SpinField(QWidget* parent) : QSpinBox(parent)
{
    setRange(0, 99);
}

QValidator::State SpinField::validate(QString& input, int&) const
{
    return input.trimmed().isEmpty() ? QValidator::Intermediate : QValidator::Acceptable;
}

int SpinField::valueFromText(const QString& text) const
{
    return SpinValue(text);
}

void SpinField::fixup(QString& input) const
{
    // Only blank text is Intermediate here, so this is where an emptied field becomes 0.
    input = QStringLiteral("0");
}
