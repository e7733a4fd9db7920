#include "FileCopy.h"

#include "core/Ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

FileCopy CopyFileInto(const QString& source, const QString& folder, Ui& ui)
{
    const QFileInfo from(source);
    const QString destination = QDir(folder).filePath(from.fileName());
    const QFileInfo to(destination);
    if (!from.isFile())
        return {FileCopy::Failed, destination, QStringLiteral("the file %1 does not exist").arg(source)};
    if (to.exists() && to.canonicalFilePath() == from.canonicalFilePath())
        return {FileCopy::SameFile, destination, {}};
    if (to.exists() && !ui.confirm(QStringLiteral("%1 already exists.\nReplace it with %2?").arg(destination, source)))
        return {FileCopy::Declined, destination, {}};

    if (const std::optional<QString> failure = WriteFileCopy(source, destination))
        return {FileCopy::Failed, destination, *failure};
    return {FileCopy::Copied, destination, {}};
}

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

std::optional<QString> WriteFileCopy(const QString& source, const QString& destination)
{
    QFile in(source);
    QSaveFile out(destination);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty())
        if (out.write(chunk) != chunk.size())
            return out.errorString();
    if (in.error() != QFileDevice::NoError)
        return in.errorString();
    if (!out.commit())
        return out.errorString();
    return std::nullopt;
}
