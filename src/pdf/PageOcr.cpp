#include "PageOcr.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <algorithm>
#include <cmath>
#include <memory>

PageOcr::PageOcr(const QString& languages) : languages_(languages), engine_(std::make_unique<tesseract::TessBaseAPI>())
{
    // The image library's own complaints (a picture too large) reach the person as the
    // file's reason, not as lines on stderr.
    setMsgSeverity(L_SEVERITY_NONE);
    if (engine_->Init(nullptr, languages.toUtf8().constData(), tesseract::OEM_LSTM_ONLY) != 0) {
        problem_ = QStringLiteral("OCR could not start with the languages %1 (is their language data installed?)")
                       .arg(languages);
        engine_.reset();
        return;
    }
    // Pages, not single lines: let Tesseract find the columns and blocks itself.
    engine_->SetPageSegMode(tesseract::PSM_AUTO);
    // Light text on dark is rare in scans: trying every doubtful line inverted as well
    // costs time and seldom finds a word.
    engine_->SetVariable("tessedit_do_invert", "0");
    // Keeps Tesseract from printing its notes (no resolution, empty page) on stderr.
    engine_->SetVariable("debug_file", "/dev/null");
}

PageOcr::~PageOcr()
{
    if (engine_)
        engine_->End();
}

int PageOcr::dpiFor(const QSizeF& points)
{
    constexpr double kDpi = 300, kMostPixels = 40e6;
    const double squareInches = points.width() / 72 * points.height() / 72;
    if (squareInches <= 0)
        return static_cast<int>(kDpi);
    return static_cast<int>(std::max(1.0, std::min(kDpi, std::sqrt(kMostPixels / squareInches))));
}

QString PageOcr::read(const QImage& page, int dpi)
{
    if (!engine_ || page.isNull())
        return {};
    const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
    engine_->SetImage(gray.constBits(), gray.width(), gray.height(), 1, static_cast<int>(gray.bytesPerLine()));
    engine_->SetSourceResolution(dpi);
    const std::unique_ptr<char[]> text(engine_->GetUTF8Text());
    engine_->Clear();
    return text ? QString::fromUtf8(text.get()) : QString();
}
