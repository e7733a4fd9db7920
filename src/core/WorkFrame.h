#pragma once

#include "Ui.h"
#include "Workspace.h"

// What a long walk over the catalogue does around itself: the catalogue is busy, the
// cursor waits, the status bar and the progress dialog say what runs; at the end the
// progress dialog goes and the status says "Ready", however the walk ended.
class WorkFrame {
public:
    WorkFrame(Workspace& workspace, const QString& status, const QString& progress)
        : workspace_(workspace), busy_(workspace.CatalogueBusy.raise()), cursor_(workspace.ui)
    {
        workspace_.ui.status(status);
        workspace_.ui.progress(progress);
    }
    ~WorkFrame()
    {
        workspace_.ui.hideProgress();
        workspace_.ui.status(QStringLiteral("Ready"));
    }
    WorkFrame(const WorkFrame&) = delete;
    WorkFrame& operator=(const WorkFrame&) = delete;

private:
    Workspace& workspace_;
    BusyFlag::Raised busy_;
    BusyScope cursor_;
};
