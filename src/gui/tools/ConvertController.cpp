/*
 * Owns the two convert actions and opens a ConvertDialog for the files they pick. The tools action
 * takes the details listing's checked rows that name existing files, else the tree's selected
 * record. The node-menu action takes the selected record only. Each dialog runs modally, one after
 * another, with periodic backup paused.
 */
#include "ConvertController.h"

#include "ConvertDialog.h"
#include "core/NodeMenu.h"
#include "core/Workspace.h"
#include "gui/WindowContext.h"
#include "gui/browse/DetailsController.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/shell/Command.h"

#include <QAction>
#include <QFileInfo>

ConvertController::ConvertController(WindowContext& context)
    : QObject(context.window), workspace_(context.workspace), details_(*context.details), tree_(context.categoryTree),
      window_(context.window)
{
    Ui& ui = workspace_.ui;
    convertTools = NewCommand(this, QStringLiteral("C&onvert To Text/Image..."), ui, [this] { convertChecked(); });
    convert = NewCommand(this, QStringLiteral("Co&nvert..."), ui, [this] { convertSelected(); });
}

// Returns an empty string when the selection is not a valid index or is a category. The dialog
// then opens with no path, and its loadFile returns early.
QString ConvertController::selectedRecordFile() const
{
    const int node = tree_->selectedNode();
    const Catalogue& catalogue = workspace_.catalogue;
    return catalogue.isValidIndex(node) && !catalogue.isCategory(node) ? catalogue.row(node)[RecordColumn::FilePath]
                                                                       : QString();
}

void ConvertController::showDialog(const QString& path)
{
    // The pause is held for the dialog's whole modal run and released when this function returns.
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    ConvertDialog dialog(workspace_.ui, path, window_);
    dialog.exec();
}

void ConvertController::convertChecked()
{
    QStringList files;
    for (const QString& file : details_.listing().checkedFiles())
        if (QFileInfo(file.trimmed()).isFile())
            files << file.trimmed();
    // If no checked row names an existing file, exactly one dialog opens for the selected record,
    // possibly with an empty path.
    if (files.isEmpty())
        files << selectedRecordFile();
    for (const QString& file : files)
        showDialog(file);
}

void ConvertController::convertSelected()
{
    showDialog(selectedRecordFile());
}

void ConvertController::applyMenuState(const NodeMenuState& state)
{
    // viewPdf is used as the signal that a record is selected.
    convert->setEnabled(state.viewPdf);  // a record is selected
}
