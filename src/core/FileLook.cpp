#include "FileLook.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace {

qint64 nanoseconds(const statx_timestamp& time)
{
    return static_cast<qint64>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

bool inOurGroups(gid_t group)
{
    static const std::vector<gid_t> groups = [] {
        std::vector<gid_t> all(static_cast<size_t>(std::max(0, ::getgroups(0, nullptr))));
        all.resize(static_cast<size_t>(std::max(0, ::getgroups(static_cast<int>(all.size()), all.data()))));
        return all;
    }();
    static const gid_t ownGroup = ::getegid();
    return group == ownGroup || std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Whether the file system holding the file is mounted read-only; asked once per device.
bool onReadOnlyMount(const QByteArray& path, dev_t device)
{
    static std::mutex mutex;
    static std::map<dev_t, bool> known;
    std::lock_guard lock(mutex);
    if (const auto found = known.find(device); found != known.end())
        return found->second;
    struct statvfs facts {};
    const bool readOnly = ::statvfs(path.constData(), &facts) == 0 && (facts.f_flag & ST_RDONLY) != 0;
    known.emplace(device, readOnly);
    return readOnly;
}

// The permission bits answer for this user as the system would (owner, then group, then
// others); a file nobody may write is read-only even for the administrator.
bool writableByUs(const struct statx& facts, const QByteArray& path)
{
    const mode_t mode = facts.stx_mode;
    if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || (facts.stx_attributes & STATX_ATTR_IMMUTABLE) != 0)
        return false;
    static const uid_t user = ::geteuid();
    const bool allowed = user == 0   ? true
        : facts.stx_uid == user      ? (mode & S_IWUSR) != 0
        : inOurGroups(facts.stx_gid) ? (mode & S_IWGRP) != 0
                                     : (mode & S_IWOTH) != 0;
    return allowed && !onReadOnlyMount(path, makedev(facts.stx_dev_major, facts.stx_dev_minor));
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
