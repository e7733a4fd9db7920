/*
 * Converts between the stored 32-bit colour values and QColor. A value with the top bit set is
 * resolved through the palette's active group.
 */
#include "ToolkitColor.h"

namespace {

// Any index without a case here falls back to QPalette::Window.
QPalette::ColorRole roleOfSystemColor(int index)
{
    switch (index) {
    case 5: return QPalette::Base;        // window background
    case 7: return QPalette::WindowText;  // menu text
    case 8: return QPalette::Text;        // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;           // button face
    case 16: return QPalette::Mid;              // button shadow
    case 17: return QPalette::PlaceholderText;  // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;        // button highlight
    case 21: return QPalette::Shadow;       // 3D dark shadow
    case 22: return QPalette::Midlight;     // 3D light
    case 23: return QPalette::ToolTipText;  // info text
    case 24: return QPalette::ToolTipBase;  // info background
    default: return QPalette::Window;
    }
}

}  // namespace

QColor ColorFromToolkit(int stored, const QPalette& palette)
{
    const auto value = static_cast<quint32>(stored);
    // Only the low byte picks the system colour, so 0x80000018 gives index 24, the tooltip
    // background.
    if (value & 0x80000000u)
        return palette.color(QPalette::Active, roleOfSystemColor(static_cast<int>(value & 0xFFu)));
    // For example 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

int ToolkitFromColor(const QColor& color)
{
    // The top bit is never set and alpha is dropped, so a system colour read above is saved back
    // as its current plain colour.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
