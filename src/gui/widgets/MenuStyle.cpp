/*
 * Proxy style that paints menus and the menu bar itself and leaves everything else to the wrapped
 * style. drawControl routes menu items and bar items to the two painters here, and
 * sizeFromContents enlarges them for the gutter, the bold text and the arrow. pixelMetric and
 * drawPrimitive give panels a one-pixel grey border with no inner margins, so item rectangles
 * reach the panel edge.
 */
#include "MenuStyle.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

const QColor MenuStyle::gutter(210, 210, 210);
const QColor MenuStyle::selectionFill(195, 195, 255);
const QColor MenuStyle::disabledText(192, 192, 192);

namespace {

void drawMenuItem(const QStyleOptionMenuItem* item, QPainter* painter)
{
    const QRect r = item->rect;
    painter->save();
    painter->fillRect(r, Qt::white);
    // The 26-pixel gutter reaches a pixel above and below the item, so neighbouring items join
    // into one unbroken strip.
    painter->fillRect(QRect(r.left(), r.top() - 1, 26, r.height() + 2), MenuStyle::gutter);
    // A separator is only a line at mid height, from the gutter's edge to the right end.
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        painter->setPen(MenuStyle::gutter.darker(115));
        const int y = r.top() + r.height() / 2;
        painter->drawLine(r.left() + 26, y, r.right(), y);
        painter->restore();
        return;
    }
    const bool enabled = item->state & QStyle::State_Enabled;
    // A disabled item never shows as selected, even under the pointer.
    const bool selected = enabled && (item->state & QStyle::State_Selected);
    if (selected) {
        painter->setPen(Qt::black);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(r.adjusted(2, 0, -3, -1));
        // The fill starts one pixel inside the frame's left and top lines, so the black outline
        // stays visible.
        painter->fillRect(r.adjusted(3, 1, -3, -1), MenuStyle::selectionFill);
    }
    // An icon takes precedence, so a checked item with an icon shows no check mark.
    if (!item->icon.isNull())
        painter->drawPixmap(r.left() + 5, r.top() + 3,
                            item->icon.pixmap(16, 16, enabled ? QIcon::Normal : QIcon::Disabled));
    else if (item->checked)
        painter->drawText(QRect(r.left() + 5, r.top(), 16, r.height()), Qt::AlignCenter, QStringLiteral("\u2713"));

    QFont font = item->font;
    font.setBold(selected);
    painter->setFont(font);
    painter->setPen(enabled ? Qt::black : MenuStyle::disabledText);
    // Text after a tab, the shortcut, is right-aligned in the same rectangle: "&Open\tCtrl+O"
    // draws "Open" with an underlined O at the left and "Ctrl+O" at the right.
    const QStringList parts = item->text.split(QLatin1Char('\t'));
    // The text starts 35 pixels in, past the gutter, and stops 20 short of the right end, where
    // the submenu arrow goes.
    const QRect textRect(r.left() + 35, r.top() + 4, r.width() - 35 - 20, r.height() - 4);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, parts.value(0));
    if (parts.size() > 1)
        painter->drawText(textRect, Qt::AlignRight | Qt::AlignTop, parts.value(1));
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
        const int y = r.top() + r.height() / 2;
        // A right-pointing triangle, 4 pixels wide and 8 tall, placed 8 to 12 pixels from the
        // right end.
        const QPoint arrow[] = {QPoint(r.right() - 12, y - 4), QPoint(r.right() - 8, y), QPoint(r.right() - 12, y + 4)};
        painter->setBrush(enabled ? Qt::black : MenuStyle::disabledText);
        painter->drawPolygon(arrow, 3);
    }
    painter->restore();
}

void drawMenuBarItem(const QStyleOptionMenuItem* item, QPainter* painter)
{
    painter->save();
    const bool down = item->state & QStyle::State_Sunken;
    const bool hot = item->state & QStyle::State_Selected;
    painter->fillRect(item->rect, item->palette.window());
    if (down || hot) {
        painter->setPen(down ? QColor(0x6F, 0x82, 0x9C) : QColor(0x9F, 0xB0, 0xC8));
        painter->setBrush(down ? QColor(0xD6, 0xE1, 0xF0) : QColor(0xE8, 0xEF, 0xF8));
        painter->drawRect(item->rect.adjusted(0, 0, -1, -1));
    }
    painter->setPen(item->state & QStyle::State_Enabled ? Qt::black : MenuStyle::disabledText);
    painter->drawText(item->rect, Qt::AlignCenter | Qt::TextShowMnemonic, item->text);
    painter->restore();
}

}  // namespace

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    // The custom look applies only when the option really is a menu-item option; other elements
    // fall through to the base style.
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        if (element == CE_MenuItem) {
            drawMenuItem(item, painter);
            return;
        }
        if (element == CE_MenuBarItem) {
            drawMenuBarItem(item, painter);
            return;
        }
    }
    // The empty part of the bar takes the window colour, to match the flat bar items.
    if (element == CE_MenuBarEmptyArea) {
        painter->fillRect(option->rect, option->palette.window());
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const
{
    QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // A 100 by 20 item from the base style becomes 150 by 25; separators keep the base size.
        if (item && item->menuItemType != QStyleOptionMenuItem::Separator)
            return s + QSize(50, 5);
    }
    if (type == CT_MenuBarItem)
        return s + QSize(16, 4);
    return s;
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_MenuPanelWidth:
    case PM_MenuBarPanelWidth: return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuBarItemSpacing: return 0;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    if (element == PE_FrameMenu || element == PE_PanelMenu) {
        painter->save();
        painter->fillRect(option->rect, Qt::white);
        painter->setPen(QColor(0x80, 0x80, 0x80));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
