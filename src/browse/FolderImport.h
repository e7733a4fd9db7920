#pragma once

#include "FolderScan.h"
#include "core/Msg.h"
#include "core/db/CatalogueStore.h"

#include <QStringList>

class Catalogue;
class Ui;
class Workspace;

struct [[nodiscard]] ImportOutcome {
    enum Kind { Declined, NoFolder, Imported, NothingImported };
    Kind kind = Declined;
    int categories = 0;
    int records = 0;
    bool cancelled = false;
    QStringList skipped;                          // what the walk could not take, with why
    StoreOutcome saved = StoreOutcome::Declined;  // the catalogue's save after the import
};

// Adds a scanned folder's content below a category node: a category per subfolder with
// PDFs, a record per PDF file with its information read on every core. Returns the
// counts added.
ImportOutcome ScanFolder(Catalogue& catalogue, Ui& ui, const FolderScan& scan, int parent);

// The import command: asks question 22 (replace, add or cancel) or 33 (import or not),
// the folder, scans it into the catalogue and saves the catalogue without a question.
ImportOutcome ImportFromFolder(Workspace& workspace, Msg question);
