#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// One entry of a folder, typed from the directory itself where the file system says so
// (no stat per file); links are followed.
struct DirectoryEntry {
    enum class Type { Folder, File, Other };
    QString name;
    Type type = Type::Other;
};

struct DirectoryListing {
    std::vector<DirectoryEntry> entries;
    QStringList undecodable;  // names that are not valid text, as they read
    bool readable = true;
};

// The entries of a folder, "." and ".." left out, in no particular order. `stopAfter`,
// when given, ends the listing at the first entry for which it says true (that entry
// included): enough to learn whether a folder shows anything.
DirectoryListing ListDirectory(const QString& folder, const std::function<bool(const DirectoryEntry&)>& stopAfter = {});

// Name order as a file manager shows it: case-blind, numbers as numbers ("f2" before
// "f10").
void SortByName(std::vector<DirectoryEntry>& entries);
bool NameLess(const QString& a, const QString& b);
