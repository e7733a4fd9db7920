#pragma once

#include "core/Msg.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// What a search of the wizard found: titled rows, the records they stand for (catalogue
// searches), and how many files were left out as not valid PDFs.
struct SearchResult {
    std::optional<Msg> shown;  // 19 or 40
    QStringList columns;
    std::vector<QStringList> rows;
    std::vector<int> recordIds;  // one per row; empty after a folder search
    // The same records by their stable keys: a window that stays open finds them again
    // after the tree has changed.
    std::vector<std::uint64_t> recordKeys;
    int excluded = 0;

    int found() const { return static_cast<int>(rows.size()); }
};

// "PDF Found :" and the notice of files left out ("" when none).
QString FoundText(const SearchResult& result);
QString ExcludedNotice(const SearchResult& result);
