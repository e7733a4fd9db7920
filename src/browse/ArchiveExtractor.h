#pragma once

#include <QStringList>

#include <functional>
#include <optional>

class Ui;

// Unpacks ZIP and RAR (4 and 5) archives with libarchive, safely: only regular files and
// folders are written, each below the target folder (absolute names and ".." parts are
// refused, backslashes count as separators), without owners or permission bits.
// Encrypted members, links and members that continue in another volume are skipped
// without asking, and writing stops at a size limit. A damaged archive gives what could
// be read before the damage, and never a crash.
namespace ArchiveExtractor {

struct Result {
    bool opened = false;  // the file was read as an archive
    QStringList written;  // member names written, as they are in the archive
    QStringList skipped;  // "name: reason"
    bool cancelled = false;
    bool limitReached = false;
};

// What happens to a file of the target that a member would replace.
enum class Existing { Replace, Keep };

// `keepGoing` is asked between members (from the calling thread).
Result extract(const QString& archive, const QString& target, qint64 sizeLimit,
               const std::function<bool()>& keepGoing = {}, Existing existing = Existing::Replace);

// The same on a worker thread, while the progress dialog names the archive and offers
// Cancel.
Result extractShowingProgress(const QString& archive, const QString& target, qint64 sizeLimit, Existing existing,
                              Ui& ui);

// Whether a member that would be written is one `wanted` asks for, read from the headers
// alone: nothing is unpacked, and the reading stops at the first such member. Nothing
// when `mostLooked` members were looked at without finding one: the rest is unknown.
std::optional<bool> anyMember(const QString& archive,
                              const std::function<bool(const QString& path, bool isFolder)>& wanted, int mostLooked);

// The name as it may be written below a target, or empty when it must not be: slashes
// for backslashes, no absolute name, no "." or ".." part.
QString safeMemberPath(const QString& name);

}  // namespace ArchiveExtractor
