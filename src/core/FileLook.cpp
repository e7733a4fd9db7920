#include "FileLook.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

qint64 nanoseconds(const statx_timestamp& time)
{
    return static_cast<qint64>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// A file nobody may write, or one marked immutable, is read-only even for the
// administrator; otherwise the system says whether this user may write it (owner, group,
// access lists, a read-only mount).
bool writableByUs(const struct statx& facts, const QByteArray& path)
{
    if ((facts.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || (facts.stx_attributes & STATX_ATTR_IMMUTABLE) != 0)
        return false;
    return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

FileLook FileLook::of(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct statx facts {};
    if (path.isEmpty() || ::statx(AT_FDCWD, name.constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &facts) != 0)
        return {};
    FileLook look;
    look.exists = true;
    look.regular = S_ISREG(facts.stx_mode);
    look.readOnly = !writableByUs(facts, name);
    look.size = static_cast<qint64>(facts.stx_size);
    look.modifiedNs = nanoseconds(facts.stx_mtime);
    look.changedNs = nanoseconds(facts.stx_ctime);
    look.accessedNs = nanoseconds(facts.stx_atime);
    look.bornNs = (facts.stx_mask & STATX_BTIME) != 0 ? nanoseconds(facts.stx_btime) : look.changedNs;
    return look;
}
