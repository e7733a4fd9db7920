#pragma once

#include "PdfLibrary.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace Poppler {
class Document;
}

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
    int pageCount() const;
    PdfLibrary::PageText text(int page) const;
    // One page at `dpi` encoded in a format of PdfLibrary::RenderFormat; nothing when it
    // cannot be rendered.
    std::optional<QByteArray> render(int page, int format, int dpi, int jpegQuality) const;

private:
    std::unique_ptr<Poppler::Document> document_;
};
