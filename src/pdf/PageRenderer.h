#pragma once

#include "PdfLibrary.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

namespace Poppler {
class Document;
class Page;
}  // namespace Poppler

// One opened document for reading page text and writing page images, page by page.
// Each thread that renders holds its own.
class PageRenderer {
public:
    // Opens the file with its password (blank for none).
    PageRenderer(const QString& path, const QString& password);
    explicit PageRenderer(std::unique_ptr<Poppler::Document> document);
    ~PageRenderer();
    PageRenderer(const PageRenderer&) = delete;
    PageRenderer& operator=(const PageRenderer&) = delete;

    // Whether pages can be read: the file opened, with its password when it needs one.
    bool isOpen() const;
    // The pages poppler can reach, fewer than the page tree claims when it holds fewer.
    int pageCount() const;
    PdfLibrary::PageText text(int page) const;
    // One page at `dpi` encoded in a format of PdfLibrary::RenderFormat; nothing when it
    // cannot be rendered.
    std::optional<QByteArray> render(int page, int format, int dpi, int jpegQuality) const;
    // One page drawn at `dpi`; a null image when it cannot be drawn.
    QImage image(int page, int dpi) const;
    // A page's size in points; empty when there is no such page.
    QSizeF pageSize(int page) const;

private:
    // The page as poppler lays it out for reading: the uncropped document's when the
    // crop box leaves less than an inch either way (a box around a logo, or none at all).
    std::unique_ptr<Poppler::Page> readablePage(int page) const;

    std::unique_ptr<Poppler::Document> document_;
    QString path_, password_;
    mutable std::unique_ptr<Poppler::Document> uncropped_;  // made when first needed
    mutable bool uncroppedTried_ = false;
    mutable int pageCount_ = -1;  // counted when first asked
};
