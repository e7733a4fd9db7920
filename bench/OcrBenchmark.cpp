// ocr: how fast scanned pages are read and how many of their words OCR finds.
//
// Pages of known text (ordinary English words, 12 pt) are drawn as pictures and wrapped
// as image-only PDFs, as a scanner makes them: at 300 dpi, at 150 dpi, and at 300 dpi
// turned by one degree. Each file is read as an index build reads it, by the readers
// (one per core) with OCR in English. Figures: pages read per second at 300 dpi, and for
// each kind of scan the share of the page's words found in what OCR read.
#include "Benchmark.h"
#include "ScannedPdf.h"

#include "core/OrderedWork.h"
#include "pdf/ReaderPool.h"
#include "pdf/ReaderTask.h"

#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

namespace {

constexpr int kPagesPerScan = 6;
constexpr int kWordsPerPage = 160;

QStringList pagesOfText()
{
    static const QStringList vocabulary =
        QStringLiteral(
            "the report of committee will consider every question about water bridge harbour river market school "
            "hospital council budget year month office public private house street station letter answer member "
            "number history science nature energy transport village country government meeting evening morning "
            "several important different general national local between against without because through during "
            "should would could before after under other people children family garden winter summer journey "
            "account agreement approval building company contract document evidence finance insurance material "
            "property quality register service statement strength surface treatment weather workshop")
            .split(QLatin1Char(' '));
    QRandomGenerator random(2026);
    QStringList pages;
    for (int p = 0; p < kPagesPerScan; ++p) {
        QStringList words;
        for (int w = 0; w < kWordsPerPage; ++w)
            words << vocabulary.at(static_cast<qsizetype>(random.bounded(static_cast<int>(vocabulary.size()))));
        pages << words.join(QLatin1Char(' '));
    }
    return pages;
}

QStringList wordsOf(const QString& text)
{
    static const QRegularExpression nonLetters(QStringLiteral("[^a-z]+"));
    return text.toLower().split(nonLetters, Qt::SkipEmptyParts);
}

// The share of the page's words found in what OCR read, each found word used once.
struct Found {
    qint64 words = 0, found = 0;

    void add(const QString& truth, const QString& read)
    {
        QHash<QString, int> available;
        for (const QString& word : wordsOf(read))
            available[word] += 1;
        for (const QString& word : wordsOf(truth)) {
            words += 1;
            if (int& left = available[word]; left > 0) {
                left -= 1;
                found += 1;
            }
        }
    }
    double share() const { return words > 0 ? static_cast<double>(found) / static_cast<double>(words) : 0; }
};

// Reads every page of the scans by OCR, a file per reader at a time; the elapsed time.
double readScans(const QStringList& scans, const QStringList& truth, std::vector<Found>& found)
{
    ReaderPool readers;
    QElapsedTimer timer;
    timer.start();
    const int read = RunInOrder<ReaderTask::PageTexts>(
        static_cast<int>(scans.size()),
        [&](int i) {
            const PdfReadWorker::Outcome outcome =
                readers.run(ReaderTask::text(scans.at(i), {}, 0, QStringLiteral("eng")), 3600, [] { return true; });
            require(outcome.problem.isEmpty(), "reading a scan");
            return ReaderTask::pageTextsOf(outcome.answer);
        },
        [&](int i, ReaderTask::PageTexts& texts) {
            require(texts.pages.size() == static_cast<size_t>(truth.size()), "reading every page of a scan");
            for (size_t p = 0; p < texts.pages.size(); ++p)
                found[static_cast<size_t>(i)].add(truth.at(static_cast<qsizetype>(p)), texts.pages[p]);
        },
        [] { return true; }, QThread::idealThreadCount());
    require(read == scans.size(), "reading the scans");
    return elapsedMs(timer) / 1000.0;
}

void ocr(const QString& workDir, BenchmarkOutput& out)
{
    const QStringList truth = pagesOfText();
    struct Kind {
        const char* figure;
        int dpi;
        double degrees;
    };
    const Kind kinds[] = {{"ocr_words_found_pct_300dpi", 300, 0},
                          {"ocr_words_found_pct_150dpi", 150, 0},
                          {"ocr_words_found_pct_300dpi_turned_1deg", 300, 1}};
    // As many scans of each kind as there are cores, so every reader has one.
    const int perKind = QThread::idealThreadCount();
    QStringList scans;
    for (const Kind& kind : kinds)
        for (int copy = 0; copy < perKind; ++copy)
            scans << ScannedPdf(QDir(workDir).filePath(QStringLiteral("scan-%1-%2.pdf").arg(kind.figure).arg(copy)),
                                truth, kind.dpi, kind.degrees);
    // The plain 300 dpi scans first, timed alone; then the others.
    std::vector<Found> plain(static_cast<size_t>(perKind)), others(scans.size() - plain.size());
    const double seconds = readScans(scans.mid(0, perKind), truth, plain);
    readScans(scans.mid(perKind), truth, others);
    out.figure("ocr_pages_per_s_300dpi", perKind * kPagesPerScan / seconds);
    plain.insert(plain.end(), others.begin(), others.end());
    for (size_t k = 0; k < std::size(kinds); ++k) {
        Found kind;
        for (int copy = 0; copy < perKind; ++copy) {
            kind.words += plain[k * static_cast<size_t>(perKind) + static_cast<size_t>(copy)].words;
            kind.found += plain[k * static_cast<size_t>(perKind) + static_cast<size_t>(copy)].found;
        }
        out.figure(kinds[k].figure, 100 * kind.share());
    }
}

}  // namespace

extern const BenchmarkEntry ocrBenchmark;
const BenchmarkEntry ocrBenchmark{"ocr", ocr};
