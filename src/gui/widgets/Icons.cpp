/*
 * Builds the program's icons from the desktop theme, with the style's standard icons as fallback.
 * Node images are made on first request by compose and kept in a cache keyed by number. Each is a
 * folder, open-folder or file picture returned as is, rendered disabled, given a translucent
 * rounded backdrop, or stamped with a small emblem.
 */
#include "Icons.h"

#include <QApplication>
#include <QHash>
#include <QPainter>

namespace Icons {

namespace {

QPixmap pixmap(const QIcon& icon, int size = 16)
{
    return icon.pixmap(size, size);
}

// Draws a small emblem into the lower-right corner of a base image.
QIcon withEmblem(const QIcon& base, const QIcon& emblem)
{
    // The base is rendered at 16 pixels and the emblem at 10, scaled down to 9 and drawn at offset
    // 7, so it covers the lower-right 9 by 9 square.
    QPixmap canvas = pixmap(base);
    QPainter painter(&canvas);
    painter.drawPixmap(7, 7, pixmap(emblem, 10).scaled(9, 9, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return QIcon(canvas);
}

QIcon highlighted(const QIcon& base)
{
    // Starts from a transparent 16 by 16 canvas, so only the rounded rectangle and the base
    // picture show.
    QPixmap canvas(16, 16);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setBrush(QColor(255, 230, 120, 160));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, 16, 16), 3, 3);
    painter.drawPixmap(0, 0, pixmap(base));
    return QIcon(canvas);
}

QIcon compose(int index)
{
    QIcon closed = themed("folder", QStyle::SP_DirClosedIcon);
    QIcon open = themed("folder-open", QStyle::SP_DirOpenIcon);
    QIcon pdf = themed("application-pdf", QStyle::SP_FileIcon);
    const QIcon lockedEmblem = themed("object-locked", QStyle::SP_MessageBoxWarning);
    const QIcon unlockedEmblem = themed("object-unlocked", QStyle::SP_DialogApplyButton);
    switch (index) {
    case 0: return open;
    case 1: return closed;
    case 2: return pdf;
    case 6: return themed("drive-harddisk", QStyle::SP_DriveHDIcon);
    // The closed folder as the style renders it in disabled mode, frozen into a plain icon.
    case 8: return QIcon(closed.pixmap(16, 16, QIcon::Disabled));
    case 11: return themed("folder-remote", QStyle::SP_DriveNetIcon);
    case 14: return highlighted(pdf);
    case 15: return withEmblem(closed, lockedEmblem);
    case 16: return withEmblem(closed, unlockedEmblem);
    case 17: return withEmblem(open, lockedEmblem);
    case 18: return withEmblem(open, unlockedEmblem);
    case 19: return themed("package-x-generic", QStyle::SP_DriveFDIcon);
    case 20: return themed("drive-harddisk", QStyle::SP_DriveHDIcon);
    case 21: return withEmblem(pdf, themed("dialog-error", QStyle::SP_MessageBoxCritical));
    case 22: return withEmblem(pdf, themed("dialog-warning", QStyle::SP_MessageBoxWarning));
    // Any number not listed falls back to the file picture.
    default: return pdf;
    }
}

}  // namespace

QIcon themed(const char* name, QStyle::StandardPixmap fallback)
{
    const QIcon fromTheme = QIcon::fromTheme(QString::fromLatin1(name));
    return fromTheme.isNull() ? QApplication::style()->standardIcon(fallback) : fromTheme;
}

QIcon node(int index)
{
    // Filled on the first use of each number; an unlisted number is cached too, as the file
    // picture.
    static QHash<int, QIcon> cache;
    auto it = cache.find(index);
    if (it == cache.end())
        it = cache.insert(index, compose(index));
    return *it;
}

QIcon program()
{
    // Drawn from the SVG once; every copy shares the pixmaps made from it.
    static const QIcon icon(QStringLiteral(":/icons/quillery.svg"));
    return icon;
}

}  // namespace Icons
