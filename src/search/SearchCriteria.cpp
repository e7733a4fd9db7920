/*
 * Tests a record's or a file's text fields against the search criteria. A condition that is empty
 * or zero passes everything, so unset fields narrow nothing, and text is compared with case
 * ignored by upper-casing both sides.
 */
#include "SearchCriteria.h"

#include <QFileInfo>
#include <QLocale>

namespace {

bool compare(Compare op, qint64 value, qint64 bound)
{
    // Both bounds are inclusive: a value equal to the bound passes either way.
    return op == Compare::AtLeast ? value >= bound : value <= bound;
}

}  // namespace

bool DateCondition::passes(const QDateTime& time) const
{
    // Compares local calendar days by their Julian numbers, so 00:01 and 23:59 on the same day
    // count as equal.
    return compare(op, time.toLocalTime().date().toJulianDay(), day.toJulianDay());
}

bool DateCondition::passesText(const QString& text) const
{
    // Only this exact format is read; blank text or any other format gives an invalid time, which
    // passes.
    const QDateTime time = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    return !time.isValid() || passes(time);
}

bool FileCriteria::sizePasses(qint64 kilobytes) const
{
    return sizeKB == 0 || compare(sizeOp, kilobytes, sizeKB);
}

bool FileCriteria::attributePasses(const QString& attributeText) const
{
    // A substring test: the attribute text "ReadOnly Archive" passes the condition "Archive".
    return attribute.isEmpty() || attributeText.contains(attribute);
}

bool PdfCriteria::passes(const QString& pdfTitle, const QString& pdfSubject, const QString& pdfAuthor,
                         const QString& pdfKeywords) const
{
    return TextPasses(title, pdfTitle) && TextPasses(subject, pdfSubject) && TextPasses(author, pdfAuthor)
        && TextPasses(keywords, pdfKeywords);
}

bool TextPasses(const QString& condition, const QString& field)
{
    return condition.isEmpty() || field.toUpper().contains(condition.toUpper());
}

bool KeywordsPass(const QStringList& keywords, const QString& field)
{
    // An empty list gives false, and a single empty keyword passes any field.
    for (const QString& keyword : keywords)
        if (keyword.isEmpty() || TextPasses(keyword, field))
            return true;
    return false;
}

QString FileNameField(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // Drops the last four characters whatever the extension is: "report.pdf" gives "report", and
    // "a.b" gives "".
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

qint64 SizeTextKB(const QString& text)
{
    // After the unit is found, three characters are cut, which covers one separator and the two
    // letters: "1,234 KB" leaves "1,234".
    const bool kilo = text.endsWith(QLatin1String("KB"));
    if (!kilo && !text.endsWith(QLatin1String("MB")))
        return 0;  // bytes ("… Byte") or no size at all
    const QString number = text.left(text.size() - 3).trimmed();
    bool ok = false;
    // The current locale is tried first, then the C locale, so both "1,5" and "1.5" can be read.
    double value = QLocale().toDouble(number, &ok);
    if (!ok)
        value = QLocale::c().toDouble(number, &ok);
    if (!ok)
        return 0;
    // The number is truncated before it is scaled: "1.5 MB" gives 1 * 1024 = 1024, not 1536.
    const auto whole = static_cast<qint64>(value);
    return kilo ? whole : whole * 1024;
}
