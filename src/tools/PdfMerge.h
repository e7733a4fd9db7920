#pragma once

#include "core/Msg.h"

#include <QStringList>

#include <optional>

class Workspace;

struct [[nodiscard]] MergeResult {
    bool ran = false;          // false: refused (53) or no file was chosen
    bool written = false;      // the output was written
    std::optional<Msg> shown;  // 53; 52 or 48 when every input is in it
    QString output;
    QStringList skipped;  // inputs left out, "path: why"
    QString failure;      // the output could not be written: why, naming the file
    bool cancelled = false;
};

// Joins the files, in order, into one new unencrypted PDF chosen through the save
// request (".PDF" added when the name lacks it; an existing file replaced only after a
// question). Invalid inputs are skipped, a locked one asks for its password. The
// result is built in memory and written once: a cancel or a failure leaves no file.
MergeResult MergePdfs(Workspace& workspace, const QStringList& files);
