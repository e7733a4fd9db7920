/*
 * Computes the preview window's geometry from a page size, measures a PDF's first page through a
 * reader task, and turns a grip drag into a new window size. None of these functions keeps state:
 * callers pass the current figures in each time.
 */
#include "PreviewRules.h"

#include "pdf/PdfReadWorker.h"

#include <algorithm>

namespace PreviewRules {

Layout layoutFor(const QSizeF& pageInches, double pixelsPerInch, int zoomRate)
{
    const int zoom = std::max(0, zoomRate);
    // Each side is cut to whole pixels before the zoom and then divided by 100 in integer
    // arithmetic. For example, 8.5 inches at 96 pixels per inch gives 816, and at zoom 50 gives
    // 408.
    const auto scaled = [&](double inches) { return static_cast<int>(pixelsPerInch * inches) * zoom / 100; };
    const int w = scaled(pageInches.width()) + 38;
    const int h = scaled(pageInches.height()) + 12;
    return {QSize(w + 20, h + 51), QRect(7, 38, w + 7, h + 7), QRect(10, 41, w, h)};
}

std::optional<Measure> measure(const QString& path, const QString& password, const std::function<void()>& waiting)
{
    const PdfReadWorker::Outcome measured = RunReaderTaskAside(ReaderTask::measure(path, password), 0, waiting);
    // Any non-empty problem from the worker discards the answer.
    return measured.problem.isEmpty() ? ReaderTask::pageMeasureOf(measured.answer) : std::nullopt;
}

QSize sizeAfterDrag(Grip grip, const QPoint& mouse, const QSize& current)
{
    // The comparisons are strict, so a mouse at exactly y 250 keeps the current height.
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
