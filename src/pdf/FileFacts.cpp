#include "FileFacts.h"

#include <QLocale>

namespace FileFacts {

QString sizeText(qint64 bytes)
{
    const auto count = static_cast<float>(bytes);
    const QLocale locale;
    if (count < 1024.0f)
        return QStringLiteral("%1 Byte").arg(static_cast<qint64>(count));
    if (count < 1048576.0f)
        return locale.toString(static_cast<double>(count) / 1024.0, 'f', 2) + QStringLiteral(" KB");
    return locale.toString(static_cast<double>(count) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
}

QString byteCountText(qint64 bytes)
{
    // Every single-precision value at or above 2^24 is a whole number, and below it every
    // byte count is exact, so the shortest form is the whole number itself.
    return QString::number(static_cast<qint64>(static_cast<float>(bytes)));
}

QString dateText(const QDateTime& time)
{
    // Qt gives no time for a file time of exactly 0, the first second of 1970.
    const QDateTime known = time.isValid() ? time : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    return known.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString dateText(qint64 nanoseconds)
{
    return dateText(QDateTime::fromMSecsSinceEpoch(nanoseconds / 1000000));
}

bool isReadOnly(const QString& path)
{
    return FileLook::of(path).readOnly;
}

QString attributeText(const FileLook& look, const QString& fileName)
{
    QString text;
    if (look.readOnly)
        text += QStringLiteral(" ReadOnly ");
    if (fileName.startsWith(QLatin1Char('.')))
        text += QStringLiteral(" Hidden ");
    return text;
}

}  // namespace FileFacts
