/*
 * Runs the encryption dialog for one file while the workspace's periodic backup is held paused. It
 * tells the details view the file was rewritten only when the dialog is accepted and reports a
 * written result.
 */
#include "EncryptionController.h"

#include "EncryptDialog.h"
#include "core/Workspace.h"
#include "gui/WindowContext.h"
#include "gui/browse/DetailsController.h"

EncryptionController::EncryptionController(WindowContext& context)
    : QObject(context.window), context_(context), workspace_(context.workspace), window_(context.window)
{
}

void EncryptionController::encryptFile(const QString& path)
{
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    EncryptDialog dialog(workspace_.ui, path, window_);
    if (dialog.exec() == QDialog::Accepted && dialog.outcome() == PdfEncryption::Applied::Written)
        context_.details->filesRewritten({path});
}
