// A density area drawn with Ctrl or Shift held, combined with an existing area as the manager
// combines them: the new area's region is offered to the existing one, and a copy of that one is
// enlarged by it or has it cut out.
#include "tests/measurements/densityarea/DensityAreaScene.h"

#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementReleaseCodes.h"
#include "settings/CachedGetters.h"

#include <array>

namespace density_area_combining_tests {

using namespace densityareatest;

using measurements::kReleaseEndEditing;
using measurements::kReleaseSubtract;
using measurements::kReleaseUnite;

// A rectangular path with its corners inside the corner pixels (left, top) and (right, bottom).
std::vector<zolib::Point2> RectanglePath(int left, int top, int right, int bottom)
{
    return {{left + 0.3, top + 0.3}, {right + 0.7, top + 0.3}, {right + 0.7, bottom + 0.7}, {left + 0.3, bottom + 0.7}};
}

PixelSet Minus(PixelSet pixels, const PixelSet& cut)
{
    for (const Pixel& pixel : cut)
        pixels.erase(pixel);
    return pixels;
}

PixelSet Plus(PixelSet pixels, const PixelSet& more)
{
    pixels.insert(more.begin(), more.end());
    return pixels;
}

class DensityAreaCombining : public DensityAreaScene {
protected:
    // The new area drawn along the path with the key held: the release's answer in `release`.
    AreaPtr DrawWithKey(const std::vector<zolib::Point2>& path, UINT key, std::int32_t& release)
    {
        AreaPtr area(new CMeasurementDensityArea(nullptr));
        std::vector<POINT> clients;
        for (const zolib::Point2& point : path)
            clients.push_back(ClientOfPixel(point.x, point.y));
        const std::int32_t flags = BeginDrawing(*area, clients);
        const HeldKey held(view->GetSafeHwnd(), key);
        area->GetHitFlags(release, view, flags);
        return area;
    }

    // The manager's combination: the drawn area's region offered to the existing area, and when it
    // is taken, the change made to a copy of the existing area, which the edit then keeps. Null
    // when the existing area does not take it.
    AreaPtr Combine(CMeasurementDensityArea& existing, CMeasurementDensityArea& drawn, bool unite)
    {
        zolib::FreemanCode code;
        EXPECT_TRUE(drawn.GetRegionChainCode(view, code, 0));
        if (!existing.CanCombineWith(view, code, 0))
            return nullptr;
        utility::intrusive_ptr<CMeasurement> copy;
        existing.Clone(copy);
        AreaPtr edited(dynamic_cast<CMeasurementDensityArea*>(copy.get()));
        if (!edited)
            return nullptr;
        // Reported false also after a change: the edit keeps the changed copy until it ends.
        EXPECT_FALSE(unite ? edited->UniteWith(code, view, 0) : edited->SubtractRegion(code, view, 0));
        return edited;
    }
};

struct CombineCase {
    const char* name;
    // The existing area's path and region, the new area's rectangle as (left, top, right, bottom)
    // pixels.
    std::vector<zolib::Point2> existing;
    PixelSet existingRegion;
    std::array<int, 4> drawn;
    UINT key;
    PixelSet region;
};

PixelSet SquareOf(const std::array<int, 4>& r)
{
    return Square(r[0], r[1], r[2], r[3]);
}

TEST_F(DensityAreaCombining, CtrlAddsTheNewRegionToTheExistingAreaAndShiftCutsItOut)
{
    const std::vector<zolib::Point2> square = RectanglePath(8, 8, 16, 16);
    const PixelSet inSquare = Square(8, 8, 16, 16);
    // An arch open at the bottom, over columns 4 to 20 and rows 4 to 20.
    const std::vector<zolib::Point2> arch{{4.3, 4.3},  {20.7, 4.3}, {20.7, 20.7}, {16.3, 20.7},
                                          {16.3, 8.7}, {8.7, 8.7},  {8.7, 20.7},  {4.3, 20.7}};
    const PixelSet inArch = Plus(Plus(Square(4, 4, 20, 8), Square(4, 4, 8, 20)), Square(16, 4, 20, 20));
    const CombineCase cases[] = {
        {"Ctrl, overlapping", square, inSquare, {14, 12, 22, 20}, VK_CONTROL, Plus(inSquare, Square(14, 12, 22, 20))},
        {"Ctrl, touching at the side",
         square,
         inSquare,
         {17, 10, 20, 14},
         VK_CONTROL,
         Plus(inSquare, Square(17, 10, 20, 14))},
        // The hole the new region closes is no part of the outer boundary: it is filled.
        {"Ctrl, closing the arch into a ring", arch, inArch, {4, 18, 20, 22}, VK_CONTROL, Square(4, 4, 20, 22)},
        {"Shift, overlapping", square, inSquare, {14, 12, 22, 20}, VK_SHIFT, Minus(inSquare, Square(14, 12, 16, 16))},
        {"Shift, a notch from above",
         square,
         inSquare,
         {11, 2, 13, 11},
         VK_SHIFT,
         Minus(inSquare, Square(11, 8, 13, 11))},
        // Of the two pieces, the one whose boundary the raster meets first: the upper, then the left.
        {"Shift, through the middle across", square, inSquare, {2, 11, 24, 13}, VK_SHIFT, Square(8, 8, 16, 10)},
        {"Shift, through the middle downwards", square, inSquare, {11, 2, 13, 24}, VK_SHIFT, Square(8, 8, 10, 16)},
        {"Shift, through both legs of the arch",
         arch,
         inArch,
         {2, 12, 24, 14},
         VK_SHIFT,
         Minus(inArch, Square(2, 12, 24, 24))},
        {"Shift, apart", square, inSquare, {20, 20, 24, 24}, VK_SHIFT, inSquare},
        {"Shift, over all of it", square, inSquare, {6, 6, 18, 18}, VK_SHIFT, inSquare},
    };
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaPtr old = DrawAreaAtPixels(c.existing);
        ASSERT_EQ(RegionPixels(*old), c.existingRegion);
        std::int32_t release = -1;
        const AreaPtr drawn =
            DrawWithKey(RectanglePath(c.drawn[0], c.drawn[1], c.drawn[2], c.drawn[3]), c.key, release);
        const bool unite = c.key == VK_CONTROL;
        EXPECT_EQ(release, kReleaseEndEditing | (unite ? kReleaseUnite : kReleaseSubtract));
        const AreaPtr edited = Combine(*old, *drawn, unite);
        ASSERT_TRUE(edited);
        EXPECT_EQ(RegionPixels(*edited), c.region);
        // The copy is changed, the area it was made of and the new one are not.
        EXPECT_EQ(RegionPixels(*old), c.existingRegion);
        EXPECT_EQ(RegionPixels(*drawn), SquareOf(c.drawn));
        // The changed outline is the traced one the next move starts from.
        EXPECT_EQ(edited->GetDragPolygon().GetSize(), edited->GetPointCount());
    }
}

TEST_F(DensityAreaCombining, CtrlApartFromTheOnlyOtherAreaKeepsTheRegionMetFirstInRasterOrder)
{
    struct Case {
        const char* name;
        std::array<int, 4> existing;
        std::array<int, 4> drawn;
    };
    const Case cases[] = {
        {"the new one above", {14, 16, 24, 24}, {4, 4, 10, 10}},
        {"the new one below", {4, 4, 10, 10}, {14, 16, 24, 24}},
        {"side by side on one row, the new one right", {2, 10, 6, 14}, {20, 10, 26, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaPtr old = DrawAreaAtPixels(RectanglePath(c.existing[0], c.existing[1], c.existing[2], c.existing[3]));
        std::int32_t release = -1;
        const AreaPtr drawn =
            DrawWithKey(RectanglePath(c.drawn[0], c.drawn[1], c.drawn[2], c.drawn[3]), VK_CONTROL, release);
        EXPECT_EQ(release, kReleaseEndEditing | kReleaseUnite);
        const AreaPtr edited = Combine(*old, *drawn, true);
        ASSERT_TRUE(edited) << "regions apart still combine";
        const bool drawnFirst =
            c.drawn[1] < c.existing[1] || (c.drawn[1] == c.existing[1] && c.drawn[0] < c.existing[0]);
        EXPECT_EQ(RegionPixels(*edited), drawnFirst ? SquareOf(c.drawn) : SquareOf(c.existing));
    }
}

TEST_F(DensityAreaCombining, NoRegionToCombineWithLeavesTheExistingAreaAlone)
{
    const AreaPtr old = DrawAreaAtPixels(RectanglePath(8, 8, 16, 16));
    // A region with no outline worth tracing (one pixel) is not taken.
    zolib::FreemanCode pixel;
    pixel.SetStart(3, 3);
    EXPECT_TRUE(old->CanCombineWith(view, pixel, 0)) << "the existing region alone still traces";
    EXPECT_FALSE(old->UniteWith(pixel, view, 0));
    EXPECT_EQ(RegionPixels(*old), Square(8, 8, 16, 16));
    // An area whose own region cannot be made takes nothing.
    AreaPtr empty(new CMeasurementDensityArea(nullptr));
    zolib::FreemanCode code;
    ASSERT_TRUE(old->GetRegionChainCode(view, code, 0));
    EXPECT_FALSE(empty->CanCombineWith(view, code, 0));
    EXPECT_FALSE(empty->UniteWith(code, view, 0));
    EXPECT_FALSE(empty->SubtractRegion(code, view, 0));
    EXPECT_EQ(empty->GetPointCount(), 0);
}

// The value label hangs from point 0, which a union or a cut may move to another pixel: the label
// stays where the user saw it.
TEST_F(DensityAreaCombining, TheValueLabelStaysInPlaceWhenTheChangedOutlineStartsElsewhere)
{
    Settings::SetIsMeasurementFixedFontEnabled(false);
    struct Case {
        const char* name;
        std::array<int, 4> drawn;
        UINT key;
        bool pointMoves;
    };
    const Case cases[] = {
        {"a union reaching further up and left", {4, 4, 12, 12}, VK_CONTROL, true},
        {"a cut of the top-left corner", {6, 6, 11, 11}, VK_SHIFT, true},
        {"a union below", {10, 14, 20, 22}, VK_CONTROL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaPtr old = DrawAreaAtPixels(RectanglePath(8, 8, 16, 16));
        CMeasurementPointGroup* group = old->GetGroup(0);
        ASSERT_NE(group, nullptr);
        group->SetExtraLabelText(L"values", 0);
        CMeasurementText* label = group->FindExtraLabel(0);
        ASSERT_NE(label, nullptr);
        LabelImageKey key;
        key.image = phantom;
        key.frame = LabelView::GetShownFrame(view);
        LabelPosition& position = label->GetImagePositions()[key];
        position.hasOffset = true;
        position.offset = zolib::Point2{0.25, -0.125};
        zolib::Point2 before;
        ASSERT_TRUE(label->GetStoredTopLeft(view, *old, 0, 0, before));

        std::int32_t release = -1;
        const AreaPtr drawn =
            DrawWithKey(RectanglePath(c.drawn[0], c.drawn[1], c.drawn[2], c.drawn[3]), c.key, release);
        const AreaPtr edited = Combine(*old, *drawn, c.key == VK_CONTROL);
        ASSERT_TRUE(edited);
        const zolib::Point2 firstBefore = PixelVertices(*old).front();
        const zolib::Point2 firstAfter = PixelVertices(*edited).front();
        EXPECT_EQ(firstBefore != firstAfter, c.pointMoves) << "point 0 of the outline";
        CMeasurementText* kept = edited->GetGroup(0)->FindExtraLabel(0);
        ASSERT_NE(kept, nullptr);
        zolib::Point2 after;
        ASSERT_TRUE(kept->GetStoredTopLeft(view, *edited, 0, 0, after));
        EXPECT_NEAR(after.x, before.x, 1e-12);
        EXPECT_NEAR(after.y, before.y, 1e-12);
    }
}

}
