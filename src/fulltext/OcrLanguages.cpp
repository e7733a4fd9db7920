#include "OcrLanguages.h"

#include "core/db/SqlQuery.h"
#include "core/db/SqlStatement.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Where Tesseract looks for its language data: TESSDATA_PREFIX when set, else where
// Debian puts it.
QString languageDataFolder()
{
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

QString StoredOcrLanguages(SqlConnection& db, const QString& index)
{
    SqlStatement select(db, QStringLiteral("SELECT Languages FROM PDFIdx_Ocr WHERE IndexNm = ?"));
    select.bindAll({index});
    return select.step() ? select.text(0) : QString();
}

std::optional<QString> LoadOcrLanguages(SqlQuery& query, const QString& index, Ui& ui)
{
    return ReadFullText(query, ui, [&](SqlConnection& db) { return StoredOcrLanguages(db, index); });
}

void StoreOcrLanguages(SqlConnection& db, const QString& index, const QString& languages)
{
    // Files with pages that OCR read, or could read now, are read again at the next build.
    if (languages != StoredOcrLanguages(db, index)) {
        SqlStatement unstamp(
            db,
            QStringLiteral("UPDATE PDFIdx_F SET FileSize = NULL, Modified = NULL"
                           " WHERE IndexNm = ?1 AND (OcrPages > 0 OR Pages IS NULL OR Pages > (SELECT count(*)"
                           " FROM PDFIdx_S s WHERE s.IndexNm = ?1 AND s.FileNm = PDFIdx_F.FileNm))"));
        unstamp.bindAll({index});
        unstamp.execute();
    }
    SqlStatement remove(db, QStringLiteral("DELETE FROM PDFIdx_Ocr WHERE IndexNm = ?"));
    remove.bindAll({index});
    remove.execute();
    if (languages.isEmpty())
        return;
    SqlStatement add(db, QStringLiteral("INSERT INTO PDFIdx_Ocr VALUES (?, ?)"));
    add.bindAll({index, languages});
    add.execute();
}
