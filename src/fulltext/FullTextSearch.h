#pragma once

#include "FullTextQuery.h"
#include "HitSnippets.h"

#include "core/Msg.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class SqlQuery;
class Ui;

inline constexpr int kFullTextQueryLength = 255;

// One file the search found: its columns, and the pages it was found on.
struct FullTextRow {
    QStringList fields;  // under FullTextColumns()
    QString hitList;     // "|3|7|12|"
    int currentPage = 0;
    std::vector<PageSnippets> snippets;  // of each hit page, when they were asked for

    QString path() const;
    QString indexName() const;
    std::vector<int> hitPages() const;
};

struct FullTextSearchResult {
    std::optional<Msg> shown;  // 17, 39 or 43
    bool failed = false;       // the database failed (message 0 shown)
    QString countLine;
    std::vector<FullTextRow> rows;
    QStringList keywords;  // as searched for
    bool blur = true;
};

// The result list's column titles: "File Name", "Hit Pages", "File Path", "Modified",
// "PDF Title", "PDF Subject", "File Size", "Pages" and "From Index".
QStringList FullTextColumns();

// The rows of the pages found: one per run of pages of one file, its columns but the
// file's information filled; with the snippets of each hit, when given (by hit).
std::vector<FullTextRow> FullTextRowsOf(const std::vector<PageHit>& hits,
                                        const std::vector<std::vector<Snippet>>& snippets = {});

// Finds the files whose stored pages in the marked indexes hold any keyword of the query
// (split at ";"), one row per run of pages of one file, in index, file and page order;
// with the snippets of every hit page when `withSnippets`, taken from the pages as they
// are read. Refuses a blank query (17), one with a quote (39) and no marked index (43).
FullTextSearchResult SearchFullText(SqlQuery& query, const QStringList& markedIndexes, const QString& text, bool blur,
                                    Ui& ui, bool withSnippets = false);

enum class HitStep { First, Previous, Next, Last };
// The page a step leads to from the current one, or 0 when it leads nowhere: Next wraps
// from the last page to the first, Previous stays on the first, and both do nothing
// before First or Last was used.
int StepHitPage(const QString& hitList, int currentPage, HitStep step);
