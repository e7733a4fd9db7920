/*
 * Builds the validation log as UTF-8 bytes. The banner head is added once, when the log is made,
 * and then one numbered entry per call to entry.
 */
#include "VerifyLog.h"

namespace {

const QByteArray kMark = QStringLiteral("\u203B").toUtf8();  // the reference mark of the banner
const QByteArray kIndent(9, ' ');

}  // namespace

QByteArray VerifyLog::head()
{
    const QByteArray frame = kIndent + kMark.repeated(42) + QByteArray(4, ' ') + '\n';
    const QByteArray title = kIndent + kMark + QByteArray(57, ' ') + "PDF File Validation Check" + QByteArray(62, ' ')
        + kMark + QByteArray(4, ' ') + '\n';
    return frame + title + frame + '\n';
}

QByteArray VerifyLog::entryText(int ordinal, const QString& categoryPath, const QString& filePath)
{
    const QByteArray banner =
        " " + QByteArray(26, '+') + "  Refer To Invalid PDF File  " + QByteArray(36, '+') + QByteArray(4, ' ');
    // The ordinal is zero-padded to four digits, so 7 gives "0007". rightJustified does not
    // truncate, so 12345 stays five digits.
    return QByteArray::number(ordinal).rightJustified(4, '0') + banner + '\n' + kIndent
        + "CATEGORY: " + categoryPath.toUtf8() + '\n' + kIndent + "PDF PATH: " + filePath.toUtf8() + "\n\n";
}

void VerifyLog::entry(const QString& categoryPath, const QString& filePath)
{
    // Pre-increment numbers the first entry 1.
    text_ += entryText(++entries_, categoryPath, filePath);
}
