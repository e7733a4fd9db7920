/*
 * Finds the Tesseract language data that is installed and checks a "+"-joined language list
 * against it. It returns a readable reason when the list is malformed or names data that is not
 * installed.
 */
#include "OcrLanguageData.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Where Tesseract looks for its language data: TESSDATA_PREFIX when set, else where
// Debian puts it.
QString languageDataFolder()
{
    // TESSDATA_PREFIX is returned as set, without checking that the folder exists. Otherwise the
    // first existing folder of the two is used, and if neither exists there are no languages.
    QString chosen = qEnvironmentVariable("TESSDATA_PREFIX");
    if (!chosen.isEmpty())
        return chosen;
    for (const char* folder : {"/usr/share/tesseract-ocr/5/tessdata", "/usr/share/tesseract-ocr/4.00/tessdata"})
        if (QDir(QLatin1String(folder)).exists())
            return QLatin1String(folder);
    return {};
}

}  // namespace

QStringList InstalledOcrLanguages()
{
    const QString folder = languageDataFolder();
    if (folder.isEmpty())
        return {};
    QStringList languages;
    for (const QString& data : QDir(folder).entryList({QStringLiteral("*.traineddata")}, QDir::Files, QDir::Name))
        if (const QString name = data.chopped(12); name != QLatin1String("osd"))
            languages << name;
    return languages;
}

QString OcrLanguagesProblem(const QString& languages)
{
    // Names only: the list becomes file names inside Tesseract.
    static const QRegularExpression wellFormed(QStringLiteral("^[A-Za-z0-9_]+(\\+[A-Za-z0-9_]+)*$"));
    // The pattern rejects an empty list, a leading, trailing or doubled "+", and any path
    // character.
    if (!wellFormed.match(languages).hasMatch())
        return QStringLiteral("The OCR languages must be names joined by \"+\", such as eng+deu.");
    const QStringList installed = InstalledOcrLanguages();
    QStringList missing;
    for (const QString& language : languages.split(QLatin1Char('+')))
        if (!installed.contains(language))
            missing << language;
    if (missing.isEmpty())
        return {};
    QStringList packages;
    for (const QString& language : std::as_const(missing))
        packages << QStringLiteral("tesseract-ocr-") + language.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
    return QStringLiteral(
               "No OCR language data is installed for %1 (Debian: %2). Installed: %3. Names are case-sensitive.")
        .arg(missing.join(QStringLiteral(", ")), packages.join(QStringLiteral(", ")),
             installed.isEmpty() ? QStringLiteral("none") : installed.join(QStringLiteral(", ")));
}
