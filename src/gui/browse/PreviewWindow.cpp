/*
 * Shows a PDF page in a frameless, non-modal tool window that stays on top, and routes all input
 * through the window rather than the viewer. The viewer ignores mouse input, so clicks, double
 * clicks and the wheel land on the white panel around it and reach the window's event filter.
 * Every page move, whether from keys, the wheel or the menu, steps the viewer and pages_ together,
 * so pages_.page always names the page the viewer shows. Three coloured labels act as resize
 * grips; the same filter watches them, and resizeEvent moves them back to the edges after each
 * size change. The close image and F4 only emit signals, and Escape is swallowed.
 */
#include "PreviewWindow.h"

#include "gui/widgets/PdfViewer.h"
#include "gui/widgets/TitleBar.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

// Members are initialised in their declared order, panel_ before viewer_, so panel_ already exists
// when it becomes viewer_'s parent.
PreviewWindow::PreviewWindow(QWidget* parent)
    : SkinnedDialog(QStringLiteral("Preview Window"), parent), panel_(new QFrame(this)), viewer_(new PdfViewer(panel_)),
      menu_(new QMenu(this))
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Preview Window"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Non-modal, so the main window keeps taking input while the preview is open.
    setModal(false);
    // StrongFocus lets the panel's mouse press give the window focus, so keyPressEvent receives
    // Home, Page Up, Page Down, End and F4.
    setFocusPolicy(Qt::StrongFocus);
    body()->setContentsMargins(6, 6, 6, 6);

    panel_->setObjectName(QStringLiteral("PanelPDF"));
    panel_->setToolTip(QStringLiteral("Right click to show the action menu"));
    panel_->setAutoFillBackground(true);
    // The white palette fills the 3-pixel margin around the viewer, which is the only area the
    // panel itself paints.
    QPalette white = panel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel_->setPalette(white);
    // With CustomContextMenu, a right click emits customContextMenuRequested instead of calling
    // contextMenuEvent. The event filter installed next catches presses, double clicks and wheel
    // turns on the panel.
    panel_->setContextMenuPolicy(Qt::CustomContextMenu);
    panel_->installEventFilter(this);
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(3, 3, 3, 3);
    panelLayout->addWidget(viewer_);
    body()->addWidget(panel_, 1);

    viewer_->setShowToolbar(false);
    viewer_->setShowScrollbars(false);
    viewer_->setPageMode(QStringLiteral("PDUseNone"));
    viewer_->setLayoutMode(QStringLiteral("PDLayoutSinglePage"));
    viewer_->setInputEnabled(false);
    viewer_->setAttribute(Qt::WA_TransparentForMouseEvents);  // clicks reach the panel

    menu_->setObjectName(QStringLiteral("PM_PDFPreview"));
    // The hide item is not in fileActions_, so it stays enabled even when no file is shown.
    menu_->addAction(QStringLiteral("&Hide Preview Window (F4)"), this, &PreviewWindow::hideRequested);
    menu_->addSeparator();
    fileActions_ << menu_->addAction(QStringLiteral("&View PDF File"), this,
                                     &PreviewWindow::viewCurrentRecordRequested);
    menu_->addSeparator();
    fileActions_ << menu_->addAction(QStringLiteral("&First Page (Home)"), this, &PreviewWindow::firstPage)
                 << menu_->addAction(QStringLiteral("&Previous Page (Page Up)"), this, &PreviewWindow::previousPage)
                 << menu_->addAction(QStringLiteral("&Next Page (Page Down)"), this, &PreviewWindow::nextPage)
                 << menu_->addAction(QStringLiteral("&Last Page (End)"), this, &PreviewWindow::lastPage);
    // Enabling is re-checked on every popup because showsFile looks at the disk, and a shown file
    // may have been deleted since.
    connect(panel_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        for (QAction* action : fileActions_)
            action->setEnabled(showsFile());
        menu_->popup(panel_->mapToGlobal(at));
    });
    // Removes every connection from closeClicked to this window, including any the skinned base
    // made. The replacement only hides the window and reports it.
    disconnect(titleBar(), &TitleBar::closeClicked, this, nullptr);
    connect(titleBar(), &TitleBar::closeClicked, this, [this] {
        hide();
        emit closedByImage();
    });

    // The grips are made last so that they are created on top of the body. placeGrips raises them
    // again whenever the window is resized.
    bottomGrip_ = makeGrip(PreviewRules::Grip::Bottom, Qt::SizeVerCursor);
    rightGrip_ = makeGrip(PreviewRules::Grip::Right, Qt::SizeHorCursor);
    cornerGrip_ = makeGrip(PreviewRules::Grip::Corner, Qt::SizeFDiagCursor);
    resize(262, 327);
}

QLabel* PreviewWindow::makeGrip(PreviewRules::Grip grip, Qt::CursorShape cursor)
{
    auto* label = new QLabel(this);
    // Right grip 5×24 (tall), bottom grip 24×5 (wide), corner grip 8×8.
    label->setFixedSize(grip == PreviewRules::Grip::Right        ? QSize(5, 24)
                            : grip == PreviewRules::Grip::Bottom ? QSize(24, 5)
                                                                 : QSize(8, 8));
    label->setStyleSheet(QStringLiteral("background: #6f829c;"));
    label->setToolTip(QStringLiteral("Drag to change the size"));
    label->setCursor(cursor);
    // eventFilter recognises grips by this property being valid and reads the grip kind back from
    // it.
    label->setProperty("grip", static_cast<int>(grip));
    label->installEventFilter(this);
    return label;
}

void PreviewWindow::placeGrips()
{
    // Each grip is centred on its edge or sits in the corner. For a 262×327 window: bottom grip at
    // (119, 322), right grip at (257, 151), corner grip at (254, 319).
    bottomGrip_->move((width() - bottomGrip_->width()) / 2, height() - bottomGrip_->height());
    rightGrip_->move(width() - rightGrip_->width(), (height() - rightGrip_->height()) / 2);
    cornerGrip_->move(width() - cornerGrip_->width(), height() - cornerGrip_->height());
    for (QLabel* grip : {bottomGrip_, rightGrip_, cornerGrip_})
        grip->raise();
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    SkinnedDialog::resizeEvent(event);
    placeGrips();
}

void PreviewWindow::showFile(const QString& path, const PreviewRules::Layout& layout, int pageCount, int zoomRate,
                             const QString& password)
{
    // The password is set only around setSrc and is cleared right after, so later loads never
    // reuse it.
    viewer_->setPassword(password);
    const bool shown = viewer_->setSrc(path);
    viewer_->setPassword({});
    if (!shown) {
        // On failure the window keeps its current size and its pages are reset.
        showEmpty();
        return;
    }
    // Zoom and page count are clamped to at least 1. A pageCount of 0 gives pages_ {1, 1}.
    viewer_->setZoom(static_cast<float>(std::max(1, zoomRate)));
    viewer_->gotoFirstPage();
    pages_ = {1, std::max(1, pageCount)};
    resize(layout.window);
}

void PreviewWindow::showEmpty()
{
    viewer_->clear();
    pages_ = {};
}

QString PreviewWindow::shownFile() const
{
    return viewer_->src();
}

bool PreviewWindow::showsFile() const
{
    // True only when the viewer holds a non-empty source that names an existing regular file. A
    // file removed after it was shown counts as not shown.
    return !viewer_->src().isEmpty() && QFileInfo(viewer_->src()).isFile();
}

void PreviewWindow::firstPage()
{
    // Each page move is guarded in the same way, and it moves the viewer first and pages_ second
    // so the two stay in step.
    if (!showsFile())
        return;
    viewer_->gotoFirstPage();
    pages_.first();
}

void PreviewWindow::previousPage()
{
    if (!showsFile())
        return;
    viewer_->gotoPreviousPage();
    pages_.previous();
}

void PreviewWindow::nextPage()
{
    if (!showsFile())
        return;
    viewer_->gotoNextPage();
    pages_.next();
}

void PreviewWindow::lastPage()
{
    if (!showsFile())
        return;
    viewer_->gotoLastPage();
    pages_.last();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home: firstPage(); break;
    case Qt::Key_PageUp: previousPage(); break;
    case Qt::Key_PageDown: nextPage(); break;
    case Qt::Key_End: lastPage(); break;
    case Qt::Key_F4: emit f4Pressed(); break;
    // Other keys go to the base. Escape reaches reject there, which does nothing here.
    default: SkinnedDialog::keyPressEvent(event); return;
    }
}

void PreviewWindow::wheelEvent(QWheelEvent* event)
{
    // A positive vertical delta (wheel turned away) goes back one page. A zero or negative delta
    // goes forward.
    event->angleDelta().y() > 0 ? previousPage() : nextPage();
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel_) {
        if (event->type() == QEvent::MouseButtonPress)
            setFocus();  // keys and the wheel reach the window
        // A double click is consumed only when a file shows. It reports the page held in pages_.
        if (event->type() == QEvent::MouseButtonDblClick && showsFile()) {
            emit viewRequested(viewer_->src(), pages_.page);
            return true;
        }
        // Wheel turns on the panel are handled here and consumed, so the event stops at the panel.
        if (event->type() == QEvent::Wheel) {
            wheelEvent(static_cast<QWheelEvent*>(event));
            return true;
        }
        return false;
    }
    // Any other watched object that is not a grip label passes through untouched.
    auto* grip = qobject_cast<QLabel*>(watched);
    if (!grip || !grip->property("grip").isValid())
        return false;
    // A drag lasts from press to release on one grip. A move resizes only while that same grip is
    // held. The cursor is mapped into window coordinates and PreviewRules::sizeAfterDrag computes
    // the new size from the grip kind, that point and the current size. The filter returns false,
    // so the label still gets every event.
    if (event->type() == QEvent::MouseButtonPress) {
        dragging_ = grip;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        dragging_ = nullptr;
    } else if (event->type() == QEvent::MouseMove && dragging_ == grip) {
        const QPoint at = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        resize(
            PreviewRules::sizeAfterDrag(static_cast<PreviewRules::Grip>(grip->property("grip").toInt()), at, size()));
    }
    return false;
}

// Empty override, so reject never closes or hides the window.
void PreviewWindow::reject()
{
    // Escape does not close the preview; F4 and the close image do.
}
