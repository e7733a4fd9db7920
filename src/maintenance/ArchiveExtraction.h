#pragma once

#include "core/Msg.h"

#include <QStringList>

#include <optional>

class Ui;
class Workspace;

struct [[nodiscard]] ExtractionResult {
    bool ran = false;          // false: the chooser was cancelled
    QString target;            // the folder made for the archive's members
    std::optional<Msg> shown;  // 47 when every member was written
    QStringList written;       // member names
    QStringList skipped;       // "name: reason"; the archive itself when it cannot be read
    bool cancelled = false;
};

// Unpacks an archive into a new folder of the chosen folder, named after the archive
// without its extension. Files already there are kept (the members that would replace
// them are skipped and listed); the extraction limit of the options holds.
ExtractionResult ExtractArchiveInto(const QString& archive, const QString& folder, qint64 sizeLimit, Ui& ui);

// "&Extract Archive File to...": the folder chooser at the person's home folder, then
// the extraction, the periodic backup paused throughout.
ExtractionResult ExtractArchiveFile(Workspace& workspace, const QString& archive);
