#include "RunScratch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <mutex>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace {

std::mutex mutex;
QHash<QString, QString> made;  // scratch folder -> this run's part of it

bool processAlive(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

const QString keptMark = QStringLiteral(".kept");

// Parts of runs that are gone and kept nothing; a part is known by its distinctive name
// alone, and only ever removed by that name, never followed through a link.
void removeAbandoned(const QDir& scratch)
{
    static const QRegularExpression partName(QStringLiteral("^quillery-(\\d+)-[A-Za-z0-9]{6}$"));
    for (const QFileInfo& entry : scratch.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        const QRegularExpressionMatch match = partName.match(entry.fileName());
        if (match.hasMatch() && !processAlive(match.captured(1).toLongLong())
            && !QFileInfo::exists(QDir(entry.filePath()).filePath(keptMark)))
            QDir(entry.filePath()).removeRecursively();
    }
}

}  // namespace

namespace RunScratch {

QString folder(const QString& scratchDir)
{
    const std::lock_guard lock(mutex);
    if (const auto known = made.constFind(scratchDir); known != made.cend())
        return *known;
    if (!QDir().mkpath(scratchDir))
        return {};
    removeAbandoned(QDir(scratchDir));
    QByteArray pattern = QFile::encodeName(
        QDir(scratchDir).filePath(QStringLiteral("quillery-%1-XXXXXX").arg(QCoreApplication::applicationPid())));
    if (!::mkdtemp(pattern.data()))
        return {};
    QString part = QFile::decodeName(pattern);
    made.insert(scratchDir, part);
    return part;
}

void remove(const QString& scratchDir)
{
    const std::lock_guard lock(mutex);
    const QString part = made.take(scratchDir);
    if (!part.isEmpty() && !QFileInfo(part).isSymLink())
        QDir(part).removeRecursively();
    QDir().rmdir(scratchDir);  // only when nothing else is in it
}

bool keep(const QString& scratchDir)
{
    const std::lock_guard lock(mutex);
    const QString part = made.value(scratchDir);
    if (part.isEmpty())
        return true;
    // Without the mark the next run would take the part for abandoned.
    QFile mark(QDir(part).filePath(keptMark));
    if (!mark.open(QIODevice::WriteOnly))
        return false;
    made.remove(scratchDir);
    return true;
}

}  // namespace RunScratch
