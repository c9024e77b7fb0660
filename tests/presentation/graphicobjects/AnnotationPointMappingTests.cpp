// Points of graphic annotations in image pixels and display units land where a real image view
// shows them: a phantom of 128 columns by 64 rows with one white pixel, shown at zoom 1 and 2,
// turned and flipped.
#include "presentation/annotations/CGraphicAnnotationObject.h"

#include "tests/presentation/graphicobjects/MarkerImageViewScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace graphicobjectstest {

using presentation::CGraphicAnnotationObject;
using Turn = ImageData::ImageProcessingType::OrientationOperation;

// The marker sits off centre on both axes, so a flip always moves it: in 128 columns by 64 rows,
// column 90 mirrors to 37 and row 40 to 23. A mapping that ignored the flip would miss the block.
constexpr int kMarkerColumn = 90;
constexpr int kMarkerRow = 40;

class AnnotationPointMapping : public MarkerImageViewScene {
protected:
    // Turns are applied in list order, so a case can combine them: two right turns make the half
    // turn.
    void ShowAt(CImageView& view, const std::vector<Turn>& turns, double zoom)
    {
        // The tests reuse one view for several cases, so without the reset each case would start
        // from the turns of the one before.
        view.Rotate(Turn::Reset, false);
        for (const Turn turn : turns)
            view.Rotate(turn, false);
        SetZoom(zoom);
    }

    // The client pixel a mapped point falls on (the view and the aliased drawing cut positions
    // down to whole pixels).
    static POINT PixelOf(const zolib::Point2& client)
    {
        // A plain cast would cut towards zero and move a point just outside the client area into
        // it: -0.5 would give 0, where floor gives -1.
        return POINT{static_cast<LONG>(std::floor(client.x)), static_cast<LONG>(std::floor(client.y))};
    }

    // The box is half-open, as a RECT is: a block two pixels wide with left 180 has right 182, and
    // pixel 182 is already outside.
    static void ExpectInside(const POINT& pixel, const ShownBlock& block)
    {
        EXPECT_TRUE(pixel.x >= block.box.left && pixel.x < block.box.right && pixel.y >= block.box.top &&
                    pixel.y < block.box.bottom)
            << "pixel (" << pixel.x << ", " << pixel.y << ") outside the marker's block (" << block.box.left << ", "
            << block.box.top << ") - (" << block.box.right << ", " << block.box.bottom << ")";
    }
};

TEST_F(AnnotationPointMapping, APixelPointFallsOnThePixelThatShowsItAtZoomOneAndTwo)
{
    CImageView* view = ShowMarker(kMarkerColumn, kMarkerRow);
    ASSERT_NE(view, nullptr);
    for (const double zoom : {1.0, 2.0}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        ShowAt(*view, {}, zoom);
        const ShownBlock block = FindMarker();
        // One image pixel covers zoom by zoom client pixels, 1 and then 4. Asserting this first
        // keeps a missing or partly shown marker from supplying the box compared below.
        ASSERT_EQ(block.count, int(zoom * zoom));
        // Whole coordinates name the pixel's top left corner, which lies on the block's inclusive
        // left and top edges.
        ExpectInside(PixelOf(CGraphicAnnotationObject::ToClientPoint(*view, zolib::Point2{kMarkerColumn, kMarkerRow},
                                                                     presentation::kUnitsPixel)),
                     block);
    }
}

TEST_F(AnnotationPointMapping, APixelCentreFallsInsideItsPixelWhateverTheTurnOrFlip)
{
    CImageView* view = ShowMarker(kMarkerColumn, kMarkerRow);
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* name;
        std::vector<Turn> turns;
    };
    // The quarter turns show 64 columns by 128 rows: exchanging the axes before dividing by the
    // extents would put the point far from the marker.
    const Case cases[] = {
        {"as stored", {}},
        {"a quarter turn right", {Turn::TurnRight}},
        {"a quarter turn left", {Turn::TurnLeft}},
        {"flipped left to right", {Turn::FlipLeftRight}},
        {"flipped top to bottom", {Turn::FlipTopBottom}},
        {"a half turn", {Turn::TurnRight, Turn::TurnRight}},
        {"turned right and flipped left to right", {Turn::TurnRight, Turn::FlipLeftRight}},
        {"turned right and flipped top to bottom", {Turn::TurnRight, Turn::FlipTopBottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowAt(*view, c.turns, 2.0);
        const ShownBlock block = FindMarker();
        ASSERT_EQ(block.count, 4);
        // The centre is used because a flip carries the corner onto the block's excluded edge.
        // Flipped left to right at zoom 2, column 90 shows at offsets 74 and 75: corner 90 lands
        // at (128 - 90) * 2 = 76, centre 90.5 at 75.
        ExpectInside(PixelOf(CGraphicAnnotationObject::ToClientPoint(
                         *view, zolib::Point2{kMarkerColumn + 0.5, kMarkerRow + 0.5}, presentation::kUnitsPixel)),
                     block);
    }
}

TEST_F(AnnotationPointMapping, DisplayUnitsSpanTheShownImageAndOtherUnitsAreClientPixels)
{
    CImageView* view = ShowMarker(kMarkerColumn, kMarkerRow);
    ASSERT_NE(view, nullptr);
    ShowAt(*view, {}, 2.0);
    const RECT place = BitmapRectOf(*graph);
    ASSERT_EQ(place.right - place.left, 2 * kColumns);
    ASSERT_EQ(place.bottom - place.top, 2 * kRows);
    const POINT topLeft =
        PixelOf(CGraphicAnnotationObject::ToClientPoint(*view, zolib::Point2{0, 0}, presentation::kUnitsDisplay));
    // Display point 1\1 is the far edge of the image, not its last pixel, so it equals the
    // exclusive right and bottom, 256 and 128 pixels from the top left.
    const POINT bottomRight =
        PixelOf(CGraphicAnnotationObject::ToClientPoint(*view, zolib::Point2{1, 1}, presentation::kUnitsDisplay));
    EXPECT_EQ(topLeft.x, place.left);
    EXPECT_EQ(topLeft.y, place.top);
    EXPECT_EQ(bottomRight.x, place.right);
    EXPECT_EQ(bottomRight.y, place.bottom);
    // The marker's pixel as a display point.
    const zolib::Point2 marker{(kMarkerColumn + 0.5) / kColumns, (kMarkerRow + 0.5) / kRows};
    // At zoom 2 the column gives 90.5 / 128 * 256 = 181, within the block's offsets 180 and 181.
    ExpectInside(PixelOf(CGraphicAnnotationObject::ToClientPoint(*view, marker, presentation::kUnitsDisplay)),
                 FindMarker());
    // The fraction and the negative row show that these units pass through without rounding or
    // clamping to the image.
    for (const int units : {presentation::kUnitsMatrix, presentation::kUnitsOther}) {
        const zolib::Point2 kept = CGraphicAnnotationObject::ToClientPoint(*view, zolib::Point2{12.5, -3}, units);
        EXPECT_EQ(kept, (zolib::Point2{12.5, -3})) << units;
    }
}

}
