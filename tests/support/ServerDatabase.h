#pragma once

#include <QStringList>

#include <ostream>

// Where a test keeps its catalogue: in the home's file, or on the test server.
enum class Backend { File, Server };
// The name a parameterised test shows for its backend.
inline const char* BackendName(Backend backend)
{
    return backend == Backend::File ? "File" : "Server";
}
inline void PrintTo(Backend backend, std::ostream* out)
{
    *out << BackendName(backend);
}

// A database of its own on the test server (QUILLERY_TEST_POSTGRESQL, set by ctest once
// scripts/test-server has started it), dropped at the end.
class ServerDatabase {
public:
    ServerDatabase();
    ~ServerDatabase();
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    // False when no test server was started: the test is then skipped.
    static bool available();
    // "postgresql://quillery@/NAME?host=..."
    QString address() const { return address_; }
    // Makes a role that logs in with a password and may use the tables made so far (all
    // rights, or SELECT only); its address. It goes with the database.
    QString addMember(const QString& name, const QString& password, bool writes);
    // Runs one statement as the server's superuser, as a person with psql would.
    void run(const QString& sql) const;
    // The number a query gives.
    long long count(const QString& sql) const;
    // Ends the connections of programs other than the test's own administration: what a
    // dropped network or a restarted server does to them.
    void cutConnections() const;
    // Ends every connection and refuses new ones (a server out of reach), or lets them in again.
    void refuseConnections(bool refuse) const;
    // Waits until no program is connected any more (at most ten seconds).
    void waitForNoClients() const;

private:
    QString name_;
    QString address_;
    QStringList roles_;
};
