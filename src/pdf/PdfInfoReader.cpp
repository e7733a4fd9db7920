#include "PdfInfoReader.h"

#include "FileFacts.h"
#include "PdfSecurity.h"
#include "QpdfFile.h"
#include "ReaderTask.h"

#include "core/db/InfoCache.h"

#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <qpdf/QPDF.hh>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

constexpr size_t kFilesQueuedPerReader = 4;
constexpr int kNoneYet = -1;  // no file may be taken until rows are applied

// A file's row, with why it could not be read when it could not.
struct Read {
    PdfInfoRow row;
    QString problem;
};

Read rowRead(const QString& path, const PdfReadWorker::Outcome& outcome)
{
    if (std::optional<PdfInfoRow> row = ReaderTask::rowOf(outcome.answer); row && outcome.problem.isEmpty())
        return {std::move(*row), {}};
    return {UnreadablePdfInfo(path),
            outcome.problem.isEmpty() ? QStringLiteral("the PDF reader gave no answer for it") : outcome.problem};
}

// The fields from SecurityMethod to EncryptionLevel, in the order of the security codes.
constexpr PdfField kFirstSecurityField = PdfField::SecurityMethod;
constexpr PdfField kLastSecurityField = PdfField::EncryptionLevel;

int number(PdfField field)
{
    return static_cast<int>(field);
}

QString securityText(PdfField field, int code)
{
    switch (field) {
    case PdfField::SecurityMethod:
        return code == 1 ? QStringLiteral("Acrobat Standard Security") : QStringLiteral("No Security");
    case PdfField::UserPassword:
    case PdfField::MasterPassword: return code == 3 ? QStringLiteral("Yes") : QStringLiteral("No");
    case PdfField::EncryptionLevel:
        switch (code) {
        case 7: return QStringLiteral("40-bit RC4 (Acrobat 3.x, 4.x)");
        case 8: return QStringLiteral("128-bit RC4 (Acrobat 5.0)");
        case 9: return QStringLiteral("128-bit AES (Acrobat 7.0)");
        case 10: return QStringLiteral("256-bit AES (Acrobat X)");
        default: return QStringLiteral("(None)");
        }
    default:
        return code == 4 ? QStringLiteral("Fully Allowed")
            : code == 5  ? QStringLiteral("Not Allowed")
                         : QStringLiteral("Allowed");
    }
}

void fillDefaults(PdfInfoRow& row)
{
    for (int f = number(PdfField::Title); f <= number(PdfField::Producer); ++f)
        row.fields[static_cast<size_t>(f)] = QString();
    row[PdfField::PageCount] = QStringLiteral("0");
    for (int f = number(kFirstSecurityField); f <= number(kLastSecurityField); ++f)
        row.fields[static_cast<size_t>(f)] = QStringLiteral("(None)");
    row[PdfField::Encrypt] = QStringLiteral("X");
    row[PdfField::Valid] = QStringLiteral("X");
}

void fillFileFacts(PdfInfoRow& row, const FileLook& look, const QString& fileName)
{
    if (!look.exists) {
        row[PdfField::FileSize] = QStringLiteral("0 Byte");
        row[PdfField::Created] = row[PdfField::Modified] = row[PdfField::Accessed] = FileFacts::missingDate;
        row[PdfField::Attribute] = QStringLiteral(" ");
        row[PdfField::ByteCount] = QStringLiteral("0");
        return;
    }
    row[PdfField::FileSize] = FileFacts::sizeText(look.size);
    row[PdfField::Created] = FileFacts::dateText(look.bornNs);
    row[PdfField::Modified] = FileFacts::dateText(look.modifiedNs);
    row[PdfField::Accessed] = FileFacts::dateText(look.accessedNs);
    row[PdfField::Attribute] = FileFacts::attributeText(look, fileName);
    row[PdfField::ByteCount] = FileFacts::byteCountText(look.size);
}

void fillSecurity(PdfInfoRow& row, const PdfSecurity& security)
{
    for (int f = number(kFirstSecurityField); f <= number(kLastSecurityField); ++f)
        row.fields[static_cast<size_t>(f)] = securityText(PdfField(f), security.code(f - number(kFirstSecurityField)));
    row[PdfField::Encrypt] = security.encrypted ? QStringLiteral("Y") : QStringLiteral("X");
}

// One entry of the document information, without the blanks and control characters
// many writers leave at its end; blank when it cannot be read.
QString infoText(QPDF& pdf, const char* key)
{
    try {
        QPDFObjectHandle value = pdf.getTrailer().getKeyIfDict("/Info").getKeyIfDict(key);
        QString text = value.isString() ? QString::fromStdString(value.getUTF8Value()) : QString();
        while (!text.isEmpty() && (text.back().isSpace() || text.back().category() == QChar::Other_Control))
            text.chop(1);
        return text;
    } catch (const std::exception&) {
        return {};
    }
}

// The page count. Where qpdf cannot walk the page tree, poppler's repairs often can
// (not without the password of a locked file, which poppler does not open): here in a
// program that reads page content itself, else in a reader.
int pageCount(QPDF& pdf, const QString& path, const QString& password, bool locked)
{
    int count = 0;
    try {
        count = QpdfFile::pageCount(pdf);
    } catch (const std::exception&) {
        count = 0;
    }
    if (count > 0 || locked)
        return count;
    const QJsonObject task = ReaderTask::pageCount(path, password);
    const std::optional<QJsonObject> here = ReaderTask::answeredHere(task);
    return ReaderTask::pageCountOf(here ? *here : RunReaderTaskAside(task, 0, {}).answer);
}

// The document facts from the opened file. A file opened by its structure alone still
// tells its version and page count; its document information stays hidden.
void fillDocumentFacts(PdfInfoRow& row, const QString& path, const QString& password)
{
    const QpdfFile::Opened opened =
        QpdfFile::openForReading(path, password.trimmed().isEmpty() ? std::string() : password.toStdString());
    QPDF& pdf = *opened.pdf;
    row[PdfField::Version] = QpdfFile::version(pdf);
    // A page tree that cannot be walked leaves the count unknown ("0"), never the file invalid.
    row[PdfField::PageCount] = QString::number(pageCount(pdf, path, password, opened.locked));
    PdfSecurity security;
    if (opened.locked) {
        security = PdfSecurity::ofLocked(pdf);
    } else {
        row[PdfField::Title] = infoText(pdf, "/Title");
        row[PdfField::Subject] = infoText(pdf, "/Subject");
        row[PdfField::Author] = infoText(pdf, "/Author");
        row[PdfField::Keywords] = infoText(pdf, "/Keywords");
        row[PdfField::Creator] = infoText(pdf, "/Creator");
        row[PdfField::Producer] = infoText(pdf, "/Producer");
        // Opened without a password, the file tells its security itself; opened with one,
        // whether it also opens without tells whether a user password is set.
        security = opened.withoutPassword ? PdfSecurity::ofOpenWithoutPassword(pdf)
            : pdf.isEncrypted()           ? PdfSecurity::read(path, password)
                                          : PdfSecurity{};
    }
    fillSecurity(row, security);
    row[PdfField::Valid] = QStringLiteral("Y");
}

// Where each path of a list is listed first, and for a first listing where it is last.
struct Listings {
    std::vector<int> first, last;

    explicit Listings(const QStringList& paths) : first(static_cast<size_t>(paths.size())), last(first.size())
    {
        QHash<QString, int> seen;
        seen.reserve(paths.size());
        for (int i = 0; i < static_cast<int>(paths.size()); ++i) {
            const int f = seen.value(paths.at(i), i);
            if (f == i)
                seen.insert(paths.at(i), i);
            first[static_cast<size_t>(i)] = f;
            last[static_cast<size_t>(f)] = i;
        }
    }
};

// The row of a file the cache knows as it is now: its own file facts, the document
// facts remembered.
std::optional<PdfInfoRow> cachedRow(InfoCache::Known& known, int index, const QString& path, const FileLook& look)
{
    const std::optional<QStringList> fields = known.take(index, FileStamp::of(look));
    if (!fields || fields->size() != kPdfFieldCount)
        return std::nullopt;
    PdfInfoRow row = UnreadablePdfInfo(path, look);
    const auto copy = [&](PdfField f) { row[f] = fields->at(static_cast<int>(f)); };
    for (int f = static_cast<int>(PdfField::Title); f <= static_cast<int>(PdfField::EncryptionLevel); ++f)
        copy(PdfField(f));
    copy(PdfField::Encrypt);
    copy(PdfField::Valid);
    return row;
}

}  // namespace

PdfInfoRow UnreadablePdfInfo(const QString& path)
{
    return UnreadablePdfInfo(path, FileLook::of(path));
}

PdfInfoRow UnreadablePdfInfo(const QString& path, const FileLook& look)
{
    PdfInfoRow row;
    row[PdfField::RecordTitle] = QFileInfo(path).fileName();
    row[PdfField::Path] = path;
    fillDefaults(row);
    fillFileFacts(row, look, row[PdfField::RecordTitle]);
    return row;
}

PdfInfoRow ReadPdfInfo(const QString& path, const QString& password)
{
    const FileLook look = FileLook::of(path);
    PdfInfoRow row = UnreadablePdfInfo(path, look);
    if (!look.regular)
        return row;
    try {
        fillDocumentFacts(row, path, password);
    } catch (const std::exception&) {
        fillDefaults(row);
    }
    return row;
}

PdfInfoRow ReadPdfInfoAside(const QString& path, const QString& password, const std::function<void()>& waiting)
{
    return rowRead(path, RunReaderTaskAside(ReaderTask::info(path, password), 0, waiting)).row;
}

int ReadPdfInfoInOrder(const QStringList& paths, const std::function<void(int, const PdfInfoRow&)>& apply,
                       const BulkRead& how)
{
    const std::function<bool()>& keepGoing = how.keepGoing;
    const QString readerProgram = PdfReadWorker::program();
    const bool inWorkers = !readerProgram.isEmpty();
    // What a password opens is not what others see: such reads pass the cache by. So do
    // reads in a program that has no reader and reads no page content itself: a page
    // count only poppler finds would be missing from them.
    const bool complete = inWorkers || ReaderTask::answersPageContentHere();
    InfoCache* cache = how.password.trimmed().isEmpty() && complete ? InfoCache::current() : nullptr;
    const int count = static_cast<int>(paths.size());
    const Listings listings(paths);
    const std::vector<int>& firstOf = listings.first;
    std::vector<std::optional<QString>> problems(static_cast<size_t>(count));
    // Only rows read and not yet applied are held: a slot of its own costs a pointer.
    std::vector<std::unique_ptr<PdfInfoRow>> rows(static_cast<size_t>(count));
    std::mutex mutex;
    std::condition_variable ready;
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};

    int appliedSoFar = 0;
    std::condition_variable room;  // the rows applied made room for more to be read ahead
    // The next file to read: a file listed again takes the row of its first listing. Rows
    // found in the cache come far faster than a window applies them: no more than
    // `mostAhead` wait, so that a refresh never holds a second copy of the catalogue. Only
    // a thread holding no file in a reader waits for room (it could hold the very file the
    // caller waits for); one that holds some gets none until it has collected them.
    const auto takeNext = [&](bool mayWait) {
        {
            std::unique_lock lock(mutex);
            const auto hasRoom = [&] { return stop || next < appliedSoFar + how.mostAhead; };
            if (!mayWait && !hasRoom())
                return kNoneYet;
            room.wait(lock, hasRoom);
        }
        int i = next++;
        while (i < count && firstOf[static_cast<size_t>(i)] != i)
            i = next++;
        return i;
    };
    int awaited = -1;  // the row the calling thread waits for; only its arrival wakes it
    const auto store = [&](int i, Read read) {
        std::lock_guard lock(mutex);
        rows[static_cast<size_t>(i)] = std::make_unique<PdfInfoRow>(std::move(read.row));
        if (!read.problem.isEmpty())
            problems[static_cast<size_t>(i)] = read.problem;
        if (i == awaited)
            ready.notify_one();
    };
    // Each file is looked at once, before its read: the look gives the stamp the cache
    // and the caller go by, and the file facts of a row the cache knew.
    const bool looking = cache || how.stamped;
    InfoCache::Known known = cache ? cache->knownOf(paths) : InfoCache::Known();
    std::vector<FileStamp> stamps(static_cast<size_t>(count));
    // True when the cache knew the file as it is now.
    const auto storeCached = [&](int i) {
        if (!looking)
            return false;
        const FileLook look = FileLook::of(paths.at(i));
        stamps[static_cast<size_t>(i)] = FileStamp::of(look);
        std::optional<PdfInfoRow> row = cache ? cachedRow(known, i, paths.at(i), look) : std::nullopt;
        if (row)
            store(i, {std::move(*row), {}});
        return row.has_value();
    };
    // Only what a file certainly is: a file that failed to read may have failed for a
    // passing reason (memory, input errors) and is read again next time.
    const auto remember = [&](int i, const Read& read) {
        if (cache && read.problem.isEmpty() && read.row.isValid())
            cache->remember(paths.at(i), stamps[static_cast<size_t>(i)],
                            QStringList(read.row.fields.begin(), read.row.fields.end()));
    };

    const int workers = std::clamp(QThread::idealThreadCount(), 1, std::max(1, count));
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(workers));
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            if (!inWorkers) {
                for (int i = takeNext(true); i < count && !stop; i = takeNext(true)) {
                    if (storeCached(i))
                        continue;
                    Read read{ReadPdfInfo(paths.at(i), how.password), {}};
                    remember(i, read);
                    store(i, std::move(read));
                }
                return;
            }
            // The reader always has a few files queued, so it never waits on the pipe.
            PdfReadWorker worker(how.limits, readerProgram);
            std::deque<int> queued;
            // Queues the next file the cache does not know; false when none is to be had now.
            const auto queueNext = [&] {
                for (int i = takeNext(queued.empty()); i != kNoneYet && i < count && !stop;
                     i = takeNext(queued.empty())) {
                    if (storeCached(i))
                        continue;
                    queued.push_back(i);
                    worker.submit(ReaderTask::info(paths.at(i), how.password));
                    return true;
                }
                return false;
            };
            for (;;) {
                while (queued.size() < kFilesQueuedPerReader && queueNext()) {}
                if (queued.empty() || stop)
                    break;
                const int i = queued.front();
                queued.pop_front();
                Read read = rowRead(paths.at(i), worker.collect([&stop] { return !stop; }));
                remember(i, read);
                store(i, std::move(read));
            }
        });
    }

    // Waits in short slices so that keepGoing can keep a window responsive and cancel.
    auto waitFor = [&](int index) {
        std::unique_lock lock(mutex);
        awaited = index;
        while (!rows[static_cast<size_t>(index)]) {
            if (keepGoing) {
                lock.unlock();
                if (!keepGoing())
                    return false;
                lock.lock();
            }
            ready.wait_for(lock, std::chrono::milliseconds(50));
        }
        return true;
    };
    int applied = 0;
    for (; applied < count; ++applied) {
        const int first = firstOf[static_cast<size_t>(applied)];
        if ((keepGoing && !keepGoing()) || !waitFor(first))
            break;
        std::unique_lock lock(mutex);
        appliedSoFar = applied;
        room.notify_all();  // costs nothing while no reader waits
        PdfInfoRow row = *rows[static_cast<size_t>(first)];
        const std::optional<QString> problem = problems[static_cast<size_t>(first)];
        if (listings.last[static_cast<size_t>(first)] == applied)
            rows[static_cast<size_t>(first)].reset();
        lock.unlock();
        if (how.stamped)
            how.stamped(applied, stamps[static_cast<size_t>(first)]);
        if (problem && how.problem)
            how.problem(applied, *problem);
        apply(applied, row);
        if (cache && cache->wantsFlush())
            cache->flush();
    }
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    room.notify_all();
    for (std::thread& t : threads)
        t.join();
    if (cache)
        cache->flush();
    return applied;
}
