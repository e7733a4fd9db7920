/*
 * Wraps QtPdf's document and view in one widget, with a tool bar of page and fit buttons and a
 * page label. The viewer always holds exactly one QPdfDocument: setSrc and clear build a new one,
 * hand it to the view, and only then delete the old one. Pages are 1-based outside and 0-based in
 * the page navigator; currentPage, setCurrentPage and the currentPageChanged signal convert
 * between the two. Ctrl+wheel on the viewport reaches zoomAt through eventFilter.
 */
#include "PdfViewer.h"

#include <QAction>
#include <QScrollBar>
#include <QWheelEvent>

#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

PdfViewer::PdfViewer(QWidget* parent)
    : QWidget(parent), document_(new QPdfDocument(this)), view_(new QPdfView(this)), toolBar_(new QToolBar(this)),
      pageLabel_(new QLabel(this))
{
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    // The filter sits on the viewport, which is what receives the wheel events, not on the view
    // itself.
    view_->viewport()->installEventFilter(this);

    toolBar_->setIconSize(QSize(16, 16));
    toolBar_->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), tr("First page"), this,
                        &PdfViewer::gotoFirstPage);
    toolBar_->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward), tr("Previous page"), this,
                        &PdfViewer::gotoPreviousPage);
    toolBar_->addWidget(pageLabel_);
    toolBar_->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward), tr("Next page"), this,
                        &PdfViewer::gotoNextPage);
    toolBar_->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward), tr("Last page"), this,
                        &PdfViewer::gotoLastPage);
    toolBar_->addSeparator();
    toolBar_->addAction(QIcon::fromTheme(QStringLiteral("zoom-fit-width")), tr("Fit width"), this,
                        [this] { view_->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
    toolBar_->addAction(QIcon::fromTheme(QStringLiteral("zoom-fit-best")), tr("Fit page"), this,
                        [this] { view_->setZoomMode(QPdfView::ZoomMode::FitInView); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(view_, 1);

    // The navigator counts from 0, so the signal adds 1 and listeners see the same numbers as
    // currentPage.
    connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this](int page) {
        updatePageLabel();
        emit currentPageChanged(page + 1);
    });
    // Only this first document is connected here; setSrc connects each document it loads.
    connect(document_, &QPdfDocument::pageCountChanged, this, &PdfViewer::updatePageLabel);
}

PdfViewer::~PdfViewer() = default;

bool PdfViewer::setSrc(const QString& path)
{
    // Loading the same path again would jump back to page 1. A path that failed before leaves no
    // document ready, so it is tried again.
    if (path == src_ && hasDocument())
        return true;  // already shown: it stays where the person is reading
    if (path.trimmed().isEmpty())
        return false;
    // A file that does not open leaves the document shown before.
    auto* document = new QPdfDocument(this);
    document->setPassword(password_);
    const QPdfDocument::Error error = document->load(path);
    // This is set on every load attempt, so it reflects only the latest setSrc.
    passwordRefused_ = error == QPdfDocument::Error::IncorrectPassword;
    // A file that loads with no pages counts as a failure, so a successful setSrc always leaves
    // pages to show.
    if (error != QPdfDocument::Error::None || document->pageCount() < 1) {
        delete document;
        return false;
    }
    connect(document, &QPdfDocument::pageCountChanged, this, &PdfViewer::updatePageLabel);
    view_->setDocument(document);
    delete document_;
    document_ = document;
    src_ = path;
    // Another document starts at its first page, not where the last one was left.
    view_->pageNavigator()->jump(0, QPointF(), view_->zoomFactor());
    updatePageLabel();
    return true;
}

void PdfViewer::clear()
{
    // An empty document rather than a null one keeps document_ usable by pageCount and
    // hasDocument. Its status is not Ready, so hasDocument turns false and the label clears.
    auto* empty = new QPdfDocument(this);
    view_->setDocument(empty);
    delete document_;
    document_ = empty;
    src_.clear();
    updatePageLabel();
}

bool PdfViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // One notch is 120 units, giving 1.1 per notch: +120 zooms by 1.1, -120 by about
            // 0.909, and 240 by 1.21. Returning true stops the view from also scrolling.
            zoomAt(wheel->position(), std::pow(1.1, wheel->angleDelta().y() / 120.0));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PdfViewer::zoomAt(const QPointF& at, double factor)
{
    const qreal before = view_->zoomFactor();
    const qreal after = std::clamp(before * factor, 0.1, 8.0);
    QScrollBar* h = view_->horizontalScrollBar();
    QScrollBar* v = view_->verticalScrollBar();
    // The point of the page under the pointer stays under it.
    const QPointF page = (QPointF(h->value(), v->value()) + at) / before;
    // Custom mode is needed here, or the fit modes would compute their own factor.
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setZoomFactor(after);
    h->setValue(qRound(page.x() * after - at.x()));
    v->setValue(qRound(page.y() * after - at.y()));
}

void PdfViewer::setPassword(const QString& password)
{
    password_ = password;
}

bool PdfViewer::hasDocument() const
{
    return document_->status() == QPdfDocument::Status::Ready && document_->pageCount() > 0;
}

int PdfViewer::pageCount() const
{
    return document_->pageCount();
}

int PdfViewer::currentPage() const
{
    return view_->pageNavigator()->currentPage() + 1;
}

void PdfViewer::setZoom(float percent)
{
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setZoomFactor(static_cast<qreal>(percent) / 100.0);
}

void PdfViewer::setShowToolbar(bool show)
{
    toolBar_->setVisible(show);
}

void PdfViewer::setShowScrollbars(bool show)
{
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    view_->setHorizontalScrollBarPolicy(policy);
    view_->setVerticalScrollBarPolicy(policy);
}

void PdfViewer::setPageMode(const QString&) {}

void PdfViewer::setLayoutMode(const QString& mode)
{
    view_->setPageMode(mode == QLatin1String("PDLayoutSinglePage") ? QPdfView::PageMode::SinglePage
                                                                   : QPdfView::PageMode::MultiPage);
}

void PdfViewer::setCurrentPage(int page)
{
    // With no pages, the clamp range 1..pageCount would be empty.
    if (!hasDocument())
        return;
    // Out-of-range pages are pulled back in. On the last of 5 pages, gotoNextPage asks for 6 and
    // stays on 5; on page 1, gotoPreviousPage stays on page 1.
    view_->pageNavigator()->jump(std::clamp(page, 1, pageCount()) - 1, QPointF(), view_->zoomFactor());
}

void PdfViewer::gotoFirstPage()
{
    setCurrentPage(1);
}

void PdfViewer::gotoPreviousPage()
{
    setCurrentPage(currentPage() - 1);
}

void PdfViewer::gotoNextPage()
{
    setCurrentPage(currentPage() + 1);
}

void PdfViewer::gotoLastPage()
{
    setCurrentPage(pageCount());
}

void PdfViewer::setInputEnabled(bool enabled)
{
    view_->setEnabled(enabled);
    toolBar_->setEnabled(enabled);
}

void PdfViewer::updatePageLabel()
{
    // This gives, for example, " 3 / 12 " for page 3 of 12, and stays empty while nothing is
    // shown.
    pageLabel_->setText(hasDocument() ? tr(" %1 / %2 ").arg(currentPage()).arg(pageCount()) : QString());
}
