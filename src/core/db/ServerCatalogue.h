#pragma once

#include "PgConnection.h"
#include "ServerLogin.h"
#include "StoredRows.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

#include <stdexcept>
#include <vector>

// A save refused because the stored catalogue is no longer the one this program loaded:
// another program saved it since, or took over the writer's lock while this one was cut off.
class StaleCatalogue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The catalogue table kept by a PostgreSQL server for a team, with its backup generations
// beside it in the same database. Many programs read it; one writes, holding the server's
// advisory lock for its whole run, so the lock goes when its program or connection does.
// Every save checks that the stored catalogue is still the one this program read, so a
// writer that was cut off and came back never overwrites what another saved meanwhile.
// Calls throw PgError (or StaleCatalogue, DatabaseFileError as they say).
class ServerCatalogue {
public:
    explicit ServerCatalogue(std::shared_ptr<ServerLogin> login) : login_(std::move(login)) {}

    const QString& address() const { return login_->address(); }
    // Connects unless connected (again, after a lost connection: the writer's lock is
    // taken back when it is free) and creates or upgrades the tables.
    void connect();
    void close();

    // Takes the writer's lock: false when another program holds it.
    [[nodiscard]] bool lockForWriting();
    // Lets the writer's lock go, for a program that may not save what it holds.
    void unlock();
    bool holdsLock() const { return locked_; }
    // Who holds the writer's lock, in plain words; empty when nobody does (any more).
    QString holder();

    // Every row of the catalogue, remembered as the catalogue this program holds.
    std::vector<StoredRow> readRows();
    // Replaces the stored rows by `rows` in one transaction. Needs the writer's lock.
    void writeRows(const std::vector<StoredRow>& rows);

    // Copies the stored catalogue to backup generation 0 after checking that it builds a
    // tree; generations 0 and 1 move on to 1 and 2, and the oldest goes.
    void writeBackup();
    struct Generation {
        int number = 0;
        QDateTime saved;
        int records = 0;
        QString fault;  // why its rows build no tree; empty when they do
    };
    // The backup generations, newest first.
    std::vector<Generation> backups();
    // Puts a generation in the catalogue's place, keeping the catalogue it replaces as a
    // negative generation (-1, then -2, ...) for putReplacedBack() and for good.
    void restore(int generation);
    void putReplacedBack();

private:
    // Runs `work` (one whole transaction), once more on a new connection when the server
    // cut the one it ran on.
    template <typename Work> auto reconnecting(const Work& work);
    void ensureConnected();
    QString holderNow();
    std::vector<StoredRow> readRowsNow();
    void writeRowsNow(const std::vector<StoredRow>& rows);
    void writeBackupNow();
    std::vector<Generation> backupsNow();
    long long storedRevision();
    void requireLock();
    void copyCatalogueTo(int generation);
    void replaceCatalogueBy(int generation);

    std::shared_ptr<ServerLogin> login_;
    PgConnection db_;
    bool locked_ = false;
    bool wantsLock_ = false;  // took the lock: takes it back after a cut, until it lets it go
    bool lockLost_ = false;   // another program took the lock while this one was cut off
    int replaced_ = -1;       // where the last restore kept the catalogue it replaced
    QString saveMark_;        // written with this program's last save
    // The revision of the rows this program read or saved last; -1 before it read any,
    // when only a catalogue the person replaced on purpose is saved.
    long long revision_ = -1;
};
