#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// Which records of a list (in tree order) the duplication check marks or deletes, found
// in one pass each way. Keys are the display name and the file path with only a-z
// upper-cased; a key blank after trimming never matches, and blanks count otherwise.
struct DuplicatePlan {
    struct Hit {
        int position;  // the earlier record: marked or deleted
        int partner;   // a later record sharing a key with it (the one kept)
    };
    std::vector<Hit> hits;  // ascending positions
    // The pair a walk from the end meets first: the last record with an earlier match,
    // and its nearest earlier match.
    std::optional<std::pair<int, int>> firstPair;
};

struct DuplicateKeys {
    QString name;
    QString path;
};

// Mark: every record that a later record shares a key with. Delete: walking from the
// end, a record whose key a later survivor holds goes, otherwise it survives.
DuplicatePlan PlanDuplicates(const std::vector<DuplicateKeys>& records, bool deleting, bool byName, bool byPath);
