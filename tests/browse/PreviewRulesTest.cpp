/*
 * Tests pure layout and navigation rules for the preview window: layoutFor turns page inches, dots
 * per inch and a zoom percentage into window, panel and viewer rectangles; Pages clamps a page
 * number into the document; sizeAfterDrag applies a grip drag only past a minimum; and measure
 * reads the first page size and the page count from a file.
 */
#include "browse/PreviewRules.h"
#include "support/PdfFactory.h"
#include "support/TempHome.h"

#include <QPageSize>

namespace {

TEST(PreviewRulesTest, TheLayoutFollowsThePageSizeThePixelsAndTheZoom)
{
    struct Case {
        const char* name;
        QSizeF inches;
        int zoom;
        QSize window, panel, viewer;
    };
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    // Letter traced: 96 x 8.5 = 816, at 25% that is 204, plus 38 gives a width of 242; 96 x 11 =
    // 1056, at 25% that is 264, plus 12 gives 276. The panel is 7 larger than the viewer each way,
    // and the window adds 13 to the panel's width and 44 to its height.
    const Case cases[] = {
        {"letter, zoom 25", {8.5, 11}, 25, {262, 327}, {249, 283}, {242, 276}},
        // 96 x 8.27 = 793 -> 198 + 38 = 236; 96 x 11.69 = 1122 -> 280 + 12 = 292
        {"A4, zoom 25", a4, 25, {256, 343}, {243, 299}, {236, 292}},
        {"zoom 0", {8.5, 11}, 0, {58, 63}, {45, 19}, {38, 12}},
        {"a zoom below 0 counts as 0", {8.5, 11}, -40, {58, 63}, {45, 19}, {38, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PreviewRules::Layout layout = PreviewRules::layoutFor(c.inches, 96, c.zoom);
        EXPECT_EQ(layout.window, c.window);
        EXPECT_EQ(layout.panel, QRect(QPoint(7, 38), c.panel));
        EXPECT_EQ(layout.viewer, QRect(QPoint(10, 41), c.viewer));
    }
}

TEST(PreviewRulesTest, PagesStayWithinTheDocument)
{
    PreviewRules::Pages pages{1, 3};
    pages.previous();
    EXPECT_EQ(pages.page, 1) << "Page Up on page 1";
    pages.last();
    EXPECT_EQ(pages.page, 3);
    pages.next();
    EXPECT_EQ(pages.page, 3) << "Page Down on the last page";
    pages.previous();
    EXPECT_EQ(pages.page, 2);
    pages.first();
    EXPECT_EQ(pages.page, 1);
}

TEST(PreviewRulesTest, GripsResizeOnlyBeyondTheirLimits)
{
    const QSize size(262, 327);
    using PreviewRules::Grip;
    EXPECT_EQ(PreviewRules::sizeAfterDrag(Grip::Bottom, {100, 250}, size), size);
    EXPECT_EQ(PreviewRules::sizeAfterDrag(Grip::Bottom, {100, 251}, size), QSize(262, 251));
    EXPECT_EQ(PreviewRules::sizeAfterDrag(Grip::Right, {200, 400}, size), size);
    EXPECT_EQ(PreviewRules::sizeAfterDrag(Grip::Right, {201, 400}, size), QSize(201, 327));
    // Height changes only above 250 and width only above 200; the corner grip changes nothing
    // unless both are past their limits.
    EXPECT_EQ(PreviewRules::sizeAfterDrag(Grip::Corner, {300, 250}, size), size) << "the corner needs both";
    EXPECT_EQ(PreviewRules::sizeAfterDrag(Grip::Corner, {300, 400}, size), QSize(300, 400));
}

class PreviewMeasureTest : public TempHome {};

TEST_F(PreviewMeasureTest, TheFirstPageIsMeasuredInInches)
{
    const auto letter = PreviewRules::measure(PdfFactory::onePageClaiming(file("letter.pdf"), 1));
    ASSERT_TRUE(letter.has_value());
    EXPECT_DOUBLE_EQ(letter->firstPageInches.width(), 8.5);
    EXPECT_DOUBLE_EQ(letter->firstPageInches.height(), 11.0);
    EXPECT_EQ(letter->pageCount, 1);
    EXPECT_FALSE(PreviewRules::measure(PdfFactory::garbage(file("noise.pdf"), 900)).has_value());
}

}  // namespace
