#include "EncryptionController.h"

#include "EncryptDialog.h"
#include "core/Workspace.h"

EncryptionController::EncryptionController(Workspace& workspace, QWidget* window)
    : QObject(window), workspace_(workspace), window_(window)
{
}

void EncryptionController::encryptFile(const QString& path)
{
    const PeriodicBackup::Paused paused(workspace_.periodicBackup);
    EncryptDialog dialog(workspace_.ui, path, window_);
    dialog.exec();
}
