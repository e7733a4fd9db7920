#pragma once

#include <QString>

class Ui;

struct [[nodiscard]] FileCopy {
    enum Kind { Copied, SameFile, Declined, Failed };
    Kind kind = Failed;
    QString destination;
    QString reason;  // Failed: why, in plain words
};

// Copies a file into a folder under its own name. A file is never copied onto itself; an
// existing one is replaced only when the person says so (asked through `ui`). The copy
// is written beside its place and renamed into it, so a failure leaves what was there.
FileCopy CopyFileInto(const QString& source, const QString& folder, Ui& ui);
