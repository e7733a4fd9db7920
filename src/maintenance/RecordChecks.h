#pragma once

#include "core/Msg.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class Workspace;
struct Options;

// A record a check marked or deleted, as it stood before the check.
struct CheckedRecord {
    int id = 0;
    QString displayName;
    QString filePath;
    QString categoryPath;
    bool deleted = false;
};

struct [[nodiscard]] CheckResult {
    bool ran = false;                    // false: the tree is empty, nothing happened
    std::optional<Msg> outcome;          // nothing when the person answered No to the first question
    std::vector<CheckedRecord> records;  // marked or deleted, tree order, each once
    // Nodes whose ancestors open so that the marks show (before any deletion: indexes).
    std::vector<std::uint64_t> shown;
    bool deletedAny() const;
};

struct ValidationSettings {
    int action = 0;  // 0 mark, 1 delete after one question, 2 delete
    bool log = true;
    QString logFile;
    static ValidationSettings of(const Options& options);
};

struct DuplicateSettings {
    int mode = 2;  // 1 delete after one question, 2 mark
    bool byName = true;
    bool byPath = true;
    static DuplicateSettings of(const Options& options);
};

// The two checks over every record of the tree: under CatalogueBusy, the backup timer
// paused, with their status and progress texts. Each asks its question (15, 30) at the
// first hit only and returns its outcome (71/69/68, 70/67/66) for the caller to show.
CheckResult ValidateRecords(Workspace& workspace, const ValidationSettings& settings);
CheckResult FindDuplicateRecords(Workspace& workspace, const DuplicateSettings& settings);
