#pragma once

#include "core/FileLook.h"

#include <QDateTime>
#include <QString>

// The file-system facts of a PDF information row, as texts.
namespace FileFacts {

// "512 Byte", "1.50 KB", "3.25 MB", with the locale's separators; sizes are held as a
// single-precision value as the row has always done.
QString sizeText(qint64 bytes);
// The byte count as that single-precision value, in its shortest general form.
QString byteCountText(qint64 bytes);
// "2004/03/09 14:05:07", local time.
QString dateText(const QDateTime& time);
// The same for a file time in nanoseconds since 1970.
QString dateText(qint64 nanoseconds);
// True when this user may not write the file, or nobody may (no write permission).
bool isReadOnly(const QString& path);
// " ReadOnly " and/or " Hidden " (a dot-name), else empty. This platform has no archive
// attribute, so " Archive " never appears.
QString attributeText(const FileLook& look, const QString& fileName);

inline const QString missingDate = QStringLiteral("1900/01/01/ 00:00:00");

}  // namespace FileFacts
