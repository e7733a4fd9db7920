#pragma once

#include "core/Msg.h"

#include <QString>

#include <cstdint>
#include <functional>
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
    std::optional<Msg> shown;            // the closing message; nothing when the person answered No
    std::vector<CheckedRecord> records;  // marked or deleted, tree order, each once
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

// Shows the person the records a check marked (by node key), before its closing message.
using RevealMarks = std::function<void(const std::vector<std::uint64_t>& keys)>;

// The two checks over every record of the tree: under CatalogueBusy, the backup timer
// paused, with their status and progress texts. Each asks its question (15, 30) at the
// first hit only; when the walk is over the marks are revealed and the closing message
// shows (71/69/68, 70/67/66).
CheckResult ValidateRecords(Workspace& workspace, const ValidationSettings& settings, const RevealMarks& reveal = {});
CheckResult FindDuplicateRecords(Workspace& workspace, const DuplicateSettings& settings,
                                 const RevealMarks& reveal = {});
