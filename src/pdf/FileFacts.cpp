#include "FileFacts.h"

#include <QFileInfo>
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
    return time.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QString attributeText(const QFileInfo& file)
{
    QString text;
    if (!(file.permissions() & QFile::WriteOwner))
        text += QStringLiteral(" ReadOnly ");
    if (file.fileName().startsWith(QLatin1Char('.')))
        text += QStringLiteral(" Hidden ");
    return text;
}

QDateTime creationTime(const QFileInfo& file)
{
    const QDateTime birth = file.birthTime();
    return birth.isValid() ? birth : file.metadataChangeTime();
}

}  // namespace FileFacts
