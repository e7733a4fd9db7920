#pragma once

#include "PdfLibrary.h"

#include <QString>

#include <memory>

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
    // Writes one page at `dpi` in a format of PdfLibrary::RenderFormat under exactly
    // that file name; false when it was not written.
    bool render(int page, int format, int dpi, int jpegQuality, const QString& fileName) const;

private:
    std::unique_ptr<Poppler::Document> document_;
};
