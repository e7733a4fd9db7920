/*
 * Converts between record-column numbers and their header names, and between booleans and the text
 * form that record cells store them in.
 */
#include "RecordColumn.h"

QString RecordColumnHeader(int column)
{
    // Index i holds column i's header, in the order of RecordColumn: 1 is DISPLAYNAME and 25 is
    // ATTRIBUTE, while 0 and 26 to 29 stay empty.
    static const std::array<const char*, RecordColumnCount> headers = {"",
                                                                       "DISPLAYNAME",
                                                                       "FILEPATH",
                                                                       "FILESIZE",
                                                                       "CREATED",
                                                                       "MODIFIED",
                                                                       "ACCESSED",
                                                                       "TITLE",
                                                                       "SUBJECT",
                                                                       "AUTHOR",
                                                                       "PRODUCER",
                                                                       "KEYWORDS",
                                                                       "CREATOR",
                                                                       "VERSION",
                                                                       "SECURITY",
                                                                       "PAGES",
                                                                       "REFFILE",
                                                                       "IMPORTANCE",
                                                                       "HINT",
                                                                       "FILEID",
                                                                       "COMMENT",
                                                                       "LEVEL",
                                                                       "CATELOGFLG",
                                                                       "PARENTID",
                                                                       "COMMENTASHINT",
                                                                       "ATTRIBUTE",
                                                                       "",
                                                                       "",
                                                                       "",
                                                                       ""};
    // Numbers out of range, such as -1 or 30, give an empty header instead of indexing past the
    // array.
    if (column < 0 || column >= RecordColumnCount)
        return {};
    // The headers are plain ASCII, so decoding them as Latin-1 reproduces them exactly.
    return QString::fromLatin1(headers[static_cast<size_t>(column)]);
}

QString BoolText(bool value)
{
    // Writes the forms TextBool reads back: "-1" parses as a non-zero number, so it reads as true.
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool TextBool(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored: " 5 " reads as 5 and so as true, " 0 " as false.
    const long long number = text.trimmed().toLongLong(&ok);
    if (ok)
        return number != 0;
    // Text that is not a whole number reads as true only when it is the word true in any letter
    // case: "TRUE" gives true, while "yes", "1.0" and "" give false.
    return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
