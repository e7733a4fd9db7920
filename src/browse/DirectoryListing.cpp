/*
 * Lists one folder's entries with their types and puts names in natural order. On Unix the names
 * come straight from readdir, and names that are not valid UTF-8 are kept apart in undecodable;
 * elsewhere QDir supplies them. NameLess and SortByName share naturalCompare on case-folded names
 * and break ties on the names as given.
 */
#include "DirectoryListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace {

#ifdef Q_OS_UNIX
DirectoryEntry::Type typeOf(const QByteArray& path, unsigned char direntType)
{
    switch (direntType) {
    case DT_DIR: return DirectoryEntry::Type::Folder;
    case DT_REG: return DirectoryEntry::Type::File;
    case DT_LNK:
    // When readdir gives a link or no type, stat follows the link to what it names: a link to a
    // folder counts as a folder, and a broken link counts as Other.
    case DT_UNKNOWN: {
        struct stat target {};
        if (::stat(path.constData(), &target) != 0)
            return DirectoryEntry::Type::Other;
        return S_ISDIR(target.st_mode) ? DirectoryEntry::Type::Folder
            : S_ISREG(target.st_mode)  ? DirectoryEntry::Type::File
                                       : DirectoryEntry::Type::Other;
    }
    default: return DirectoryEntry::Type::Other;
    }
}
#endif

}  // namespace

DirectoryListing ListDirectory(const QString& folder, const std::function<bool(const DirectoryEntry&)>& stopAfter)
{
    DirectoryListing listing;
#ifdef Q_OS_UNIX
    // Read directly: Qt leaves out names that are not valid text, and asks the file
    // system about every entry.
    const QByteArray base = QFile::encodeName(folder) + '/';
    DIR* dir = ::opendir(base.constData());
    if (!dir) {
        listing.readable = false;
        return listing;
    }
    // Entries arrive in readdir's order, unsorted; stopAfter sees each entry once it is added, and
    // a true answer ends the reading.
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw == "." || raw == "..")
            continue;
        if (!QUtf8StringView(raw).isValidUtf8()) {
            // Such names never reach entries, and stopAfter never sees them.
            listing.undecodable << QFile::decodeName(raw);
            continue;
        }
        const QString name = QString::fromUtf8(raw);
        listing.entries.push_back({name, typeOf(base + raw, entry->d_type)});
        if (stopAfter && stopAfter(listing.entries.back()))
            break;
    }
    ::closedir(dir);
#else
    const QDir dir(folder);
    listing.readable = dir.isReadable();
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const auto type = info.isDir() ? DirectoryEntry::Type::Folder
            : info.isFile()            ? DirectoryEntry::Type::File
                                       : DirectoryEntry::Type::Other;
        listing.entries.push_back({info.fileName(), type});
        if (stopAfter && stopAfter(listing.entries.back()))
            break;
    }
#endif
    return listing;
}

namespace {

// Natural order of two names already case-folded: runs of digits compare by value,
// everything else character by character. Written out rather than left to a collator,
// which ignores numbers in the C locale.
int naturalCompare(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype startA = i, startB = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            const auto value = [](QStringView n) {
                qsizetype zeros = 0;
                // Leading zeros are dropped but one digit is always kept, so 007 and 7 both become
                // 7, and 000 becomes 0.
                while (zeros + 1 < n.size() && n[zeros] == QLatin1Char('0'))
                    ++zeros;
                return n.mid(zeros);
            };
            const QStringView valueA = value(a.mid(startA, i - startA)), valueB = value(b.mid(startB, j - startB));
            // A shorter digit run is the smaller number, and runs of equal length compare
            // character by character: file2 comes before file10 because 2 is shorter than 10, and
            // 12 comes before 19.
            if (valueA.size() != valueB.size())
                return valueA.size() < valueB.size() ? -1 : 1;
            if (const int c = valueA.compare(valueB); c != 0)
                return c;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j] ? -1 : 1;
        ++i;
        ++j;
    }
    const qsizetype restA = a.size() - i, restB = b.size() - j;
    // When one name is a prefix of the other, the one with less left comes first.
    return restA == restB ? 0 : restA < restB ? -1 : 1;
}

}  // namespace

bool NameLess(const QString& a, const QString& b)
{
    // a007 and a7 compare equal here, so they are then ordered by plain QString order.
    const int c = naturalCompare(a.toCaseFolded(), b.toCaseFolded());
    return c != 0 ? c < 0 : a < b;  // equal but for case: a stable, total order
}

void SortByName(std::vector<DirectoryEntry>& entries)
{
    // Folded once per name rather than once per comparison.
    std::vector<std::pair<QString, DirectoryEntry>> keyed;
    // Entries are moved out into the pairs and moved back in sorted order, so the vector keeps its
    // size.
    keyed.reserve(entries.size());
    for (DirectoryEntry& entry : entries)
        keyed.emplace_back(entry.name.toCaseFolded(), std::move(entry));
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int c = naturalCompare(a.first, b.first);
        // This is the same tie break as NameLess, so both give one order.
        return c != 0 ? c < 0 : a.second.name < b.second.name;
    });
    for (size_t n = 0; n < keyed.size(); ++n)
        entries[n] = std::move(keyed[n].second);
}
