#pragma once

#include <QProxyStyle>

// Paints every menu item the program's way: white items with a grey gutter for the
// image, black text (silver when disabled), and for the selected enabled item a black
// frame around a pale blue fill with bold text. Items are 50 pixels wider and 5 taller
// than the platform's; the menu bar is a row of flat text buttons.
class MenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    static const QColor gutter;
    static const QColor selectionFill;
    static const QColor disabledText;
};
