#include "PreviewRules.h"

#include "pdf/PdfLibrary.h"

#include <algorithm>

namespace PreviewRules {

Layout layoutFor(const QSizeF& pageInches, double pixelsPerInch, int zoomRate)
{
    const int zoom = std::max(0, zoomRate);
    const auto scaled = [&](double inches) { return static_cast<int>(pixelsPerInch * inches) * zoom / 100; };
    const int w = scaled(pageInches.width()) + 38;
    const int h = scaled(pageInches.height()) + 12;
    return {QSize(w + 20, h + 51), QRect(7, 38, w + 7, h + 7), QRect(10, 41, w, h)};
}

std::optional<Measure> measure(PdfLibrary& library, const QString& path, const QString& password)
{
    const PdfLibrary::LoadResult loaded = library.Load(path);
    const int document = loaded.document;
    if (!document)
        return std::nullopt;
    if (loaded.status == PdfLibrary::LoadResult::NeedsPassword
        && (password.isEmpty() || library.SetPassword(password) == PdfLibrary::PasswordMatch::None)) {
        library.RemoveDocument(document);
        return Measure{{}, 0, true};
    }
    (void)library.SelectPage(1);  // a file without pages measures as an empty page
    library.SetMeasurementUnits(2);
    library.SetOrigin(1);
    Measure result{QSizeF(library.PageWidth(), library.PageHeight()), library.PageCount()};
    library.RemoveDocument(document);
    return result;
}

QSize sizeAfterDrag(Grip grip, const QPoint& mouse, const QSize& current)
{
    const bool tallEnough = mouse.y() > 250;
    const bool wideEnough = mouse.x() > 200;
    switch (grip) {
    case Grip::Bottom: return tallEnough ? QSize(current.width(), mouse.y()) : current;
    case Grip::Right: return wideEnough ? QSize(mouse.x(), current.height()) : current;
    case Grip::Corner: return tallEnough && wideEnough ? QSize(mouse.x(), mouse.y()) : current;
    }
    return current;
}

}  // namespace PreviewRules
