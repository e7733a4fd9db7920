#pragma once

#include "PgConnection.h"

#include <QString>

#include <optional>

// How this program signs in to the shared catalogue's server. Every connection of the
// run goes through one login, so a password typed once serves them all; it is kept in
// memory only, and forgotten when the server refuses it.
class ServerLogin {
public:
    ServerLogin(QString address, PgConnection::PasswordSource askPassword)
        : address_(std::move(address)), askPassword_(std::move(askPassword))
    {
    }

    const QString& address() const { return address_; }
    // Connects `db`, after checking the address (a secret in it is refused). Throws
    // PgError or DatabaseFileError.
    void open(PgConnection& db);

private:
    QString address_;
    PgConnection::PasswordSource askPassword_;
    std::optional<QString> typedPassword_;
};

// How this program names itself to the server: others see it when it holds a lock.
QString ServerProgramName();
