#include "FullTextQuery.h"

#include "core/SearchFolding.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlStatement.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// "?, ?, ?" for n values.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

QVariantList valuesOf(const QStringList& texts)
{
    QVariantList values;
    for (const QString& text : texts)
        values << text;
    return values;
}

// The keyword index splits text into runs of three characters.
constexpr qsizetype kTrigram = 3;

// The patterns of a query, folded, each kept as text and, when that is all ASCII, as
// bytes: an ASCII page is then searched without decoding it.
class Patterns {
public:
    explicit Patterns(const QStringList& keywords, bool blur)
    {
        for (const QString& keyword : keywords) {
            const QString pattern = SearchPattern(keyword, blur);
            texts_ << pattern;
            bool ascii = true;
            for (const QChar c : pattern)
                ascii = ascii && c.unicode() < 0x80;
            // A pattern with other letters can never be in an ASCII page.
            if (ascii)
                bytes_.push_back(pattern.toLatin1().toStdString());
        }
    }

    const QStringList& texts() const { return texts_; }

    bool matchAny(QByteArrayView page) const
    {
        if (isAscii(page)) {
            lower_.resize(static_cast<size_t>(page.size()));
            std::transform(page.begin(), page.end(), lower_.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
            for (const std::string& pattern : bytes_)
                if (lower_.find(pattern) != std::string::npos)
                    return true;
            return false;
        }
        const QString text = FoldForSearch(QString::fromUtf8(page));
        for (const QString& pattern : texts_)
            if (text.contains(pattern))
                return true;
        return false;
    }

private:
    static bool isAscii(QByteArrayView bytes)
    {
        return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }

    QStringList texts_;
    std::vector<std::string> bytes_;
    mutable std::string lower_;
};

// The keyword index's question for pages that may hold any pattern: for each pattern all
// its runs of three characters, the patterns joined by OR. Empty when a pattern is too
// short to be looked up.
QString candidateQuery(const QStringList& patterns)
{
    QStringList alternatives;
    for (const QString& pattern : patterns) {
        const QList<uint> points = pattern.toUcs4();
        if (points.size() < kTrigram)
            return {};
        QStringList runs;
        for (qsizetype i = 0; i + kTrigram <= points.size(); ++i)
            runs << QLatin1Char('"')
                    + QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()) + i, kTrigram)
                    + QLatin1Char('"');
        runs.removeDuplicates();
        alternatives << QLatin1Char('(') + runs.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    }
    return alternatives.join(QStringLiteral(" OR "));
}

// What picks the pages worth reading, with its values; no condition reads every page.
struct Candidates {
    QString condition;
    QVariantList values;
};

Candidates fileCandidates(SqlConnection& db, const QStringList& patterns)
{
    const QString match = candidateQuery(patterns);
    if (match.isEmpty())
        return {};
    // A pattern on many pages is found faster by reading them all than through the
    // index: the index only pays when it leaves most pages unread.
    const long long pages = db.scalar(QStringLiteral("SELECT count(*) FROM PDFIdx_S"));
    SqlStatement probe(db,
                       QStringLiteral("SELECT count(*) FROM (SELECT rowid FROM PDFIdx_S_Text"
                                      " WHERE PDFIdx_S_Text MATCH ? LIMIT ?)"));
    const long long enough = pages / 20 + 100;
    probe.bindAll({match, enough});
    if (probe.step() && probe.integer(0) >= enough)
        return {};
    return {QStringLiteral("rowid IN (SELECT rowid FROM PDFIdx_S_Text WHERE PDFIdx_S_Text MATCH ?)"), {match}};
}

// On the server each page keeps its text folded as the patterns are, and a trigram index
// answers LIKE: the pages it gives are exactly those holding a pattern (the folding of
// ASCII is its lower case, as the check of each page takes it). The server's planner
// chooses between the index and reading every page.
Candidates serverCandidates(const QStringList& patterns)
{
    Candidates candidates;
    QStringList alternatives;
    for (const QString& pattern : patterns) {
        QString escaped = pattern;
        escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        alternatives << QStringLiteral("FoldedContent LIKE ?");
        candidates.values << QLatin1Char('%') + escaped + QLatin1Char('%');
    }
    candidates.condition = QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return candidates;
}

}  // namespace

QString SearchPattern(const QString& keyword, bool blur)
{
    return FoldForSearch(blur ? keyword : QLatin1Char(' ') + keyword + QLatin1Char(' '));
}

bool PageMatches(const QString& pageContent, const QString& keyword, bool blur)
{
    return FoldForSearch(pageContent).contains(SearchPattern(keyword, blur));
}

std::vector<PageHit> FullTextQuery(SqlConnection& db, const QStringList& indexNames, const QStringList& keywords,
                                   bool blur, const std::function<void(const PageHit&, QByteArrayView pageText)>& found)
{
    if (indexNames.isEmpty() || keywords.isEmpty())
        return {};
    const Patterns patterns(keywords, blur);
    // The server's answer is exact: the pages' text travels only for the caller to read.
    const bool exact = db.onServer();
    const bool withText = !exact || found;
    QString sql = QStringLiteral("SELECT IndexNm, FileNm, PageIdx%1 FROM PDFIdx_S WHERE IndexNm IN (%2)")
                      .arg(withText ? QStringLiteral(", PageContent") : QString(), placeholders(indexNames.size()));
    QVariantList values = valuesOf(indexNames);
    const Candidates candidates = exact ? serverCandidates(patterns.texts()) : fileCandidates(db, patterns.texts());
    if (!candidates.condition.isEmpty()) {
        sql += QStringLiteral(" AND ") + candidates.condition;
        values << candidates.values;
    }
    SqlStatement pages(db, sql + QStringLiteral(" ORDER BY IndexNm, FileNm, PageIdx"));
    pages.bindAll(values);
    std::vector<PageHit> hits;
    while (pages.step()) {
        const QByteArrayView text = withText ? pages.utf8(3) : QByteArrayView();
        if (!exact && !patterns.matchAny(text))
            continue;
        hits.push_back({pages.text(0), pages.text(1), static_cast<int>(pages.integer(2))});
        if (found)
            found(hits.back(), text);
    }
    return hits;
}

std::vector<PageHit> ReferenceScan(SqlConnection& db, const QStringList& indexNames, const QStringList& keywords,
                                   bool blur)
{
    std::vector<PageHit> hits;
    if (indexNames.isEmpty())
        return hits;
    SqlStatement scan(db,
                      QStringLiteral("SELECT IndexNm, FileNm, PageIdx, PageContent FROM PDFIdx_S"
                                     " WHERE IndexNm IN (%1) ORDER BY IndexNm, FileNm, PageIdx")
                          .arg(placeholders(indexNames.size())));
    scan.bindAll(valuesOf(indexNames));
    while (scan.step()) {
        const QString page = scan.text(3);
        for (const QString& keyword : keywords) {
            if (PageMatches(page, keyword, blur)) {
                hits.push_back({scan.text(0), scan.text(1), static_cast<int>(scan.integer(2))});
                break;
            }
        }
    }
    return hits;
}
