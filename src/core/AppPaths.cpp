/*
 * Picks one home folder for the program and builds every file and folder path from it. resolve
 * chooses the home once; the accessors only join fixed relative names to it and do not touch the
 * disk. isFirstRun and createHome check and prepare the Data folder below it.
 */
#include "AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

AppPaths AppPaths::resolve(const QString& programDir)
{
    // A non-empty variable wins over every other choice; an empty one counts as unset.
    const QString fromEnvironment = qEnvironmentVariable("QUILLERY_HOME");
    if (!fromEnvironment.isEmpty())
        return atHome(fromEnvironment);
    const QFileInfo portableData(QDir(programDir).filePath(QStringLiteral("Data")));
    // Both checks are needed: a Data entry that is a plain file or is not writable does not make
    // the install portable.
    if (portableData.isDir() && portableData.isWritable())
        return atHome(programDir);
    AppPaths paths = atHome(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Only this branch clears the flag, so explicit and portable homes keep their settings in the
    // home.
    paths.settingsInHome_ = false;
    return paths;
}

AppPaths AppPaths::atHome(const QString& home)
{
    AppPaths paths;
    // Relative homes resolve against the current directory and are normalised, so "x/../y" becomes
    // the absolute path of y.
    paths.home_ = QDir::cleanPath(QDir(home).absolutePath());
    return paths;
}

QString AppPaths::file(const QString& relative) const
{
    return QDir(home_).filePath(relative);
}

QString AppPaths::settingsFile() const
{
    return file(QStringLiteral("Quillery.ini"));
}
QString AppPaths::dataDir() const
{
    return file(QStringLiteral("Data"));
}
QString AppPaths::databaseFile() const
{
    return file(QStringLiteral("Data/data.mdb"));
}
QString AppPaths::databaseBackupFile() const
{
    return file(QStringLiteral("Data/data_bak.mdb"));
}
QString AppPaths::fulltextFile() const
{
    return file(QStringLiteral("Data/fulltext.mdb"));
}
QString AppPaths::infoCacheFile() const
{
    return file(QStringLiteral("Data/infocache.mdb"));
}
QString AppPaths::compressDir() const
{
    return file(QStringLiteral("Compress"));
}
QString AppPaths::scratchDir() const
{
    return file(QStringLiteral("Compress/[tmp]"));
}
QString AppPaths::backupDir() const
{
    return file(QStringLiteral("Backup"));
}
QString AppPaths::tutorialPdf() const
{
    return file(QStringLiteral("Tutorial.PDF"));
}
QString AppPaths::logFile() const
{
    return file(QStringLiteral("Quillery.LOG"));
}

bool AppPaths::isFirstRun() const
{
    return !QFileInfo(dataDir()).isDir();
}

bool AppPaths::createHome() const
{
    // mkpath also creates the home and any missing parents, and it succeeds when the folder
    // already exists.
    if (!QDir().mkpath(dataDir()))
        return false;
    // The catalogue is protected by file permissions only: keep it to its owner.
    if (!QFile::setPermissions(dataDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    // The tutorial is copied from the resources only when missing, so an existing copy is kept. A
    // failed copy does not fail the call.
    if (!QFile::exists(tutorialPdf()) && QFile::copy(QStringLiteral(":/tutorial/Tutorial.PDF"), tutorialPdf()))
        QFile::setPermissions(tutorialPdf(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}
