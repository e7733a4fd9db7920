/*
 * Extraction reads an archive's headers and data with libarchive and writes each accepted member
 * below a target folder, using descriptors opened relative to that folder. A member must pass
 * refusal() on the name cleaned by safeMemberPath(). Its folders are then walked one part at a
 * time with Folder::child, so no link on the way is followed, and copyData() fills a file opened
 * with O_NOFOLLOW. One byte count, shared by every member, stops the work at a size limit.
 * anyMember applies the same checks to the headers alone.
 */
#include "ArchiveExtractor.h"

#include "core/Ui.h"
#include "core/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <future>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ArchiveExtractor {

namespace {

struct ReaderDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};
using Reader = std::unique_ptr<archive, ReaderDeleter>;

// Only ZIP, RAR and RAR5 are enabled, so any other file fails to open, and the null result tells
// callers it is not an archive.
Reader openArchive(const QString& path)
{
    Reader reader(archive_read_new());
    archive_read_support_format_zip(reader.get());
    archive_read_support_format_rar(reader.get());
    archive_read_support_format_rar5(reader.get());
    if (archive_read_open_filename(reader.get(), QFile::encodeName(path).constData(), size_t{64} * 1024) != ARCHIVE_OK)
        return nullptr;
    return reader;
}

// Prefers the UTF-8 name and falls back to the raw bytes in the local encoding; with neither, the
// empty name is then refused by safeMemberPath.
QString nameOf(archive_entry* entry)
{
    const char* utf8 = archive_entry_pathname_utf8(entry);
    if (utf8)
        return QString::fromUtf8(utf8);
    const char* raw = archive_entry_pathname(entry);
    return raw ? QString::fromLocal8Bit(raw) : QString();
}

// Why a member is not written, or empty when it is written.
QString refusal(archive_entry* entry, const QString& safePath)
{
    // The tests run in this order, so a member that fails several is reported by the first: a bad
    // name is named before encryption.
    if (safePath.isEmpty())
        return QStringLiteral("its name leads outside the folder");
    if (archive_entry_is_encrypted(entry))
        return QStringLiteral("it is encrypted");
    if (archive_entry_hardlink(entry) || archive_entry_filetype(entry) == AE_IFLNK)
        return QStringLiteral("it is a link");
    const auto type = archive_entry_filetype(entry);
    if (type != AE_IFREG && type != AE_IFDIR)
        return QStringLiteral("it is not a file or a folder");
    return {};
}

// Uncompressed data beyond this many times the archive's own size (and beyond a floor that
// ordinary archives of text never reach) is taken for a decompression bomb.
constexpr qint64 kRatioLimit = 200;
// The working limit is min(sizeLimit, max(16 MiB, archive size × 200)): a 1 MiB archive may unpack
// to 200 MiB, while a 10 KiB archive gets the 16 MiB floor rather than 2 MB.
constexpr qint64 kRatioFloorBytes = qint64{16} * 1024 * 1024;

// A folder opened without following a link: a link, or a file, where a folder should be
// is refused.
class Folder {
public:
    explicit Folder(int fd = -1) : fd_(fd) {}
    ~Folder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // Move assignment swaps rather than closes: the old descriptor goes to the source and is
    // closed when that temporary dies, which is how the walk in extract() closes each parent
    // folder as it steps down.
    Folder(Folder&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Folder& operator=(Folder&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    static Folder open(const QString& path)
    {
        return Folder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }
    // The folder of that name inside this one, made when missing.
    Folder child(const QByteArray& name) const
    {
        ::mkdirat(fd_, name.constData(), 0777);
        // The result of mkdirat is ignored: a folder already there is fine, and anything else in
        // the way makes openat fail, leaving isOpen() false.
        return Folder(::openat(fd_, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }

private:
    int fd_;
};

enum class Copy { Done, ReadFailed, WriteFailed, LimitReached };

// Writes the member's data into a file just made; sparse parts become zeros.
Copy copyData(archive* reader, int fd, qint64& total, qint64 limit, QString& why)
{
    Copy outcome = Copy::Done;
    const FileWritten written = FillNewFile(fd, [&](QIODevice& out) {
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        for (;;) {
            // Blocks come with their offset in the member, and a gap before the offset is a sparse
            // part filled with zeros: a block at offset 4096 after 1024 written bytes is preceded
            // by 3072 zeros.
            const int rc = archive_read_data_block(reader, &block, &size, &offset);
            if (rc == ARCHIVE_EOF)
                return;
            if (rc < ARCHIVE_WARN) {
                outcome = Copy::ReadFailed;
                why = QString::fromLocal8Bit(archive_error_string(reader));
                return;
            }
            // total counts uncompressed bytes across all members of one extraction and is checked
            // before writing, so the block that crosses the limit is never written.
            total += static_cast<qint64>(size);
            if (total > limit) {
                outcome = Copy::LimitReached;
                return;
            }
            // A failed write returns with outcome still Done; the false result of FillNewFile then
            // turns it into WriteFailed with the writer's reason.
            if (offset > out.pos() && out.write(QByteArray(static_cast<qsizetype>(offset - out.pos()), '\0')) < 0)
                return;
            if (out.write(static_cast<const char*>(block), static_cast<qint64>(size)) < 0)
                return;
        }
    });
    if (outcome == Copy::Done && !written) {
        outcome = Copy::WriteFailed;
        why = written.reason;
    }
    return outcome;
}

}  // namespace

QString safeMemberPath(const QString& name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')) || (path.size() >= 2 && path.at(1) == QLatin1Char(':')))
        return {};
    // Empty parts are dropped, so repeated or trailing slashes vanish: a//b/ becomes a/b. A name
    // made only of slashes gives empty, like one with a . or .. part.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")))
        return {};
    return parts.join(QLatin1Char('/'));
}

std::optional<bool> anyMember(const QString& archivePath,
                              const std::function<bool(const QString& path, bool isFolder)>& wanted, int mostLooked)
{
    const Reader reader = openArchive(archivePath);
    if (!reader)
        return false;
    archive_entry* entry = nullptr;
    // looked counts the headers already checked. With mostLooked 2, two headers are checked, and
    // reading a third without a match gives nullopt.
    for (int looked = 0; archive_read_next_header(reader.get(), &entry) >= ARCHIVE_WARN; ++looked) {
        if (looked == mostLooked)
            return std::nullopt;
        const QString path = safeMemberPath(nameOf(entry));
        if (refusal(entry, path).isEmpty() && wanted(path, archive_entry_filetype(entry) == AE_IFDIR))
            return true;
    }
    return false;
}

Result extract(const QString& archivePath, const QString& target, qint64 sizeLimit,
               const std::function<bool()>& keepGoing, Existing existing)
{
    Result result;
    QDir().mkpath(target);
    const Folder base = Folder::open(target);
    if (!base.isOpen()) {
        result.skipped << target + QStringLiteral(": the folder cannot be opened, or it is a link");
        return result;
    }
    const Reader reader = openArchive(archivePath);
    if (!reader)
        return result;
    result.opened = true;
    const qint64 limit = std::min(sizeLimit, std::max(kRatioFloorBytes, QFileInfo(archivePath).size() * kRatioLimit));
    qint64 total = 0;
    archive_entry* entry = nullptr;
    for (;;) {
        const int rc = archive_read_next_header(reader.get(), &entry);
        if (rc == ARCHIVE_EOF)
            break;
        if (rc < ARCHIVE_WARN) {  // damaged from here on: keep what was read
            result.skipped << QStringLiteral("the rest of the archive: it is damaged (")
                    + QString::fromLocal8Bit(archive_error_string(reader.get())) + QLatin1Char(')');
            break;
        }
        if (keepGoing && !keepGoing()) {
            result.cancelled = true;
            break;
        }
        const QString name = nameOf(entry);
        const QString path = safeMemberPath(name);
        if (const QString why = refusal(entry, path); !why.isEmpty()) {
            result.skipped << name + QStringLiteral(": ") + why;
            continue;
        }
        // Every folder on the way is made or opened without following a link, whether the
        // link came from the archive or was there already.
        QList<QByteArray> parts;
        for (const QString& part : path.split(QLatin1Char('/')))
            parts << QFile::encodeName(part);
        const bool isFolder = archive_entry_filetype(entry) == AE_IFDIR;
        const QByteArray leaf = isFolder ? QByteArray() : parts.takeLast();
        // The walk starts from a duplicate of the target's descriptor, so its assignments close
        // only copies and never base itself.
        Folder folder = Folder(::dup(base.fd()));
        for (const QByteArray& part : parts) {
            folder = folder.child(part);
            if (!folder.isOpen())
                break;
        }
        if (!folder.isOpen()) {
            result.skipped << name + QStringLiteral(": a link or a file stands where its folder would be");
            continue;
        }
        if (isFolder)
            continue;
        // With Keep, O_EXCL makes an existing name fail with EEXIST; O_NOFOLLOW makes a link in
        // the leaf's place fail with ELOOP. New files get mode 0666 less the umask, never the
        // archive's permissions.
        const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (existing == Existing::Keep ? O_EXCL : O_TRUNC);
        const int fd = ::openat(folder.fd(), leaf.constData(), flags, 0666);
        if (fd < 0) {
            result.skipped << name
                    + (errno == EEXIST ? QStringLiteral(": a file of that name is already there")
                           : errno == ELOOP
                           ? QStringLiteral(": a link stands where it would be written")
                           : QStringLiteral(": it cannot be written (") + WriteFailureReason(errno) + QLatin1Char(')'));
            continue;
        }
        QString why;
        const Copy copied = copyData(reader.get(), fd, total, limit, why);
        ::close(fd);
        if (copied == Copy::Done) {
            result.written << name;
            continue;
        }
        ::unlinkat(folder.fd(), leaf.constData(), 0);
        if (copied == Copy::LimitReached) {
            result.skipped << name
                    + (limit < sizeLimit ? QStringLiteral(": it unpacks to far more than the archive holds; "
                                                          "extraction stopped")
                                         : QStringLiteral(": the size limit for extraction was reached"));
            result.limitReached = true;
            break;
        }
        result.skipped << name
                + (copied == Copy::WriteFailed ? QStringLiteral(": it could not be written (")
                                               : QStringLiteral(": its data cannot be read ("))
                + why + QLatin1Char(')');
    }
    return result;
}

Result extractShowingProgress(const QString& archive, const QString& target, qint64 sizeLimit, Existing existing,
                              Ui& ui)
{
    std::atomic<bool> stop{false};
    auto work = std::async(std::launch::async, [&] {
        return extract(
            archive, target, sizeLimit, [&stop] { return !stop.load(); }, existing);
    });
    BusyScope busy(ui);
    ui.allowCancel(true);
    ui.progress(QStringLiteral("Extracting Archive File:\n\n") + archive);
    // Polls every 20 ms so that Cancel is noticed on this thread; the worker only sees stop when
    // it reaches the next member.
    while (work.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (ui.cancelRequested())
            stop = true;
    ui.allowCancel(false);
    ui.hideProgress();
    return work.get();
}

}  // namespace ArchiveExtractor
