#include "IndexBuild.h"

#include "FilesSeenHere.h"
#include "IndexedFiles.h"
#include "OcrLanguages.h"
#include "PageInsert.h"
#include "PageTextRule.h"

#include "core/ApplicationTitle.h"
#include "core/OrderedWork.h"
#include "core/Ui.h"
#include "core/db/DatabaseFiles.h"
#include "core/db/PgConnection.h"
#include "core/db/SqlQuery.h"
#include "core/db/SqlStatement.h"
#include "core/db/SqlTransaction.h"
#include "editing/CategoryLock.h"
#include "pdf/FileFacts.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/ReaderPool.h"
#include "pdf/ReaderTask.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <atomic>
#include <optional>

namespace {

// What a file was like when its text was taken.
struct TextStamp {
    qint64 size = -1;
    qint64 modified = -1;

    static TextStamp of(const QString& path)
    {
        const QFileInfo file(path);
        return {file.size(), file.lastModified().toMSecsSinceEpoch()};
    }
    bool operator==(const TextStamp&) const = default;
};

// One file to read: where it is, with which password, and the languages its scanned
// pages are read in (none: they are not).
struct Extraction {
    QString path;
    QString password;
    QString ocrLanguages;
};

struct Page {
    int number = 0;
    QString text;  // as stored; empty for a blank page
};

// What reading a file gave: its pages, and what the file was like as it was read.
struct Pages {
    std::vector<Page> pages;
    std::vector<int> ocrPages;  // the pages OCR read
    TextStamp stamp;
    bool opened = false;                          // false: its pages could not be read
    FileOutcome leftOutAs = FileOutcome::Failed;  // and why: a password or a failure
    QString problem;                              // why, when they could not
    QString ocrProblem;                           // why its scanned pages could not be read

    FileOutcome outcome() const
    {
        const bool anyText = std::any_of(pages.begin(), pages.end(), [](const Page& p) { return !p.text.isEmpty(); });
        return anyText ? FileOutcome::Indexed : FileOutcome::NoText;
    }
};

// A file's pages, read in a reader process within the limits for its page count.
Pages extract(ReaderPool& readers, const Extraction& file, int pageCount, const std::function<bool()>& keepWaiting)
{
    Pages read;
    read.stamp = TextStamp::of(file.path);
    const PdfReadWorker::Outcome outcome =
        readers.run(ReaderTask::text(file.path, file.password, 0, file.ocrLanguages),
                    ReadLimits::standard().forPages(pageCount, !file.ocrLanguages.isEmpty()), keepWaiting);
    read.problem = outcome.problem;
    const ReaderTask::PageTexts texts = ReaderTask::pageTextsOf(outcome.answer);
    if (!read.problem.isEmpty())
        return read;
    if (texts.status == ReaderTask::PageTexts::NeedsPassword) {
        read.problem = QStringLiteral("the password given does not open it");
        read.leftOutAs = FileOutcome::Password;
    } else if (texts.status != ReaderTask::PageTexts::Ok || (texts.pages.empty() && pageCount > 0))
        read.problem = QStringLiteral("none of its pages could be read");
    if (!read.problem.isEmpty())
        return read;
    read.opened = true;
    read.ocrProblem = texts.ocrProblem;
    read.pages.reserve(texts.pages.size());
    for (size_t page = 0; page < texts.pages.size(); ++page) {
        read.pages.push_back({static_cast<int>(page) + 1, StoredPageText(texts.pages[page])});
        if (texts.byOcr[page] && !read.pages.back().text.isEmpty())
            read.ocrPages.push_back(static_cast<int>(page) + 1);
    }
    return read;
}

QHash<QString, TextStamp> storedStamps(SqlConnection& db, const QString& index)
{
    QHash<QString, TextStamp> stamps;
    SqlStatement select(
        db,
        QStringLiteral("SELECT FileNm, FileSize, Modified FROM PDFIdx_F WHERE IndexNm = ? AND FileSize IS NOT NULL"));
    select.bindAll({index});
    while (select.step())
        stamps.insert(select.text(0), {select.integer(1), select.integer(2)});
    return stamps;
}

// Removes the pages and stamps of files the index no longer lists.
void purge(SqlConnection& db, const QString& index, const QSet<QString>& listed)
{
    QStringList gone;
    SqlStatement select(db,
                        QStringLiteral("SELECT DISTINCT FileNm FROM PDFIdx_S WHERE IndexNm = ?1"
                                       " UNION SELECT FileNm FROM PDFIdx_F WHERE IndexNm = ?1"));
    select.bindAll({index});
    while (select.step())
        if (const QString file = select.text(0); !listed.contains(file) && MayDropPagesOf(db, file))
            gone << file;
    if (gone.isEmpty())
        return;
    SqlTransaction transaction(db);
    SqlStatement pages(db, QStringLiteral("DELETE FROM PDFIdx_S WHERE IndexNm = ? AND FileNm = ?"));
    SqlStatement stamp(db, QStringLiteral("DELETE FROM PDFIdx_F WHERE IndexNm = ? AND FileNm = ?"));
    for (const QString& file : std::as_const(gone)) {
        for (SqlStatement* statement : {&pages, &stamp}) {
            statement->reset();
            statement->bindAll({index, file});
            statement->execute();
        }
    }
    transaction.commit();
}

// The statements that replace one file's pages, prepared once for the whole build.
class FileWriter {
public:
    FileWriter(SqlConnection& db, QString index)
        : db_(db), index_(std::move(index)),
          removePages_(db, QStringLiteral("DELETE FROM PDFIdx_S WHERE IndexNm = ? AND FileNm = ?")), addPage_(db),
          removeStamp_(db, QStringLiteral("DELETE FROM PDFIdx_F WHERE IndexNm = ? AND FileNm = ?")),
          addStamp_(db,
                    QStringLiteral("INSERT INTO PDFIdx_F (IndexNm, FileNm, FileSize, Modified, Outcome, Pages,"
                                   " OcrPages, OcrPageList) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")),
          markLeftOut_(db,
                       QStringLiteral("INSERT INTO PDFIdx_F (IndexNm, FileNm, Outcome, Reason) VALUES (?, ?, ?, ?)"
                                      " ON CONFLICT (IndexNm, FileNm) DO UPDATE SET FileSize = NULL,"
                                      " Modified = NULL, Outcome = excluded.Outcome, Reason = excluded.Reason")),
          indexExists_(db, QStringLiteral("SELECT count(*) FROM PDFIdx_M WHERE IndexNm = ?"))
    {
    }

    // Empty, or why the database refused this file's pages (on a server: a value beyond
    // its limits), which leaves it out alone.
    QString replace(const Extraction& file, const Pages& read)
    {
        return refusalOf([&] {
            SqlTransaction transaction(db_);
            requireIndex();
            run(removePages_, {index_, file.path});
            run(removeStamp_, {index_, file.path});
            for (const Page& page : read.pages)
                if (!page.text.isEmpty())
                    addPage_.add(index_, file.path, page.number, page.text);
            run(addStamp_,
                {index_, file.path, read.stamp.size, read.stamp.modified, OutcomeName(read.outcome()),
                 static_cast<int>(read.pages.size()), static_cast<int>(read.ocrPages.size()),
                 OcrPageListOf(read.ocrPages)});
            transaction.commit();
        });
    }

    // A file left out keeps the pages the index holds of it and loses its stamp, so that
    // the next build reads it again. One the database cannot note is still named to the
    // person.
    void leaveOut(const IndexedFile& file)
    {
        refusalOf([&] {
            SqlTransaction transaction(db_);
            requireIndex();
            run(markLeftOut_, {index_, file.path, OutcomeName(file.outcome), file.reason});
            transaction.commit();
        });
    }

private:
    static void run(SqlStatement& statement, const QVariantList& values)
    {
        statement.reset();
        statement.bindAll(values);
        statement.execute();
    }

    template <typename Write> static QString refusalOf(const Write& write)
    {
        try {
            write();
            return {};
        } catch (const PgError& error) {
            if (!error.valuesRefused())
                throw;
            return QString::fromStdString(error.what());
        }
    }

    // On a server another member may delete the index while this build runs: its pages
    // must not outlive it.
    void requireIndex()
    {
        if (!db_.onServer())
            return;
        indexExists_.reset();
        indexExists_.bindAll({index_});
        if (!indexExists_.step() || indexExists_.integer(0) == 0)
            throw DatabaseFileError(QStringLiteral("the index %1 was deleted by another program while it was built")
                                        .arg(index_)
                                        .toStdString());
    }

    SqlConnection& db_;
    QString index_;
    SqlStatement removePages_;
    PageInsert addPage_;
    SqlStatement removeStamp_, addStamp_, markLeftOut_, indexExists_;
};

}  // namespace

int IndexBuildState::percent() const
{
    return totalPages > 0 ? static_cast<int>(std::min<qint64>(100, qint64(processedPages) * 100 / totalPages)) : 0;
}

QString IndexBuildTitle(const QString& path)
{
    return QStringLiteral("Full Text Index Building (") + path + QStringLiteral(")...");
}

IndexBuildOutcome BuildIndex(SqlQuery& query, const IndexBuildRequest& request, Ui& ui,
                             const std::function<void(const IndexBuildState&)>& show,
                             const std::function<bool()>& keepGoing)
{
    const QString& index = request.indexName;
    QStringList files = request.files;
    QString ocrLanguages;
    try {
        query.ensureOpen();
        ocrLanguages = StoredOcrLanguages(query.connection(), index);
        if (request.retryFailed)
            files = LeftOutAmong(query.connection(), index, files);
    } catch (const std::exception& error) {
        ShowFullTextError(ui, error, query.connection());
        return IndexBuildOutcome::Failed;
    }
    IndexBuildState state;
    state.totalFiles = static_cast<int>(files.size());
    // Files left out before the page-text writer exists, recorded once it does.
    std::vector<IndexedFile> pendingLeftOut;
    std::optional<FileWriter> writer;
    const auto leaveOut = [&](const QString& path, FileOutcome outcome, const QString& why) {
        const QString line = path + QStringLiteral(": ") + why;
        state.leftOut << line;
        ui.reason(line + QStringLiteral(", so its pages are left out"));
        const IndexedFile file{path, outcome, -1, 0, why};
        if (writer)
            writer->leaveOut(file);
        else
            pendingLeftOut.push_back(file);
    };

    // Every file's information first: the page total and what the dialog shows.
    std::vector<PdfInfoRow> infos(static_cast<size_t>(files.size()));
    // The end shows before its message does.
    const auto finish = [&] {
        state.finished = true;
        show(state);
        ui.title(ApplicationTitle());
    };
    // A file whose reader gave up on its information is not read for pages either.
    std::vector<bool> givenUp(static_cast<size_t>(files.size()));
    BulkRead how = BulkRead::stoppedBy(keepGoing);
    how.problem = [&](int i, const QString& reason) {
        givenUp[static_cast<size_t>(i)] = true;
        leaveOut(files.at(i), FileOutcome::Failed, reason);
    };
    const int read = ReadPdfInfoInOrder(
        files, [&](int i, const PdfInfoRow& row) { infos[static_cast<size_t>(i)] = row; }, how);
    if (read < files.size()) {
        finish();
        ui.showMessage(Msg::IndexBuildStopped);
        return IndexBuildOutcome::Stopped;
    }
    for (const PdfInfoRow& info : infos)
        state.totalPages += info[PdfField::PageCount].toInt();
    show(state);

    try {
        query.ensureOpen();
        SqlConnection& db = query.connection();
        if (!request.retryFailed)  // a retry touches no other file
            purge(db, index, QSet<QString>(files.begin(), files.end()));
        const QHash<QString, TextStamp> stamps = storedStamps(db, index);

        // Which positions are read (a file listed twice is read once), asking passwords
        // in list order before the reading starts.
        std::vector<std::optional<Extraction>> plan(static_cast<size_t>(files.size()));
        std::vector<int> toRead;
        QSet<QString> seen;
        for (int i = 0; i < files.size(); ++i) {
            const QString& path = files.at(i);
            if (seen.contains(path))
                continue;
            seen.insert(path);
            if (givenUp[static_cast<size_t>(i)])
                continue;
            const auto stored = stamps.constFind(path);
            if (!request.full && stored != stamps.cend() && *stored == TextStamp::of(path))
                continue;
            Extraction file{path, {}, ocrLanguages};
            if (infos[static_cast<size_t>(i)][PdfField::UserPassword] == QLatin1String("Yes")) {
                const std::optional<QString> password = CategoryLock::askDocumentPassword(path, ui);
                if (!password) {
                    leaveOut(path, FileOutcome::Password, QStringLiteral("no password was given"));
                    continue;
                }
                file.password = *password;
            }
            plan[static_cast<size_t>(i)] = file;
            toRead.push_back(i);
        }

        // Nothing could be read as asked: the index stays as it was, and says why. (The
        // languages were checked when saved; their data may have gone since.)
        QString cannotRead;
        if (!toRead.empty() && !PdfReadWorker::pageContentReadable())
            cannotRead = PdfReadWorker::noReaderProblem();
        else if (!toRead.empty() && !ocrLanguages.isEmpty())
            cannotRead = OcrLanguagesProblem(ocrLanguages);
        if (!cannotRead.isEmpty()) {
            finish();
            ui.reason(cannotRead);
            return IndexBuildOutcome::Failed;
        }
        writer.emplace(db, index);
        for (const IndexedFile& file : pendingLeftOut)
            writer->leaveOut(file);
        ReaderPool readers;
        // Asked by the readers' threads: a Cancel puts a reader at work down at once.
        std::atomic<bool> cancelled{false};
        int position = 0;  // the next list position to show
        const auto passOver = [&](int upTo) {
            for (; position < upTo; ++position) {
                const QString& path = files.at(position);
                if (!QFileInfo::exists(path))
                    continue;  // gone since the list was made
                state.processedFiles += 1;
                state.current = infos[static_cast<size_t>(position)];
                state.encrypted = state.current.isEncrypted();
                state.processedPages += state.current[PdfField::PageCount].toInt();
                show(state);
            }
        };
        // While a file is read the dialog names it: a scanned file can take minutes.
        int awaited = 0;  // the next read to be stored
        int named = -1;   // the read the dialog names
        const auto nameAwaited = [&] {
            if (awaited == named || awaited >= static_cast<int>(toRead.size()))
                return;
            named = awaited;
            const int at = toRead[static_cast<size_t>(awaited)];
            passOver(at);
            state.current = infos[static_cast<size_t>(at)];
            state.encrypted = state.current.isEncrypted();
            state.currentPage = 0;
            ui.title(IndexBuildTitle(files.at(at)));
            show(state);
        };
        const auto keepBuilding = [&] {
            if (keepGoing && !keepGoing()) {
                cancelled = true;
                return false;
            }
            nameAwaited();
            return true;
        };
        // Files read ahead of the one being stored: enough to keep every core busy.
        const int ahead = std::max(2, QThread::idealThreadCount() * 2);
        const int applied = RunInOrder<Pages>(
            static_cast<int>(toRead.size()),
            [&](int k) {
                const auto at = static_cast<size_t>(toRead[static_cast<size_t>(k)]);
                return extract(readers, *plan[at], infos[at][PdfField::PageCount].toInt(),
                               [&cancelled] { return !cancelled; });
            },
            [&](int k, Pages& pages) {
                nameAwaited();  // unless it was named while it was read
                const int at = toRead[static_cast<size_t>(k)];
                position = at + 1;
                awaited = k + 1;
                const Extraction& file = *plan[static_cast<size_t>(at)];
                if (!QFileInfo::exists(file.path)) {
                    ui.title(ApplicationTitle());
                    return;  // gone since the list was made
                }
                state.processedFiles += 1;
                show(state);
                // A file whose pages could not be read keeps what the index held of it, and
                // no new stamp: the next build reads it again (and asks again).
                // So is one whose pages without text OCR could not read: what the index
                // held of it (its earlier OCR text too) stays until they can be read.
                if (!pages.opened)
                    leaveOut(file.path, pages.leftOutAs, pages.problem);
                else if (!pages.ocrProblem.isEmpty())
                    leaveOut(file.path, FileOutcome::Failed, pages.ocrProblem);
                else if (const QString refused = writer->replace(file, pages); !refused.isEmpty())
                    leaveOut(file.path, FileOutcome::Failed, refused);
                // Pages that gave no text are done too; pages the information did not
                // count join the total.
                const int counted = state.current[PdfField::PageCount].toInt();
                const int count = std::max(static_cast<int>(pages.pages.size()), counted);
                state.totalPages += count - counted;
                state.processedPages += count;
                state.ocrPages += static_cast<int>(pages.ocrPages.size());
                state.currentPage = count;
                show(state);
                ui.title(ApplicationTitle());
            },
            keepBuilding, ahead);
        if (applied < static_cast<int>(toRead.size())) {
            finish();
            ui.showMessage(Msg::IndexBuildStopped);
            return IndexBuildOutcome::Stopped;
        }
        passOver(static_cast<int>(files.size()));
        // A retry read only some files: the index as a whole was built when it was.
        if (!request.retryFailed) {
            SqlStatement stampIndex(db, QStringLiteral("UPDATE PDFIdx_M SET LastBuilt = ? WHERE IndexNm = ?"));
            stampIndex.bindAll({FileFacts::dateText(QDateTime::currentDateTime()), index});
            stampIndex.execute();
        }
    } catch (const std::exception& error) {
        finish();
        ShowFullTextError(ui, error, query.connection());
        return IndexBuildOutcome::Failed;
    }
    finish();
    ui.showMessage(Msg::IndexBuilt);
    return IndexBuildOutcome::Built;
}
