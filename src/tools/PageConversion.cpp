/*
 * Writes a range of one PDF's pages as one text or image file per page, each page converted by a
 * reader process taken from a ReaderPool. load prepares the dialog's values and asks for a user
 * password, and convert checks the request and clamps the range to the file's page count. convert
 * then hands page indices to worker threads through an atomic counter. Workers settle pages into a
 * shared vector under a mutex, while the calling thread collects them in page order, polls for
 * cancel and moves the progress bar. A page that fails still gets a file: the notice text, or the
 * error picture under a separate name.
 */
#include "PageConversion.h"

#include "core/Ui.h"
#include "core/WholeFileWrite.h"
#include "editing/CategoryLock.h"
#include "pdf/OcrLanguageData.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/ReaderPool.h"
#include "pdf/ReaderTask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <future>
#include <mutex>

namespace PageConversion {

namespace {

constexpr int kDpi = 100;
// Indexed by Kind's value, so its order must match the enum: Kind::Png is 6 and gives "PNG".
// Suffixes are written in the case shown, so image files end in upper case and text files in lower
// case.
const char* const kExtensions[] = {"txt", "BMP", "JPG", "WMF", "EMF", "EPS", "PNG", "GIF"};

// Writes one page's file; its reason stays with the page when the file cannot be written.
void writePage(PageFile& out, const QByteArray& content)
{
    if (const FileWritten written = WriteWholeFile(out.file, content); !written)
        out.error = written.reason;
}

// The picture written for a page that would not render: a red cross on white, 19 x 19,
// as a bitmap of 100 dpi.
QByteArray errorPicture()
{
    // Read from the Qt resource file; when it does not open, an empty array is what gets written
    // for the page.
    QFile picture(QStringLiteral(":/pictures/page-error.bmp"));
    return picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();
}

QString errorName(const QString& file)
{
    const QFileInfo info(file);
    // Puts "-Error" before the last suffix, so "/out/rep3output.png" becomes
    // "/out/rep3output-Error.png" and a failed page never takes the name a good page would have.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-Error.") + info.suffix());
}

// One page's file, from a reader process; nothing when the conversion was stopped
// before the page was done.
std::optional<PageFile> convertPage(ReaderPool& readers, const Request& request, int page,
                                    const std::function<bool()>& keepWaiting)
{
    // Starts as a success under the page's normal name; fields change only when something goes
    // wrong.
    PageFile out{page, pageFileName(request, page), true, {}, {}};
    // The time limit for one page, passed with whether OCR languages were given.
    const double seconds = ReadLimits::standard().forPages(1, !request.ocrLanguages.isEmpty());
    if (request.kind == Kind::Text) {
        const PdfReadWorker::Outcome read = readers.run(
            ReaderTask::text(request.path, request.password, page, request.ocrLanguages), seconds, keepWaiting);
        // A reader problem seen once the stop flag is set is put down to the stop, so the page
        // settles as nothing rather than as a failure.
        if (!read.problem.isEmpty() && !keepWaiting())
            return std::nullopt;
        const ReaderTask::PageTexts texts = ReaderTask::pageTextsOf(read.answer);
        QString text = texts.pages.empty() ? QString() : texts.pages.front();
        // Three ways to fail: the reader process itself, a status other than Ok, or an OCR
        // problem. The reason takes the first that applies, and the notice replaces whatever text
        // came back.
        if (!read.problem.isEmpty() || texts.status != ReaderTask::PageTexts::Ok || !texts.ocrProblem.isEmpty()) {
            out.ok = false;
            // Only reader-level problems count here; convert stops the whole run on the second
            // such page.
            out.readerGaveUp = !read.problem.isEmpty();
            out.reason = !read.problem.isEmpty() ? read.problem
                : !texts.ocrProblem.isEmpty()    ? texts.ocrProblem
                                                 : QStringLiteral("its text could not be read");
            text = QStringLiteral("Sorry, this page's content can not be extracted!\nMaybe the file is encrypted.");
        }
        writePage(out, text.toUtf8());
        return out;
    }
    // The render format is the Kind value less one, because Text is 0: Kind::Bmp gives 0 and
    // Kind::Gif gives 6. The reader process writes the page file itself at out.file.
    const PdfReadWorker::Outcome drawn = readers.run(
        ReaderTask::render(request.path, request.password, page, static_cast<int>(request.kind) - 1, kDpi, out.file),
        seconds, keepWaiting);
    // A reader put down while it wrote leaves its unfinished file; the target is untouched.
    if (!drawn.problem.isEmpty())
        RemoveUnfinishedWrites(out.file);
    if (!drawn.problem.isEmpty() && !keepWaiting())
        return std::nullopt;
    const ReaderTask::Rendered rendered = ReaderTask::renderedOf(drawn.answer);
    // Reader problem first, then an undrawn page, then the reader's write error; an empty reason
    // means the page succeeded.
    out.reason = !drawn.problem.isEmpty() ? drawn.problem
        : !rendered.drawn                 ? QStringLiteral("it could not be rendered")
                                          : rendered.writeError;
    if (out.reason.isEmpty())
        return out;
    out.readerGaveUp = !drawn.problem.isEmpty();
    // A page that would not render, or whose file cannot be written, gets the error picture.
    out.ok = false;
    out.file = errorName(out.file);
    writePage(out, errorPicture());
    return out;
}

}  // namespace

// Dialog labels in Kind order, the same order as kExtensions.
const QStringList& kindTexts()
{
    static const QStringList texts = {
        QStringLiteral("Text File (*.txt)"),
        QStringLiteral("Windows Bitmap (*.bmp)"),
        QStringLiteral("JPEG (*.jpg)"),
        QStringLiteral("Windows Metafile (*.wmf)"),
        QStringLiteral("Enhanced Metafile (*.emf)"),
        QStringLiteral("Encapsulated Postscript (*.eps)"),
        QStringLiteral("Portable Graphics PNG (*.png)"),
        QStringLiteral("GIF (*.gif)"),
    };
    return texts;
}

// Counts pages whose file was written, including those holding the fallback text or error picture;
// only a write error leaves a page out.
int Result::written() const
{
    return static_cast<int>(
        std::count_if(pages.begin(), pages.end(), [](const PageFile& p) { return p.error.isEmpty(); }));
}

Loaded load(const QString& path, Ui& ui)
{
    Loaded loaded;
    if (path.trimmed().isEmpty())
        return loaded;
    loaded.info = ReadPdfInfo(path);
    // Drops the last four characters: "report.pdf" gives "report", and a name of four characters
    // or fewer gives an empty header.
    loaded.header = QFileInfo(path).fileName().chopped(std::min<qsizetype>(4, QFileInfo(path).fileName().size()));
    loaded.encrypted = loaded.info.isEncrypted();
    // Only a user-password file asks; the info is then read again with the answer, and a single
    // space is passed when the answer is empty.
    if (loaded.encrypted && loaded.info[PdfField::UserPassword] == QLatin1String("Yes")) {
        loaded.asksPassword = true;
        loaded.password = CategoryLock::askDocumentPassword(path, ui).value_or(QString());
        loaded.info = ReadPdfInfo(path, loaded.password.isEmpty() ? QStringLiteral(" ") : loaded.password);
    }
    loaded.canConvert = loaded.info.isValid();
    return loaded;
}

int editValue(int value, const QString& pageCount)
{
    bool ok = false;
    const int count = pageCount.toInt(&ok);
    // With a count of "12": 7 stays 7, while 15, 0 and any value against an unreadable count such
    // as "abc" give 1.
    return !ok || value > count || value < 1 ? 1 : value;
}

std::optional<QString> nameRefusal(const QString& part)
{
    if (part.contains(QLatin1Char('/')) || part.contains(QLatin1Char('\\')))
        return QStringLiteral("the file name and its ending may not hold \"/\" or \"\\\"");
    return std::nullopt;
}

QString pageFileName(const Request& request, int page)
{
    const QString folder = request.folder.trimmed();
    // Folder "/out", header "rep", page 3, footer "output" and Kind::Png give
    // "/out/rep3output.png"; a folder ending in "/" gets no second one.
    const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return folder + separator + request.header + QString::number(page) + request.footer + QLatin1Char('.')
        + QString::fromLatin1(kExtensions[static_cast<int>(request.kind)]);
}

Result convert(Request request, Ui& ui)
{
    Result result;
    // Each check returns with only invalid or shown set, before any worker or reader is started.
    if (!QFileInfo(request.path.trimmed()).isFile()) {
        result.invalid = QStringLiteral("no such PDF file: ") + request.path;
        return result;
    }
    for (const QString& part : {request.header, request.footer}) {
        if (const std::optional<QString> refusal = nameRefusal(part)) {
            result.invalid = *refusal;
            return result;
        }
    }
    if (request.folder.trimmed().isEmpty()) {
        result.shown = Msg::SpecifySaveDirectory;
        ui.showMessage(Msg::SpecifySaveDirectory);
        return result;
    }
    if (!QFileInfo(request.folder.trimmed()).isDir()) {
        result.invalid = QStringLiteral("the folder %1 does not exist").arg(request.folder.trimmed());
        return result;
    }
    if (!PdfReadWorker::pageContentReadable()) {
        result.invalid = PdfReadWorker::noReaderProblem();
        return result;
    }
    if (!request.ocrLanguages.isEmpty()) {
        if (QString problem = OcrLanguagesProblem(request.ocrLanguages); !problem.isEmpty()) {
            result.invalid = std::move(problem);
            return result;
        }
    }
    // A locked file without its password still has pages, each written with the notice.
    const int count = ReadPdfInfoAside(request.path, request.password)[PdfField::PageCount].toInt();
    if (count < 1) {
        result.invalid = QStringLiteral("the file has no page that can be read");
        return result;
    }
    // With 10 pages, a request of 12 to 15 becomes 10 to 10, and 5 to 3 becomes 5 to 5.
    if (count < request.from)
        request.from = count;
    if (count < request.to)
        request.to = count;
    if (request.to < request.from)
        request.to = request.from;

    const BusyScope busy(ui);
    ui.allowCancel(true);
    const int first = request.from, total = request.to - request.from + 1;
    // Settled pages: a page stopped before it was done settles as nothing.
    std::vector<std::optional<std::optional<PageFile>>> done(static_cast<size_t>(total));
    std::mutex mutex;
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    // A file that stalls or kills its reader twice is given up: its other pages would
    // cost as much each.
    std::atomic<int> givenUp{0};
    ReaderPool readers;
    const auto keepWaiting = [&stop] { return !stop; };
    std::vector<std::future<void>> workers;
    // No more workers than pages, and at least one even when the thread count is unknown.
    for (int w = 0; w < std::min(total, std::max(1, QThread::idealThreadCount())); ++w) {
        workers.push_back(std::async(std::launch::async, [&] {
            // Each increment hands out a distinct page index; a worker leaves when indices run out
            // or the stop flag is set.
            for (int k = next++; k < total && !stop; k = next++) {
                std::optional<PageFile> page = convertPage(readers, request, first + k, keepWaiting);
                if (page && page->readerGaveUp && ++givenUp >= 2)
                    stop = true;
                const std::lock_guard lock(mutex);
                done[static_cast<size_t>(k)] = std::move(page);
            }
        }));
    }
    // Reports strictly in page order, waiting on each page in turn while polling for cancel every
    // 10 ms.
    for (int k = 0; k < total; ++k) {
        for (;;) {
            {
                const std::lock_guard lock(mutex);
                if (done[static_cast<size_t>(k)])
                    break;
            }
            if (ui.cancelRequested())
                stop = true;
            // k >= next means no worker has taken page k, so nothing will settle it; a page
            // already taken is waited for even after a stop.
            if (stop && k >= next)
                break;
            QThread::msleep(10);
        }
        const std::lock_guard lock(mutex);
        const auto& page = done[static_cast<size_t>(k)];
        // The first page that is unsettled or stopped ends the in-order report; later pages are
        // added below only while they follow without a gap.
        if (!page || !*page)
            break;
        result.pages.push_back(**page);
        // With 3 pages, pages 0, 1 and 2 give 33, 66 and 100.
        ui.setProgress((k * 100 + 100) / total, 100);
    }
    // Joining every worker first means done holds each page's final state before the trailing pass
    // reads it.
    for (auto& worker : workers)
        worker.get();
    // Pages finished after the cancel was seen are still whole files: report them.
    for (size_t k = result.pages.size(); k < done.size() && done[k] && *done[k]; ++k)
        result.pages.push_back(**done[k]);
    ui.allowCancel(false);
    ui.setProgress(0, 0);  // the status bar's counts show again
    // A stop caused by two reader give-ups is not reported as a cancel.
    result.cancelled = stop && givenUp < 2;
    return result;
}

}  // namespace PageConversion
