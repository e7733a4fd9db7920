#pragma once

#include <QPoint>
#include <QRect>
#include <QSizeF>

#include "pdf/ReaderTask.h"

#include <functional>
#include <optional>


// The rules of the floating preview window, apart from its widgets.
namespace PreviewRules {

// Where the window, its panel and the viewer go for a page.
struct Layout {
    QSize window;
    QRect panel;
    QRect viewer;
};

// The page W x H in pixels at `pixelsPerInch` (whole pixels), scaled by `zoomRate`
// percent in whole numbers, plus 38 x 12: the viewer's size. The window is W + 20 by
// H + 51, the panel W + 7 by H + 7 at (7, 38), the viewer at (10, 41). A zoom below 0
// counts as 0, which gives the smallest preview.
Layout layoutFor(const QSizeF& pageInches, double pixelsPerInch, int zoomRate);

// The first page's size in inches and the page count, measured in a reader process
// (opened with `password` when it needs one); `needsPassword` when it does not open
// without the right one; nullopt when the file does not load at all or the reader gave up
// on it. `waiting` runs every few milliseconds meanwhile, on the calling thread.
using Measure = ReaderTask::PageMeasure;
std::optional<Measure> measure(const QString& path, const QString& password = {},
                               const std::function<void()>& waiting = {});

// The page the preview shows and how many there are.
struct Pages {
    int page = 1;
    int count = 1;

    void first() { page = 1; }
    void previous() { page -= page >= 2 ? 1 : 0; }
    void next() { page += page < count ? 1 : 0; }
    void last() { page = count; }
};

// The three grips that resize the window.
enum class Grip { Bottom, Right, Corner };

// The window's size after a grip is dragged to `mouse` (window coordinates): the height
// follows only above 250 pixels, the width only above 200; the corner moves both, only
// when both hold.
QSize sizeAfterDrag(Grip grip, const QPoint& mouse, const QSize& current);

}  // namespace PreviewRules
