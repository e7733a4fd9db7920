#pragma once

#include <QString>

class PgConnection;

// The tables a shared catalogue keeps on its server: the catalogue with its backups, and
// the full-text indexes with their page text. Each of the two has its version (in
// QLSchema and QLFullTextSchema); tables of a newer version are neither read nor written.
namespace ServerSchema {

// The advisory locks of a shared catalogue, in one space of their own.
inline constexpr int kLockSpace = 0x51554C4C;  // "QULL"
// The catalogue writer's, held for a run.
inline constexpr int kWriterLock = 1;
// Keeps two programs from creating or upgrading the tables at once.
inline constexpr int kSchemaLock = 2;
// Taken by every change of the page text for its transaction: builds from many programs
// write one file at a time.
inline constexpr int kPageTextLock = 3;

// Chooses the tables' schema unless the address does, and creates or upgrades the
// catalogue's tables, or the full-text indexes' (nothing is made when they are current).
// Throws.
void prepare(PgConnection& db, const QString& address);
void preparePageText(PgConnection& db, const QString& address);
// Throws unless the tables are of this program's version: checked in every write, since a
// newer program may have upgraded them meanwhile.
void requireCurrent(PgConnection& db);

}  // namespace ServerSchema
