/*
 * Reads page text and draws pages to image files through PageRenderer. Text extraction opens the
 * named file for one page. Rendering takes the library's current drawable source, prepares poppler
 * once, and writes each page of a clamped range to a file named from a pattern.
 */
#include "PdfLibrary.h"

#include "PageRenderer.h"
#include "PopplerSupport.h"

// What the library reads with poppler, apart from the rest so that a program reading no
// page content links none of it.

PdfLibrary::PageText PdfLibrary::ExtractFilePageText(const QString& fileName, const QString& password, int page)
{
    return PageRenderer(fileName, password).text(page);
}

bool PdfLibrary::RenderDocumentToFile(int dpi, int startPage, int endPage, int options, const QString& fileName)
{
    if (dpi <= 0 || options < Bmp || options > Gif)
        return false;
    const std::optional<Drawable> source = drawable();
    if (!source)
        return false;
    PopplerSupport::prepare();
    const PageRenderer renderer(source->path.isEmpty()
                                    ? Poppler::Document::loadFromData(source->bytes)
                                    : Poppler::Document::load(source->path, source->secret, source->secret));
    if (!renderer.isOpen())
        return false;
    // The range is clamped to real pages: startPage 0 and endPage 10 on a 3-page file give pages 1
    // to 3. An empty range returns false without writing anything.
    const int first = std::max(1, startPage), last = std::min(endPage, renderer.pageCount());
    bool allWritten = first <= last;
    for (int number = first; number <= last; ++number) {
        const QString target = QString(fileName).replace(QStringLiteral("%p"), QString::number(number));
        const std::optional<QByteArray> image = renderer.render(number, options, dpi, jpegQuality_);
        allWritten = image && WriteWholeFile(target, *image) && allWritten;
    }
    return allWritten;
}
