#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class SqlConnection;
struct FullTextRow;

// A piece of a page around one or more hits: whole words with single blanks between
// them, and where each hit lies in it.
struct Snippet {
    QString text;
    QList<QPair<qsizetype, qsizetype>> hits;  // start and length in `text`, in order
    bool cutBefore = false;                   // the page goes on before the text
    bool cutAfter = false;                    // and after it

    // The text with each hit between `open` and `close`, and "…" where the page goes on;
    // every piece of the page's text passes through `shown` (an escape) when one is given.
    QString marked(const QString& open, const QString& close,
                   const std::function<QString(const QString&)>& shown = {}) const;
};

inline constexpr int kSnippetWordsAround = 8;

// The snippets of a page for a search: about `wordsAround` words either side of every
// place a keyword matches as the search matches it (folded; with a blank either side
// for whole words); hits close enough to share words share one snippet.
std::vector<Snippet> HitSnippets(const QString& pageContent, const QStringList& keywords, bool blur,
                                 int wordsAround = kSnippetWordsAround);

// The snippets of one hit page of a search.
struct PageSnippets {
    int page = 0;
    std::vector<Snippet> snippets;
};

// The snippets of one page of a search's row, from the text its index holds (none when
// it holds no such page). Throws SqlError.
std::vector<Snippet> StoredPageSnippets(SqlConnection& db, const FullTextRow& row, int page,
                                        const QStringList& keywords, bool blur);
