/*
 * Drives the PreviewWindow from the details grid. The F4 shortcut, the window's own F4 and hide
 * requests, and the grid's row, listing and reread signals all end in setShown,
 * followCurrentRecord or followListing. requested_ holds the last path asked for, so a file
 * already tried is not loaded again for the same row. declined_ stops a locked file whose password
 * was refused from asking again until that file is reread. A load measures the file, asks for a
 * password when the file is locked, and shows it; changes that come from a listing never ask.
 */
#include "PreviewController.h"

#include "DetailsController.h"
#include "PreviewWindow.h"
#include "ViewingController.h"
#include "browse/PdfInfoRefresh.h"
#include "browse/PreviewRules.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "gui/WindowContext.h"
#include "gui/shell/Command.h"
#include "gui/widgets/PdfViewer.h"
#include "pdf/PdfCollectors.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

PreviewController::PreviewController(WindowContext& context)
    : QObject(context.window), context_(context), workspace_(context.workspace), details_(*context.details),
      preview_(new PreviewWindow(context.window))
{
    Ui& ui = workspace_.ui;
    toggle = NewCommand(this, QStringLiteral("Hide &PDF Preview Window (F4)"), ui,
                        [this] { setShown(!preview_->isVisible(), false); });
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), context.window);
    connect(f4, &QShortcut::activated, toggle, &QAction::trigger);
    connect(preview_, &PreviewWindow::f4Pressed, toggle, &QAction::trigger);
    connect(preview_, &PreviewWindow::hideRequested, this,
            [this, &ui] { RunCommand(ui, [this] { setShown(!preview_->isVisible(), true); }); });
    connect(preview_, &PreviewWindow::closedByImage, this,
            [this] { toggle->setText(QStringLiteral("Show PDF Preview Window (F4)")); });
    connect(preview_, &PreviewWindow::viewRequested, this, [this, &ui](const QString& path, int page) {
        RunCommand(ui, [&] {
            if (context_.viewing->viewFile(path)) {
                // The page goes to the inner viewer only after the file opened, and only when it
                // lies between 1 and the preview's page count; for example, page 0, or page 8 of 7
                // pages, leaves the viewer's page alone.
                if (page > 0 && page <= preview_->pages().count)
                    details_.viewer()->setCurrentPage(page);
            }
        });
    });
    connect(preview_, &PreviewWindow::viewCurrentRecordRequested, this,
            [this, &ui] { RunCommand(ui, [this] { context_.viewing->viewFile(details_.currentRecordPath()); }); });
    connect(&details_, &DetailsController::recordRowSelected, this,
            [this, &ui] { RunCommand(ui, [this] { followCurrentRecord(); }); });
    connect(&details_, &DetailsController::listed, this, [this, &ui] { RunCommand(ui, [this] { followListing(); }); });
    connect(&details_, &DetailsController::filesReread, this, [this, &ui](const QStringList& paths) {
        RunCommand(ui, [this, paths] {
            if (paths.contains(requested_.trimmed()))
                requested_.clear();  // the file shown is not the file there now
            for (const QString& path : paths)
                declined_.remove(path.trimmed());
            // This runs after both sets are updated, so while the preview shows, a current file
            // that was reread loads at once and asks for its password again.
            followCurrentRecord();
        });
    });
}

PreviewController::~PreviewController() = default;

void PreviewController::load(const QString& path)
{
    if (path.trimmed().isEmpty())
        return;
    // requested_ is set before any attempt, so a file that failed or was declined counts as asked
    // for, and followCurrentRecord does not retry it for the same row.
    requested_ = path;
    if (!IsValidPdf(path)) {
        workspace_.ui.showMessage(Msg::CannotOpenFile);
        preview_->showEmpty();
    } else if (const Measured measured = measureAskingPassword(path); measured.cancelled) {
        preview_->showEmpty();
    } else if (!measured.measure || !show(path, *measured.measure, measured.password)) {
        workspace_.ui.showMessage(Msg::ViewerFailed);
        preview_->showEmpty();
    }
    // The window is shown and raised on every outcome, whether the panel is empty or not.
    preview_->show();
    preview_->raise();
}

bool PreviewController::show(const QString& path, const PreviewRules::Measure& measure, const QString& password)
{
    const int zoom = workspace_.options.ZoomRate;
    const double ppi = preview_->logicalDpiX();
    preview_->showFile(path, PreviewRules::layoutFor(measure.firstPageInches, ppi, zoom), measure.pageCount, zoom,
                       password);
    // Success means the window now reports this path as its shown file.
    return preview_->shownFile() == path;
}

void PreviewController::followListing()
{
    const QString path = details_.currentRecordPath();
    if (path.trimmed() == requested_.trimmed())
        return;
    // Hidden, it only lets go of a file whose record is gone; it follows when shown.
    if (!preview_->isVisible()) {
        if (!requested_.trimmed().isEmpty() && !aRecordHolds(requested_)) {
            requested_.clear();
            preview_->showEmpty();
        }
        return;
    }
    // A listing moves the current row without the person choosing it: its file shows if it
    // opens as it is, with no question; a locked or unreadable one leaves the panel empty
    // until its row is clicked.
    requested_.clear();
    if (!path.trimmed().isEmpty() && IsValidPdf(path)) {
        const std::optional<PreviewRules::Measure> measure = PreviewRules::measure(path);
        // A file that needs a password falls through to the empty panel with requested_ still
        // cleared, so a later click on its row differs from requested_ and loads it.
        if (measure && !measure->needsPassword && show(path, *measure, {})) {
            requested_ = path;
            return;
        }
    }
    preview_->showEmpty();
}

bool PreviewController::aRecordHolds(const QString& path) const
{
    const Catalogue& catalogue = workspace_.catalogue;
    // Each record's refreshed path is compared with the trimmed path, in a linear scan of the
    // whole catalogue.
    for (int node = 0; node < catalogue.size(); ++node)
        if (RefreshedPath(catalogue, node) == path.trimmed())
            return true;
    return false;
}

PreviewController::Measured PreviewController::measureAskingPassword(const QString& path)
{
    // A locked file is asked for as every dialog asks, until it opens or the person
    // cancels; the password serves this showing alone.
    Measured measured{PreviewRules::measure(path), {}, false};
    // Each wrong password shows its message and asks again. The loop ends on a refusal or on a
    // measure that fails; a failed measure returns a null measure with cancelled false, which load
    // reports as a viewer failure.
    while (measured.measure && measured.measure->needsPassword) {
        // A file whose password the person declined is not asked for again while they
        // move through the grid; rewriting it asks afresh.
        if (declined_.contains(path.trimmed()))
            return {std::nullopt, {}, true};
        const std::optional<QString> password = CategoryLock::askDocumentPassword(path, workspace_.ui);
        if (!password) {
            declined_.insert(path.trimmed());
            return {std::nullopt, {}, true};
        }
        measured = {PreviewRules::measure(path, *password), *password, false};
        if (measured.measure && measured.measure->needsPassword)
            workspace_.ui.showMessage(Msg::IncorrectPassword);
    }
    return measured;
}

void PreviewController::followCurrentRecord()
{
    const QString path = details_.currentRecordPath();
    // Nothing loads while the window is hidden, and the check against requested_ keeps repeated
    // row signals for the same file from reloading it.
    if (preview_->isVisible() && path.trimmed() != requested_.trimmed())
        load(path);
}

void PreviewController::setShown(bool shown, bool fromPreview)
{
    preview_->setVisible(shown);
    // The preview's own menu names the item without its accelerator.
    const QString caption =
        shown ? QStringLiteral("Hide &PDF Preview Window (F4)") : QStringLiteral("Show &PDF Preview Window (F4)");
    toggle->setText(fromPreview ? QString(caption).remove(QLatin1Char('&')) : caption);
    // Showing the window therefore loads the current record at once when it differs from
    // requested_.
    followCurrentRecord();
}

void PreviewController::placeAtStart()
{
    const Options& o = workspace_.options;
    // Beside the main window where the screen has room, so that it hides nothing;
    // else in the screen's lower right corner.
    const QWidget* window = context_.window;
    if (const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const QRect main = window->frameGeometry();
        const QSize size = preview_->frameGeometry().size();
        // The top is kept inside the area. With an area top of 0, a bottom of 1079 and a preview
        // 600 high, the range is 0 to 479, so a main window at 700 puts the preview at 479.
        // std::max keeps the range valid when the preview is taller than the area.
        const int top = std::clamp(main.top(), area.top(), std::max(area.top(), area.bottom() - size.height()));
        // The right of the main window is tried first, then the left, then the corner; for
        // example, with the main window's right at 1000, a width of 500 and the area's right at
        // 1919, 1500 is less than 1919, so the preview moves to 1001.
        if (main.right() + size.width() < area.right())
            preview_->move(main.right() + 1, top);
        else if (main.left() - size.width() > area.left())
            preview_->move(main.left() - size.width(), top);
        else
            preview_->move(area.right() - size.width(), area.bottom() - size.height());
    }
    // A saved place overrides the computed one coordinate by coordinate, and a zero coordinate
    // keeps the computed value; both coordinates at zero count as no saved place.
    if (o.PreviewPos && (o.PreviewPosX != 0 || o.PreviewPosY != 0))
        preview_->move(o.PreviewPosX != 0 ? o.PreviewPosX : preview_->x(),
                       o.PreviewPosY != 0 ? o.PreviewPosY : preview_->y());
    // When hidden at start, the toggle offers to show the window and nothing loads.
    if (!o.PreviewShow) {
        toggle->setText(QStringLiteral("Show &PDF Preview Window (F4)"));
        return;
    }
    preview_->show();
    load(details_.currentRecordPath());
}

void PreviewController::rememberPlace()
{
    // Both coordinates are stored as they are, so a coordinate of zero is treated as unset by
    // placeAtStart.
    workspace_.options.PreviewPosX = preview_->x();
    workspace_.options.PreviewPosY = preview_->y();
}

void PreviewController::hide()
{
    preview_->hide();
}
