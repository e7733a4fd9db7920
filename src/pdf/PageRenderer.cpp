#include "PageRenderer.h"

#include "PageImageWriter.h"
#include "PopplerSupport.h"

#include <QBuffer>

PageRenderer::PageRenderer(const QString& path, const QString& password)
{
    PopplerSupport::prepare();
    const QByteArray secret = password.trimmed().isEmpty() ? QByteArray() : password.toUtf8();
    document_ = Poppler::Document::load(path, secret, secret);
    if (document_) {
        document_->setRenderHint(Poppler::Document::Antialiasing);
        document_->setRenderHint(Poppler::Document::TextAntialiasing);
    }
}

PageRenderer::PageRenderer(std::unique_ptr<Poppler::Document> document) : document_(std::move(document))
{
    if (document_) {
        document_->setRenderHint(Poppler::Document::Antialiasing);
        document_->setRenderHint(Poppler::Document::TextAntialiasing);
    }
}

PageRenderer::~PageRenderer() = default;

bool PageRenderer::isOpen() const
{
    return document_ && !document_->isLocked();
}

int PageRenderer::pageCount() const
{
    return isOpen() ? document_->numPages() : 0;
}

PdfLibrary::PageText PageRenderer::text(int page) const
{
    using PageText = PdfLibrary::PageText;
    if (!document_)
        return {PageText::Unreadable, {}};
    if (document_->isLocked())
        return {PageText::NeedsPassword, {}};
    if (page < 1 || page > document_->numPages())
        return {PageText::NoSuchPage, {}};
    const std::unique_ptr<Poppler::Page> p = document_->page(page - 1);
    if (!p)
        return {PageText::Unreadable, {}};
    // An empty rectangle would mean the crop box in unturned page space, which loses
    // the text of turned pages and of crop boxes away from the origin; the page's own
    // size is the whole page as laid out for reading.
    return {PageText::Ok, p->text(QRectF(QPointF(0, 0), p->pageSizeF()))};
}

std::optional<QByteArray> PageRenderer::render(int page, int format, int dpi, int jpegQuality) const
{
    if (!isOpen() || page < 1 || page > document_->numPages() || dpi <= 0 || format < PdfLibrary::Bmp
        || format > PdfLibrary::Gif)
        return std::nullopt;
    if (format == PdfLibrary::Eps) {
        QByteArray eps;
        QBuffer out(&eps);
        out.open(QIODevice::WriteOnly);
        std::unique_ptr<Poppler::PSConverter> converter = document_->psConverter();
        converter->setPageList({page});
        converter->setOutputDevice(&out);
        converter->setPSOptions(Poppler::PSConverter::PrintToEPS);
        return converter->convert() ? std::optional(eps) : std::nullopt;
    }
    const std::unique_ptr<Poppler::Page> p = document_->page(page - 1);
    const QImage image = p ? p->renderToImage(dpi, dpi) : QImage();
    if (image.isNull())
        return std::nullopt;
    return PageImageWriter::encode(image, static_cast<PageImageWriter::Format>(format), dpi, jpegQuality);
}
