/*
 * Turns arbitrary text into a single path component by replacing separators and rejecting empty or
 * dot names.
 */
#include "SafeName.h"

QString SafeFolderName(const QString& text)
{
    QString name = text.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
#ifdef Q_OS_WIN
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
#endif
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("_");
    return name;
}
