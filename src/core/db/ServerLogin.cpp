/*
 * Signs each connection in to the shared catalogue's server under one login: the address is
 * checked first, then PgConnection gets the password through a callback that prompts only while
 * none is held. ServerProgramName gives the name other programs see.
 */
#include "ServerLogin.h"

#include "DatabaseFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

QString ServerProgramName()
{
    return QStringLiteral("%1 (process %2) on %3")
        .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
        .arg(QCoreApplication::applicationPid())
        .arg(QSysInfo::machineHostName());
}

void ServerLogin::open(PgConnection& db)
{
    // The setting is checked as the command line's option is.
    if (const QString fault = CheckServerAddress(address_); !fault.isEmpty())
        throw DatabaseFileError("the SharedCatalogue setting cannot be used: " + fault.toStdString());
    try {
        db.open(address_, ServerProgramName(), [this]() -> std::optional<QString> {
            // The prompt runs only when no password is held and a prompt is set; what it gives
            // serves every later connection.
            if (!typedPassword_ && askPassword_)
                typedPassword_ = askPassword_();
            return typedPassword_;
        });
    } catch (const PgError& error) {
        // Forgetting a refused password makes the next open prompt again instead of resending it.
        if (error.passwordRefused())
            typedPassword_.reset();
        throw;
    }
}
