/*
 * Gives each test its own home by pointing QUILLERY_HOME at a temporary folder, then puts the
 * previous value back afterwards.
 */
#include "TempHome.h"

#include <QDir>
#include <QLocale>

TempHome::TempHome() : previousHome_(qgetenv("QUILLERY_HOME"))
{
    qputenv("QUILLERY_HOME", dir_.path().toLocal8Bit());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QDir().mkpath(dir_.filePath(QStringLiteral("files")));
}

TempHome::~TempHome()
{
    // A previous value that was set but empty is unset rather than restored.
    if (previousHome_.isEmpty())
        qunsetenv("QUILLERY_HOME");
    else
        qputenv("QUILLERY_HOME", previousHome_);
}

QString TempHome::file(const QString& relative) const
{
    return QDir(dir_.filePath(QStringLiteral("files"))).filePath(relative);
}
