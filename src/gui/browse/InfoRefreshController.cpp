/*
 * Installs itself as the store's PDF-information refresher, keeping the refresher it replaced and
 * restoring it on destruction. Each start resets announced_ and starts a 50 ms timer that applies
 * what is ready. When the refresh reports nothing left, ended stops the timer and emits refreshed
 * once per run.
 */
#include "InfoRefreshController.h"

#include "core/Ui.h"
#include "core/Workspace.h"
#include "gui/WindowContext.h"

#include <QWidget>

InfoRefreshController::InfoRefreshController(WindowContext& context)
    : QObject(context.window), workspace_(context.workspace), previous_(workspace_.store.pdfInfoRefresher())
{
    timer_.setInterval(50);
    connect(&timer_, &QTimer::timeout, this, &InfoRefreshController::applyReady);
    refresh_.setStartHandler([this] {
        announced_ = false;
        timer_.start();
    });
    workspace_.store.setPdfInfoRefresher([this](Catalogue& catalogue, Ui&) { refresh_.start(catalogue); });
}

InfoRefreshController::~InfoRefreshController()
{
    refresh_.cancel();
    workspace_.store.setPdfInfoRefresher(previous_);
}

void InfoRefreshController::applyReady()
{
    if (!refresh_.applyReady(workspace_.catalogue, workspace_.ui))
        ended();
}

void InfoRefreshController::ended()
{
    timer_.stop();
    if (!std::exchange(announced_, true))
        emit refreshed();
}

void InfoRefreshController::finish()
{
    if (!refresh_.running())
        return;
    refresh_.finish(workspace_.catalogue, workspace_.ui);
    if (!refresh_.running())
        ended();
}

void InfoRefreshController::cancel()
{
    refresh_.cancel();
    timer_.stop();
    // Cancelling does not emit refreshed; it only stops the work and clears the progress display.
    workspace_.ui.setProgress(0, 0);
}
