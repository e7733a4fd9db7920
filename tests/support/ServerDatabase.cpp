#include "ServerDatabase.h"

#include "core/db/PgConnection.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

namespace {

QString serverAddress()
{
    return qEnvironmentVariable("QUILLERY_TEST_POSTGRESQL");
}

// The address of another database on the same server.
QString addressOf(const QString& database)
{
    return serverAddress().replace(QLatin1String("/postgres?"), QLatin1Char('/') + database + QLatin1Char('?'));
}

void runOn(const QString& database, const QString& sql)
{
    PgConnection admin;
    admin.open(addressOf(database), QStringLiteral("test administration"), {});
    admin.exec(sql.toUtf8().constData());
}

}  // namespace

ServerDatabase::ServerDatabase()
{
    static std::atomic<int> made{0};
    name_ = QStringLiteral("quillery_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(made++);
    address_ = addressOf(name_);
    runOn(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(name_));
}

ServerDatabase::~ServerDatabase()
{
    try {
        runOn(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
        for (const QString& role : roles_)
            runOn(QStringLiteral("postgres"), QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
    } catch (...) {
        // The server's folder goes at the end of the run anyway.
    }
}

bool ServerDatabase::available()
{
    return !serverAddress().isEmpty();
}

QString ServerDatabase::addMember(const QString& name, const QString& password, bool writes)
{
    // Roles belong to the whole server: the database's name keeps them apart.
    const QString role = name_ + QLatin1Char('_') + name;
    run(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, password));
    roles_ << role;
    run(QStringLiteral("GRANT %1 ON ALL TABLES IN SCHEMA public TO %2")
            .arg(writes ? QStringLiteral("SELECT, INSERT, UPDATE, DELETE") : QStringLiteral("SELECT"), role));
    return QString(address_).replace(QLatin1String("quillery@"), role + QLatin1Char('@'));
}

void ServerDatabase::run(const QString& sql) const
{
    runOn(name_, sql);
}

long long ServerDatabase::count(const QString& sql) const
{
    PgConnection admin;
    admin.open(address_, QStringLiteral("test administration"), {});
    return admin.exec(sql.toUtf8().constData()).integer(0, 0);
}

void ServerDatabase::cutConnections() const
{
    // From the server's own database, so that this works while the test database refuses
    // connections.
    runOn(QStringLiteral("postgres"),
          QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '%1'").arg(name_));
    waitForNoClients();
}

void ServerDatabase::refuseConnections(bool refuse) const
{
    runOn(QStringLiteral("postgres"),
          QStringLiteral("ALTER DATABASE %1 ALLOW_CONNECTIONS %2").arg(name_, refuse ? "false" : "true"));
    if (refuse)
        cutConnections();
}

void ServerDatabase::waitForNoClients() const
{
    // A server process ends a moment after its client is cut or killed, and its locks with it.
    PgConnection admin;
    admin.open(addressOf(QStringLiteral("postgres")), QStringLiteral("test administration"), {});
    for (int i = 0; i < 1000; ++i) {
        if (admin.exec("SELECT count(*) FROM pg_stat_activity WHERE datname = $1", {name_}).integer(0, 0) == 0)
            return;
        QThread::msleep(10);
    }
}
