#pragma once

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// One walk of a folder tree: its PDF files and the subfolders that hold PDFs somewhere
// below. Entries come in name order, folders and files together, ignoring case and
// reading numbers as numbers ("doc 2" before "doc 10"), as a file manager lists them.
// Linked folders are followed, each real folder entered once.
struct FolderScan {
    struct Entry {
        QString pdf;                         // a PDF file's name, or empty
        std::unique_ptr<FolderScan> folder;  // a subfolder holding PDFs, or null
    };
    QString path;
    std::vector<Entry> entries;
    // What the walk could not take, with why: names that are not valid text, folders
    // that cannot be read or that lead back into the walk. Filled at the top only.
    QStringList skipped;

    // Walks `path` once; `keepGoing` is asked per folder and stops the walk when false.
    static FolderScan walk(const QString& path, const std::function<bool()>& keepGoing = {});
};

// True when the scanned folder or any folder below it holds a PDF file.
bool FolderHasPdf(const FolderScan& scan);
