#pragma once

#include "RecordColumn.h"

struct Options;

// When two nodes count as duplicates: with DuplicateMode 1 or 2, an equal display name
// (DupDisplayName) or an equal file path (DupFilePath); blank values never match, and
// case counts.
struct DuplicateRule {
    int mode = 2;
    bool displayName = true;
    bool filePath = true;

    static DuplicateRule of(const Options& options);
    bool checks() const { return mode == 1 || mode == 2; }

    enum class Compare { Trimmed, AsStored };
    bool duplicates(const QString& name, const QString& path, const RecordRow& other, Compare compare) const;
};
