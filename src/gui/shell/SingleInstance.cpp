/*
 * Keeps one running copy by a named local socket. A later start calls askRunningToShow, which
 * connects to the server named name_ and writes the show line. The running copy calls listen,
 * accepts connections, and emits showRequested when a socket's data holds that line. Both sides
 * must build the same name, by default from defaultName.
 */
#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

const QByteArray kShow = "show\n";

}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), name_(name) {}

QString SingleInstance::defaultName()
{
    // Per user, and per home so that separate homes (tests, portable copies) run apart.
    const QString home = qEnvironmentVariable("QUILLERY_HOME");
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    // The home path enters only as a hexadecimal hash, so two homes under one user get different
    // server names.
    return QStringLiteral("Quillery-%1-%2").arg(user).arg(qHash(home), 0, 16);
}

bool SingleInstance::askRunningToShow()
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    // No connection within 500 ms counts as no running copy.
    if (!socket.waitForConnected(500))
        return false;
    socket.write(kShow);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    server_ = new QLocalServer(this);
    // Restricts the socket to the user who created it.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // A server left behind by a crashed run.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_))
            return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // Matches the trimmed word, so a line without its newline still counts. The socket
                // is deleted after its first read.
                if (socket->readAll().contains(kShow.trimmed()))
                    emit showRequested();
                socket->deleteLater();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}
