#pragma once

#include "core/Msg.h"

#include <QStringList>

#include <optional>
#include <vector>

class Catalogue;
class Ui;
class Workspace;

// A file or folder the backup could not make, and why.
struct BackupFailure {
    QString path;  // the record's file, or the folder
    QString reason;
};

struct [[nodiscard]] BackupResult {
    bool ran = false;  // false: nothing was done (empty tree, no selection, refused password, chooser cancelled)
    std::optional<Msg> shown;  // 24 when every valid file was copied, 5 without a selection
    QString target;            // the chosen folder
    QStringList copied;        // the copies made, as "source -> destination", tree order
    std::vector<BackupFailure> failures;
    bool cancelled = false;
};

// Copies the valid PDF files of the given nodes and everything below them into `target`,
// mirroring the categories: each node N gets the folder target/N, a sub-category S of a
// folder F the folder F/S, and a record's file goes into its category's folder (a record
// given as a node into its own folder). Names are trimmed and cannot leave the target.
// A file is written under a temporary name and renamed into place; it never replaces a
// catalogued file (a record's own file already in place is left as it is), and two files
// of one name in one folder are both kept, the later as "name (2).pdf". Files are checked
// on every core and copied in tree order; the person may cancel between files. The result
// names the closing message (24) for whoever frames the copy to show.
BackupResult CopyCategoryTree(const Catalogue& catalogue, const std::vector<int>& nodes, const QString& target, Ui& ui);

// "Backup &All" and "&Backup Selected Node": the folder chooser at BackupDirectory (the
// selected node's password asked first when it has one), then the copy with its status
// and progress texts, the periodic backup paused throughout.
BackupResult BackupAll(Workspace& workspace);
BackupResult BackupSelectedNode(Workspace& workspace, int node);
