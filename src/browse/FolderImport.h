#pragma once

#include "core/Msg.h"

#include <QString>

#include <memory>
#include <vector>

class Catalogue;
class Ui;
class Workspace;

// One walk of a folder tree: its PDF files and the subfolders that hold PDFs somewhere
// below, in the order the file system lists them.
struct FolderScan {
    struct Entry {
        QString pdf;                         // a PDF file's name, or empty
        std::unique_ptr<FolderScan> folder;  // a subfolder holding PDFs, or null
    };
    QString path;
    std::vector<Entry> entries;

    // Walks `path` once; `keepGoing` is asked per folder and stops the walk when false.
    static FolderScan walk(const QString& path, const std::function<bool()>& keepGoing = {});
};

// True when the scanned folder or any folder below it holds a PDF file.
bool FolderHasPdf(const FolderScan& scan);

struct [[nodiscard]] ImportOutcome {
    enum Kind { Declined, NoFolder, Imported, NothingImported };
    Kind kind = Declined;
    int categories = 0;
    int records = 0;
    bool cancelled = false;
};

// Adds a scanned folder's content below a category node: a category per subfolder with
// PDFs, a record per PDF file with its information read on every core. Returns the
// counts added.
ImportOutcome ScanFolder(Catalogue& catalogue, Ui& ui, const FolderScan& scan, int parent);

// The import command: asks question 22 (replace, add or cancel) or 33 (import or not),
// the folder, scans it into the catalogue and saves the catalogue without a question.
ImportOutcome ImportFromFolder(Workspace& workspace, Msg question);
