#include "PdfViewer.h"

#include <QAction>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

PdfViewer::PdfViewer(QWidget* parent)
    : QWidget(parent), document_(new QPdfDocument(this)), view_(new QPdfView(this)), toolBar_(new QToolBar(this)),
      pageLabel_(new QLabel(this))
{
    view_->setDocument(document_);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);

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

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(view_, 1);

    connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this](int page) {
        updatePageLabel();
        emit currentPageChanged(page + 1);
    });
    connect(document_, &QPdfDocument::pageCountChanged, this, &PdfViewer::updatePageLabel);
}

PdfViewer::~PdfViewer() = default;

void PdfViewer::setSrc(const QString& path)
{
    src_ = path;
    document_->close();
    document_->setPassword(password_);
    if (!path.trimmed().isEmpty())
        document_->load(path);
    updatePageLabel();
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
    if (!hasDocument())
        return;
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
    pageLabel_->setText(hasDocument() ? tr(" %1 / %2 ").arg(currentPage()).arg(pageCount()) : QString());
}
