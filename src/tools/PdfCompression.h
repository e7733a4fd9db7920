#pragma once

#include "core/Msg.h"

#include <QStringList>

#include <optional>
#include <vector>

class Workspace;

struct CompressedFile {
    enum Result { Compressed, NotSmaller, Skipped, Failed };
    QString file;
    Result result = Skipped;
    qint64 bytesBefore = 0;
    qint64 bytesAfter = 0;
    QString reason;  // Skipped and Failed: why
};

struct [[nodiscard]] CompressionResult {
    std::optional<Msg> shown;           // 5 without files; 58 or 62 when no file failed
    std::vector<CompressedFile> files;  // list order
    bool cancelled = false;
    bool failedAny() const;
};

// Rewrites each file with compressed content, on every core. A file is replaced only
// when the result is smaller and reads back with the same page count; it keeps its
// encryption. Invalid files are skipped; a locked one asks for its password first.
CompressionResult CompressPdfs(Workspace& workspace, const QStringList& files);

// One file, with its password when it needs one (blank: none).
CompressedFile CompressPdf(const QString& file, const QString& password);

QString CompressionResultName(CompressedFile::Result result);
