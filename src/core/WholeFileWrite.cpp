#include "WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString WriteFailureReason(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("the disk is full");
    case EDQUOT: return QStringLiteral("the disk quota is used up");
    case EFBIG: return QStringLiteral("the file is larger than this disk or this user may write");
    case EACCES:
    case EPERM: return QStringLiteral("this user may not write there");
    case EROFS: return QStringLiteral("the disk is read-only");
    case EIO: return QStringLiteral("the disk reported an input/output error");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

namespace {

std::atomic<quint64> filesWritten{0};

// The new file, written with plain system calls so that every failure is seen with its
// cause, none hidden in a buffer.
class NewFile : public QIODevice {
public:
    explicit NewFile(int fd) : fd_(fd) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    bool isSequential() const override { return true; }
    // The first failure, if any.
    int failure() const { return failure_; }
    void fail(int error)
    {
        if (failure_ == 0)
            failure_ = error;
    }
    qint64 written() const { return written_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        qint64 done = 0;
        while (done < length) {
            const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(length - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                fail(n < 0 ? errno : ENOSPC);
                setErrorString(WriteFailureReason(failure_));
                return -1;
            }
            done += n;
        }
        written_ += done;
        return done;
    }

private:
    int fd_;
    int failure_ = 0;
    qint64 written_ = 0;
};

// The path the content really goes to: links, however many, are followed to the file they
// point at. Empty when the target is a link to nothing: writing would make up a file
// somewhere the person never named.
QString placeOf(const QString& target)
{
    const QFileInfo info(target);
    if (info.exists())
        return info.canonicalFilePath();
    return info.isSymLink() ? QString() : info.absoluteFilePath();
}

// Why an existing target may not be replaced: replacing it would undo what its owner set,
// a file made read-only or a file that is another user's.
std::optional<QString> replacingRefused(const QString& place, const struct stat& existing)
{
    if (::access(QFile::encodeName(place).constData(), W_OK) != 0)
        return errno == EROFS ? WriteFailureReason(EROFS) : QStringLiteral("the file is read-only");
    if (existing.st_uid != ::geteuid() && ::geteuid() != 0)
        return QStringLiteral("the file belongs to another user");
    return std::nullopt;
}

// A new file of a name nobody uses, beside the target; created with the mode a new file
// gets (the umask applies), or the target's own.
int createBeside(const QString& place, const struct stat* existing, QString& created)
{
    const QFileInfo info(place);
    const mode_t mode = existing ? (existing->st_mode & 07777) : 0666;
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = info.dir().filePath(QStringLiteral(".%1.%2.new")
                                          .arg(info.fileName())
                                          .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const int fd = ::open(QFile::encodeName(created).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            if (fd >= 0 && existing) {
                ::fchmod(fd, mode);  // the umask must not narrow the target's own mode
                // Only root gets here for another user's file, and may keep it theirs.
                [[maybe_unused]] const int kept = ::fchown(fd, existing->st_uid, existing->st_gid);
            }
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

QString unfinishedPattern(const QString& target)
{
    return QStringLiteral(".%1.????????.new").arg(QFileInfo(target).fileName());
}

void syncFolderOf(const QString& place)
{
    const int dir = ::open(QFile::encodeName(QFileInfo(place).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

FileWritten failed(const QString& reason)
{
    return {false, reason};
}

}  // namespace

FileWritten FillNewFile(int fd, const FileProducer& produce)
{
    NewFile out(fd);
    try {
        produce(out);
    } catch (const std::exception& error) {
        if (out.failure() == 0)
            return failed(QString::fromLocal8Bit(error.what()));
    }
    if (out.failure() != 0)
        return failed(WriteFailureReason(out.failure()));
    if (::fsync(fd) != 0)
        return failed(WriteFailureReason(errno));
    struct stat onDisk {};
    if (::fstat(fd, &onDisk) != 0 || onDisk.st_size != out.written())
        return failed(QStringLiteral("the file on the disk is not the one written"));
    return {true, {}};
}

FileWritten WriteWholeFile(const QString& target, const FileProducer& produce, const FileCheck& check)
{
    const QString place = placeOf(target);
    if (place.isEmpty())
        return failed(QStringLiteral("the name is a link to a file that does not exist"));
    struct stat existing {};
    const bool exists = ::stat(QFile::encodeName(place).constData(), &existing) == 0;
    if (exists) {
        if (const std::optional<QString> refused = replacingRefused(place, existing))
            return failed(*refused);
    }
    QString partial;
    const int fd = createBeside(place, exists ? &existing : nullptr, partial);
    if (fd < 0)
        return failed(WriteFailureReason(errno));
    FileWritten written = FillNewFile(fd, produce);
    if (::close(fd) != 0 && written)
        written = failed(WriteFailureReason(errno));
    if (written && check) {
        if (const std::optional<QString> wrong = check(partial))
            written = failed(*wrong);
    }
    if (written && ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(place).constData()) != 0)
        written = failed(WriteFailureReason(errno));
    if (!written) {
        QFile::remove(partial);
        return written;
    }
    syncFolderOf(place);
    ++filesWritten;
    return written;
}

quint64 WholeFilesWritten()
{
    return filesWritten;
}

FileWritten WriteWholeFile(const QString& target, const QByteArray& content)
{
    return WriteWholeFile(target, [&content](QIODevice& out) { out.write(content); });
}

void RemoveUnfinishedWrites(const QString& target)
{
    const QDir folder = QFileInfo(target).dir();
    for (const QString& left : folder.entryList({unfinishedPattern(target)}, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(left));
}

FileWritten CopyFileWhole(const QString& source, const QString& destination)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return failed(in.errorString());
    return WriteWholeFile(destination, [&in](QIODevice& out) {
        QByteArray chunk;
        while (!(chunk = in.read(1 << 20)).isEmpty())
            if (out.write(chunk) != chunk.size())
                return;
        if (in.error() != QFileDevice::NoError)
            throw std::runtime_error(("the file could not be read: " + in.errorString()).toStdString());
    });
}
