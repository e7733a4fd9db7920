#include "ArchiveExtractor.h"

#include "core/Ui.h"

#include <QDir>
#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <atomic>
#include <future>
#include <memory>

namespace ArchiveExtractor {

namespace {

struct ReaderDeleter {
    void operator()(archive* a) const { archive_read_free(a); }
};
using Reader = std::unique_ptr<archive, ReaderDeleter>;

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

enum class Copy { Done, Failed, LimitReached };

Copy copyData(archive* reader, QFile& out, qint64& total, qint64 limit)
{
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int rc = archive_read_data_block(reader, &block, &size, &offset);
        if (rc == ARCHIVE_EOF)
            return Copy::Done;
        if (rc < ARCHIVE_WARN)
            return Copy::Failed;
        total += static_cast<qint64>(size);
        if (total > limit)
            return Copy::LimitReached;
        if (!out.seek(offset) || out.write(static_cast<const char*>(block), static_cast<qint64>(size)) != qint64(size))
            return Copy::Failed;
    }
}

}  // namespace

QString safeMemberPath(const QString& name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')) || (path.size() >= 2 && path.at(1) == QLatin1Char(':')))
        return {};
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")))
        return {};
    return parts.join(QLatin1Char('/'));
}

Result extract(const QString& archivePath, const QString& target, qint64 sizeLimit,
               const std::function<bool()>& keepGoing, Existing existing)
{
    Result result;
    const Reader reader = openArchive(archivePath);
    if (!reader)
        return result;
    result.opened = true;
    const QDir base(target);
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
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            base.mkpath(path);
            continue;
        }
        base.mkpath(QFileInfo(path).path());
        QFile out(base.filePath(path));
        const QIODevice::OpenMode mode = existing == Existing::Keep ? QIODevice::WriteOnly | QIODevice::NewOnly
                                                                    : QIODevice::WriteOnly | QIODevice::Truncate;
        if (!out.open(mode)) {
            result.skipped << name
                    + (existing == Existing::Keep && out.exists()
                           ? QStringLiteral(": a file of that name is already there")
                           : QStringLiteral(": it cannot be written"));
            continue;
        }
        const Copy copied = copyData(reader.get(), out, total, sizeLimit);
        if (copied == Copy::Done) {
            result.written << name;
            continue;
        }
        out.remove();
        if (copied == Copy::LimitReached) {
            result.skipped << name + QStringLiteral(": the size limit for extraction was reached");
            result.limitReached = true;
            break;
        }
        result.skipped << name + QStringLiteral(": its data cannot be read (")
                + QString::fromLocal8Bit(archive_error_string(reader.get())) + QLatin1Char(')');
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
    while (work.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (ui.cancelRequested())
            stop = true;
    ui.allowCancel(false);
    ui.hideProgress();
    return work.get();
}

}  // namespace ArchiveExtractor
