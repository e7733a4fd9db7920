#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>

namespace tesseract {
class TessBaseAPI;
}

// Reads the words of page images with Tesseract, in the languages it was made for
// ("eng", "eng+deu"). Each thread that reads holds its own.
class PageOcr {
public:
    explicit PageOcr(const QString& languages);
    ~PageOcr();
    PageOcr(const PageOcr&) = delete;
    PageOcr& operator=(const PageOcr&) = delete;

    const QString& languages() const { return languages_; }
    // Why pages cannot be read, when Tesseract did not start with these languages.
    const QString& problem() const { return problem_; }
    // The words of a page drawn at `dpi`, line by line; empty when it holds none.
    QString read(const QImage& page, int dpi);

    // The resolution a page of this size (in points) is drawn at for reading: 300 dpi,
    // less for a page so large that its picture would pass 40 million pixels (an A2
    // sheet at 300 dpi; Tesseract needs about ten bytes a pixel).
    static int dpiFor(const QSizeF& points);

private:
    QString languages_, problem_;
    std::unique_ptr<tesseract::TessBaseAPI> engine_;
};
