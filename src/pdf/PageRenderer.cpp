/*
 * Opens a PDF with poppler and serves it one page at a time: its text, a drawn image, an encoded
 * file or its size. Every public call checks the page number against pageCount, which probes the
 * page tree on the first call and keeps the result in pageCount_. Text goes through readablePage,
 * which may swap in the page from an uncropped copy built by QpdfFile when first needed, and then
 * through JoinLineEndHyphens. Images are drawn by image() and encoded by PageImageWriter, except
 * EPS, which poppler's PostScript converter writes straight from the document.
 */
#include "PageRenderer.h"

#include "PageImageWriter.h"
#include "PageTextJoin.h"
#include "PopplerSupport.h"
#include "QpdfFile.h"

#include <QBuffer>

#include <cmath>

namespace {

// Points per inch, the unit of poppler's page sizes; for example a page 612 points wide drawn at
// 150 dpi is 1275 pixels wide.
constexpr double kInch = 72;

// Sets antialiasing for graphics and text on every document this class holds, whether it was
// opened from a path or handed in; a null document passes through unchanged.
std::unique_ptr<Poppler::Document> loaded(std::unique_ptr<Poppler::Document> document)
{
    if (document) {
        document->setRenderHint(Poppler::Document::Antialiasing);
        document->setRenderHint(Poppler::Document::TextAntialiasing);
    }
    return document;
}

}  // namespace

PageRenderer::PageRenderer(const QString& path, const QString& password) : path_(path), password_(password)
{
    PopplerSupport::prepare();
    // A blank or all-space password becomes an empty byte array, and the same value is passed as
    // both the owner and the user password.
    const QByteArray secret = password.trimmed().isEmpty() ? QByteArray() : password.toUtf8();
    document_ = loaded(Poppler::Document::load(path, secret, secret));
}

// A renderer built from a document alone keeps path_ empty, so readablePage never tries the
// uncropped copy.
PageRenderer::PageRenderer(std::unique_ptr<Poppler::Document> document) : document_(loaded(std::move(document))) {}

PageRenderer::~PageRenderer() = default;

bool PageRenderer::isOpen() const
{
    return document_ && !document_->isLocked();
}

int PageRenderer::pageCount() const
{
    if (pageCount_ >= 0)
        return pageCount_;
    // Poppler takes the page tree's word for the count; a tree that loops or claims too
    // many holds fewer. The pages it holds come first: the last one is searched for.
    int reachable = 0, claimed = isOpen() ? document_->numPages() : 0;
    // When the last claimed page loads, every claimed page counts and no search is needed.
    if (claimed > 0 && document_->page(claimed - 1))
        reachable = claimed;
    // The search keeps page `reachable` loadable (or zero) and page `claimed` not loadable, and
    // halves the gap between them; with 10 claimed, page 10 missing, page 5 present, page 7
    // missing and page 6 present, the count comes out as 6.
    while (reachable + 1 < claimed) {
        const int middle = reachable + (claimed - reachable) / 2;
        (document_->page(middle - 1) ? reachable : claimed) = middle;
    }
    pageCount_ = reachable;
    return pageCount_;
}

PdfLibrary::PageText PageRenderer::text(int page) const
{
    using PageText = PdfLibrary::PageText;
    if (!document_)
        return {PageText::Unreadable, {}};
    if (document_->isLocked())
        return {PageText::NeedsPassword, {}};
    if (page < 1 || page > pageCount())
        return {PageText::NoSuchPage, {}};
    const std::unique_ptr<Poppler::Page> p = readablePage(page);
    if (!p)
        return {PageText::Unreadable, {}};
    // An empty rectangle would mean the crop box in unturned page space, which loses
    // the text of turned pages and of crop boxes away from the origin; the page's own
    // size is the whole page as laid out for reading.
    return {PageText::Ok, JoinLineEndHyphens(p->text(QRectF(QPointF(0, 0), p->pageSizeF())))};
}

std::unique_ptr<Poppler::Page> PageRenderer::readablePage(int page) const
{
    std::unique_ptr<Poppler::Page> p = document_->page(page - 1);
    // Only a page under an inch in width or height, in a document opened from a path, is replaced;
    // a page that fails to load is returned as null.
    if (!p || (p->pageSizeF().width() >= kInch && p->pageSizeF().height() >= kInch) || path_.isEmpty())
        return p;
    // The uncropped copy is attempted at most once per renderer; an exception leaves uncropped_
    // empty, and it is not tried again.
    if (!uncroppedTried_) {
        uncroppedTried_ = true;
        try {
            const std::string bytes =
                QpdfFile::uncropped(path_, password_.trimmed().isEmpty() ? std::string() : password_.toStdString());
            uncropped_ =
                Poppler::Document::loadFromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        } catch (const std::exception&) {
            uncropped_.reset();
        }
    }
    // The uncropped page is used only when both documents have the same number of pages, so that
    // page numbers match; otherwise the cropped page is returned.
    std::unique_ptr<Poppler::Page> whole =
        uncropped_ && uncropped_->numPages() == document_->numPages() ? uncropped_->page(page - 1) : nullptr;
    return whole ? std::move(whole) : std::move(p);
}

std::optional<QByteArray> PageRenderer::render(int page, int format, int dpi, int jpegQuality) const
{
    // The format number is range-checked here and then cast as it stands to
    // PageImageWriter::Format below.
    if (!isOpen() || page < 1 || page > pageCount() || dpi <= 0 || format < PdfLibrary::Bmp || format > PdfLibrary::Gif)
        return std::nullopt;
    // The EPS is written for this one page into an in-memory buffer; dpi and jpegQuality play no
    // part in it.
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
    const QImage drawn = image(page, dpi);
    if (drawn.isNull())
        return std::nullopt;
    return PageImageWriter::encode(drawn, static_cast<PageImageWriter::Format>(format), dpi, jpegQuality);
}

QSizeF PageRenderer::pageSize(int page) const
{
    const std::unique_ptr<Poppler::Page> p =
        isOpen() && page >= 1 && page <= pageCount() ? document_->page(page - 1) : nullptr;
    return p ? p->pageSizeF() : QSizeF();
}

QImage PageRenderer::image(int page, int dpi) const
{
    if (!isOpen() || page < 1 || page > pageCount() || dpi <= 0)
        return {};
    const std::unique_ptr<Poppler::Page> p = document_->page(page - 1);
    // Whole pixels up, as other renderers size a page: a part-covered pixel still shows.
    const auto pixels = [dpi](double points) { return static_cast<int>(std::ceil(points * dpi / kInch - 1e-6)); };
    return p ? p->renderToImage(dpi, dpi, 0, 0, pixels(p->pageSizeF().width()), pixels(p->pageSizeF().height()))
             : QImage();
}
