/*
 * Fills a combo box with a fixed table of named colours, each item carrying its stored toolkit
 * value as item data and a small swatch painted through ColorFromToolkit. setValue selects an item
 * by that data and appends a single "Custom" item for a value the table lacks; value reads the
 * current item's data back, so a custom value round-trips unchanged.
 */
#include "ColourBox.h"

#include "core/settings/ToolkitColor.h"

#include <QPixmap>

namespace {

struct NamedColour {
    const char* name;
    unsigned value;
};

// The toolkit's standard and extended colours, then the system colours the options use.
constexpr NamedColour kColours[] = {
    {"Black", 0x000000},         {"Maroon", 0x000080},
    {"Green", 0x008000},         {"Olive", 0x008080},
    {"Navy", 0x800000},          {"Purple", 0x800080},
    {"Teal", 0x808000},          {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},        {"Red", 0x0000FF},
    {"Lime", 0x00FF00},          {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},          {"Fuchsia", 0xFF00FF},
    {"Aqua", 0xFFFF00},          {"White", 0xFFFFFF},
    {"Money Green", 0xC0DCC0},   {"Sky Blue", 0xF0CAA6},
    {"Cream", 0xF0FBFF},         {"Medium Gray", 0xA4A0A0},
    {"Button Face", 0x8000000F}, {"Info Background", 0x80000018},
    {"Window", 0x80000005},      {"Highlight", 0x8000000D},
};

QPixmap swatch(int stored)
{
    // A 16 by 12 pixel swatch filled with the colour that the stored value converts to.
    QPixmap pixmap(16, 12);
    pixmap.fill(ColorFromToolkit(stored));
    return pixmap;
}

}  // namespace

ColourBox::ColourBox(QWidget* parent) : QComboBox(parent)
{
    for (const NamedColour& c : kColours) {
        // Cast to int so the item data has the same type that setValue searches for and value
        // returns.
        const int stored = static_cast<int>(c.value);
        addItem(swatch(stored), QString::fromLatin1(c.name), stored);
    }
}

void ColourBox::setValue(int stored)
{
    int index = findData(stored);
    if (index < 0) {
        // Custom colours stand at the end, one at a time.
        if (count() > int(std::size(kColours)))
            removeItem(count() - 1);
        // The table holds 24 colours, so a first custom value makes the count 25; a second one
        // removes item 24 before adding its own, and the count stays 25.
        addItem(swatch(stored), QStringLiteral("Custom"), stored);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

int ColourBox::value() const
{
    // With no current item the data is an invalid QVariant, which converts to 0.
    return currentData().toInt();
}
