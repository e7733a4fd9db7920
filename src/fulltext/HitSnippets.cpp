#include "HitSnippets.h"

#include "FullTextQuery.h"
#include "FullTextSearch.h"

#include "core/SearchFolding.h"
#include "core/db/SqlStatement.h"

#include <algorithm>

namespace {

using Span = QPair<qsizetype, qsizetype>;  // start and end (past the last character)

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

qsizetype characterLength(const QString& text, qsizetype at)
{
    return text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate() ? 2 : 1;
}

// The page folded as searches fold it, a character at a time, with the place in the page
// each folded character came from.
struct FoldedPage {
    QString text;
    std::vector<qsizetype> origin;
};

FoldedPage folded(const QString& page)
{
    FoldedPage result;
    result.text.reserve(page.size());
    result.origin.reserve(static_cast<size_t>(page.size()));
    for (qsizetype at = 0; at < page.size();) {
        const qsizetype length = characterLength(page, at);
        const QChar c = page.at(at);
        const QString one = c.unicode() < 0x80 ? QString(c.toLower()) : FoldForSearch(page.mid(at, length));
        for (const QChar f : one) {
            result.text += f;
            result.origin.push_back(at);
        }
        at += length;
    }
    return result;
}

// Every place in the page a keyword matches, in order, those that overlap joined. A page
// of ASCII folds to its lower case, letter for letter, so it is searched as it is.
std::vector<Span> hitsIn(const QString& page, const QStringList& keywords, bool blur)
{
    const bool ascii = isAscii(page);
    const FoldedPage f = ascii ? FoldedPage() : folded(page);
    const QString& searched = ascii ? page : f.text;
    const auto originOf = [&](qsizetype at) { return ascii ? at : f.origin[static_cast<size_t>(at)]; };
    std::vector<Span> hits;
    for (const QString& keyword : keywords) {
        if (keyword.trimmed().isEmpty())
            continue;  // matches anywhere; nothing to show
        const QString pattern = SearchPattern(keyword, blur);
        // Of a whole word's pattern, the blanks either side are not the hit.
        const qsizetype edge = blur ? 0 : 1;
        const Qt::CaseSensitivity sensitivity = ascii ? Qt::CaseInsensitive : Qt::CaseSensitive;
        for (qsizetype at = searched.indexOf(pattern, 0, sensitivity); at >= 0;
             at = searched.indexOf(pattern, at + std::max<qsizetype>(1, pattern.size() - edge), sensitivity)) {
            const qsizetype first = at + edge, last = at + pattern.size() - edge - 1;
            if (last < first)
                continue;
            const qsizetype lastOrigin = originOf(last);
            hits.emplace_back(originOf(first), lastOrigin + characterLength(page, lastOrigin));
        }
    }
    std::sort(hits.begin(), hits.end());
    std::vector<Span> joined;
    for (const Span& hit : hits) {
        if (!joined.empty() && hit.first <= joined.back().second)
            joined.back().second = std::max(joined.back().second, hit.second);
        else
            joined.push_back(hit);
    }
    return joined;
}

// Where the text around a hit starts: the start of its first word, `count` words back.
qsizetype wordsBefore(const QString& page, qsizetype at, int count)
{
    while (at < page.size() && page.at(at).isSpace())
        ++at;  // a hit that starts with blanks starts with the word after them
    for (int words = 0;; ++words) {
        while (at > 0 && !page.at(at - 1).isSpace())
            --at;
        if (words == count)
            return at;
        qsizetype before = at;
        while (before > 0 && page.at(before - 1).isSpace())
            --before;
        if (before == 0)
            return at;
        at = before - 1;
    }
}

// Where it ends: past the last letter of its last word, `count` words on.
qsizetype wordsAfter(const QString& page, qsizetype end, int count)
{
    while (end > 0 && page.at(end - 1).isSpace())
        --end;  // as for blanks that end a hit
    for (int words = 0;; ++words) {
        while (end < page.size() && !page.at(end).isSpace())
            ++end;
        if (words == count)
            return end;
        qsizetype after = end;
        while (after < page.size() && page.at(after).isSpace())
            ++after;
        if (after == page.size())
            return end;
        end = after + 1;
    }
}

// The page from `start` to `end` with single blanks, and the hits within it placed.
Snippet snippetOf(const QString& page, qsizetype start, qsizetype end, const std::vector<Span>& hits,
                  qsizetype firstLetter, qsizetype lastLetter)
{
    Snippet snippet;
    snippet.cutBefore = start > firstLetter;
    snippet.cutAfter = end <= lastLetter;
    auto hit = hits.begin();
    qsizetype hitStart = 0;
    for (qsizetype at = start; at <= end; ++at) {
        if (hit != hits.end() && at == hit->second) {
            snippet.hits.append({hitStart, snippet.text.size() - hitStart});
            ++hit;
        }
        if (hit != hits.end() && at == hit->first)
            hitStart = snippet.text.size();
        if (at == end)
            break;
        if (!page.at(at).isSpace())
            snippet.text += page.at(at);
        else if (!snippet.text.isEmpty() && !snippet.text.endsWith(QLatin1Char(' ')))
            snippet.text += QLatin1Char(' ');
    }
    return snippet;
}

}  // namespace

QString Snippet::marked(const QString& open, const QString& close,
                        const std::function<QString(const QString&)>& shown) const
{
    const auto piece = [&](qsizetype start, qsizetype length) {
        return shown ? shown(text.mid(start, length)) : text.mid(start, length);
    };
    QString out = cutBefore ? QStringLiteral("\u2026 ") : QString();
    qsizetype done = 0;
    for (const auto& [start, length] : hits) {
        out += piece(done, start - done) + open + piece(start, length) + close;
        done = start + length;
    }
    out += piece(done, text.size() - done);
    if (cutAfter)
        out += QStringLiteral(" \u2026");
    return out;
}

std::vector<Snippet> HitSnippets(const QString& pageContent, const QStringList& keywords, bool blur, int wordsAround)
{
    const std::vector<Span> hits = hitsIn(pageContent, keywords, blur);
    std::vector<Snippet> snippets;
    if (hits.empty())
        return snippets;
    qsizetype firstLetter = 0, lastLetter = pageContent.size() - 1;
    while (firstLetter < pageContent.size() && pageContent.at(firstLetter).isSpace())
        ++firstLetter;
    while (lastLetter >= 0 && pageContent.at(lastLetter).isSpace())
        --lastLetter;
    const int around = std::max(0, wordsAround);
    qsizetype start = 0, end = 0;
    std::vector<Span> together;
    for (const Span& hit : hits) {
        const qsizetype from = wordsBefore(pageContent, hit.first, around);
        // Hits whose words meet share a snippet.
        if (together.empty() || from > end) {
            if (!together.empty())
                snippets.push_back(snippetOf(pageContent, start, end, together, firstLetter, lastLetter));
            together.clear();
            start = from;
        }
        end = std::max(end, wordsAfter(pageContent, hit.second, around));
        together.push_back(hit);
    }
    snippets.push_back(snippetOf(pageContent, start, end, together, firstLetter, lastLetter));
    return snippets;
}

std::vector<Snippet> StoredPageSnippets(SqlConnection& db, const FullTextRow& row, int page,
                                        const QStringList& keywords, bool blur)
{
    SqlStatement text(db,
                      QStringLiteral("SELECT PageContent FROM PDFIdx_S WHERE IndexNm = ? AND FileNm = ?"
                                     " AND PageIdx = ?"));
    text.bindAll({row.indexName(), row.path(), page});
    return text.step() ? HitSnippets(text.text(0), keywords, blur) : std::vector<Snippet>();
}
