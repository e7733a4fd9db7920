/*
 * Copies a file into a folder under its own name and reports the outcome: a missing source fails,
 * a target that is the source is skipped, and an existing target needs confirmation. The write
 * itself is left to CopyFileWhole, and its failure reason is passed back.
 */
#include "FileCopy.h"

#include "core/Ui.h"
#include "core/WholeFileWrite.h"

#include <QDir>
#include <QFileInfo>

FileCopy CopyFileInto(const QString& source, const QString& folder, Ui& ui)
{
    const QFileInfo from(source);
    const QString destination = QDir(folder).filePath(from.fileName());
    const QFileInfo to(destination);
    if (!from.isFile())
        return {FileCopy::Failed, destination, QStringLiteral("the file %1 does not exist").arg(source)};
    // Canonical paths are compared, so a link or a differently spelled path to the source still
    // counts as the same file.
    if (to.exists() && to.canonicalFilePath() == from.canonicalFilePath())
        return {FileCopy::SameFile, destination, {}};
    if (to.exists() && !ui.confirm(QStringLiteral("%1 already exists.\nReplace it with %2?").arg(destination, source)))
        return {FileCopy::Declined, destination, {}};

    if (const FileWritten written = CopyFileWhole(source, destination); !written)
        return {FileCopy::Failed, destination, written.reason};
    return {FileCopy::Copied, destination, {}};
}
