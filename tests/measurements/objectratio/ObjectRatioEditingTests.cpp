// Making and editing the object ratio on the mapped view (200 client pixels across CT_small): the
// four clicks that place A's corners, then B's; the handle codes of both regions, A's before B's;
// a corner dragged on a view in each orientation; the cursors of every handle, a region drawn
// from its bottom-left corner included, each from the English pack; a drag leaving the view and
// coming back, and one on a view not showing the image; both regions going along while scrolled;
// and its stored names.
#include "measurements/objects/BoxMeasurementTypes.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/measurements/objectratio/ObjectRatioScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace objectratio_editing_tests {

using objectratiotest::KindName;
using objectratiotest::kKinds;
using objectratiotest::MakeByClicks;

// A from (196, 216) to (276, 296), B from (300, 200) to (360, 240).
constexpr std::array<POINT, 4> kCorners{POINT{196, 216}, POINT{276, 296}, POINT{300, 200}, POINT{360, 240}};

// LoadCursorW hands out shared cursors: loading the same id from the same module again returns the
// same handle. That is why the tests can compare cursors by handle, and why none of them is
// destroyed here.
HCURSOR PackCursor(UINT id)
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<WORD>(id)));
}

class ObjectRatioEditing : public ellipsetest::EllipseScene {
protected:
    // Presses at `from` as the manager's edit does (the hit test, then the grab) and drags to `to`.
    void DragHandle(CMeasurementObjectRatio& ratio, POINT from, POINT to)
    {
        std::int32_t hitFlags = 0;
        bool changed = false;
        // A failed ASSERT returns from this helper only; the calling test runs on. The order
        // matters: the hit test fills hitFlags and the grab takes them over, so a drag without
        // both steps before it would have no handle to move.
        ASSERT_TRUE(ratio.HitTest(from, view, changed, hitFlags));
        ASSERT_EQ(hitFlags, measurements::kHitHandle);
        ratio.HitTestChanged(from, view, hitFlags);
        ASSERT_TRUE(ratio.Drag(to, view, hitFlags));
    }
};

TEST_F(ObjectRatioEditing, FourClicksPlaceAsCornersThenBsAndTheLastEndsTheCreation)
{
    for (const std::int32_t type : kKinds) {
        SCOPED_TRACE(KindName(type));
        objectratiotest::RatioPtr ratio(new CMeasurementObjectRatio(nullptr, type));
        measurementtest::CreationDriver driver(*ratio, view);
        // The first click returns flags that contain kHitCreating, which is why it is tested as a
        // bit, while the three later clicks return exactly 1.
        EXPECT_NE(driver.Press(kCorners[0]) & measurements::kHitCreating, 0);
        EXPECT_EQ(driver.Press(kCorners[1]), 1);
        EXPECT_EQ(ratio->GetGroupCount(), 1);
        EXPECT_EQ(driver.Press(kCorners[2]), 1);
        // The third click is the one that opens the second group. After it B has a single corner,
        // so the creation must still be running until the fourth.
        EXPECT_EQ(ratio->GetGroupCount(), 2);
        EXPECT_TRUE(driver.IsCreating());
        EXPECT_EQ(driver.Press(kCorners[3]), 1);
        EXPECT_FALSE(driver.IsCreating());
        ASSERT_TRUE(ratio->HasBothRegions());
        for (std::int32_t index = 0; index < 4; ++index) {
            POINT placed{};
            ASSERT_TRUE(ratio->GetScreenPointByIndex(index, view, placed, 0));
            // One pixel of tolerance leaves room for rounding, since a clicked point is converted
            // for storage and then converted back to client pixels.
            EXPECT_NEAR(placed.x, kCorners[static_cast<std::size_t>(index)].x, 1) << index;
            EXPECT_NEAR(placed.y, kCorners[static_cast<std::size_t>(index)].y, 1) << index;
        }
        // A fifth point would leave B without a box.
        std::int32_t flags = measurements::kHitCreating;
        // The call goes straight to the ratio, not through the driver, because the driver has
        // already ended the creation. A refused point returns -1 and also clears the creating flag
        // passed in.
        EXPECT_EQ(ratio->AddPointOnClick(POINT{100, 100}, view, flags), -1);
        EXPECT_EQ(flags, measurements::kHitNothing);
        EXPECT_TRUE(ratio->HasBothRegions());
    }
}

TEST_F(ObjectRatioEditing, HandlesOfAThenOfBWithinFivePixels)
{
    // Edge points in the table are midpoints: A runs from y 216 to 296, so its left edge is
    // pressed at (196, 256). B repeats A's codes nine higher, so a left edge is 0 or 9 and a top
    // right 5 or 14. A corner also lies on two edges, yet the corner's code is expected, so
    // corners win over edges and edges over the inside.
    const auto ratio = MakeByClicks(frames::RECTANGLE_RATIO, view, kCorners);
    const struct {
        const char* name;
        POINT point;
        std::int32_t code;
    } rows[] = {
        {"A left edge", {196, 256}, 0},
        {"A top edge", {236, 216}, 1},
        {"A right edge", {276, 256}, 2},
        {"A bottom edge", {236, 296}, 3},
        {"A top left", {196, 216}, 4},
        {"A top right", {276, 216}, 5},
        {"A bottom right", {276, 296}, 6},
        {"A bottom left", {196, 296}, 7},
        {"inside A", {236, 256}, 8},
        {"B left edge", {300, 220}, 9},
        {"B top edge", {330, 200}, 10},
        {"B right edge", {360, 220}, 11},
        {"B bottom edge", {330, 240}, 12},
        {"B top left", {300, 200}, 13},
        {"B top right", {360, 200}, 14},
        {"B bottom right", {360, 240}, 15},
        {"B bottom left", {300, 240}, 16},
        {"inside B", {330, 220}, 17},
        {"4 pixels off A's left edge", {192, 256}, 0},
        {"4 pixels off B's top right", {363, 197}, 14},
        {"6 pixels off A's left edge", {190, 256}, -1},
        {"outside both", {100, 100}, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ratio->HitTestPoint(row.point, view, 0), row.code);
    }
}

TEST_F(ObjectRatioEditing, WhereBsCornerLiesOnAsEdgeAsEdgeIsHit)
{
    for (const std::int32_t type : kKinds) {
        SCOPED_TRACE(KindName(type));
        // B's first corner on A's right edge.
        const auto ratio =
            MakeByClicks(type, view, {POINT{196, 216}, POINT{276, 296}, POINT{276, 250}, POINT{330, 320}});
        // Both regions have a handle at this point: x 276 is A's right edge, with y 250 between
        // 216 and 296, and it is also B's first corner. The code expected has no B offset, so A is
        // asked first and its edge wins even over a corner of B.
        EXPECT_EQ(ratio->HitTestPoint(POINT{276, 250}, view, 0), measurements::kBoxEdgeBX);
        // Clear of A, the same corner is B's.
        EXPECT_EQ(ratio->HitTestPoint(POINT{330, 320}, view, 0),
                  measurements::kBoxCornerB + CMeasurementObjectRatio::kRegionBHitOffset);
    }
}

TEST_F(ObjectRatioEditing, TheTopRightCornerDraggedMovesUnderTheMouseInEveryOrientation)
{
    for (int code = 0; code < 8; ++code) {
        lineView->SetOrientationCode(code);
        for (const std::int32_t region : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "orientation " << code << ", region " << (region == 0 ? "A" : "B"));
            // A new ratio is made for each orientation and region, after the orientation is set,
            // so that no earlier drag shifts the starting rectangle.
            const auto ratio = MakeByClicks(frames::RECTANGLE_RATIO, view, kCorners);
            RECT before{};
            ASSERT_TRUE(ratio->GetNormalizedScreenRectangle(view, region, before, 0));
            // The top right is neither of the clicked corners: it has the x of the second click
            // and the y of the first. For A that is (276, 216), dragged to (296, 206). The corner
            // is read from the normalized screen rectangle, so the test need not know how the
            // orientation maps it to stored points.
            const POINT from{before.right, before.top};
            const POINT to{before.right + 20, before.top - 10};
            DragHandle(*ratio, from, to);
            RECT after{};
            ASSERT_TRUE(ratio->GetNormalizedScreenRectangle(view, region, after, 0));
            EXPECT_NEAR(after.right, to.x, 1);
            EXPECT_NEAR(after.top, to.y, 1);
            // The opposite corner stays.
            EXPECT_NEAR(after.left, before.left, 1);
            EXPECT_NEAR(after.bottom, before.bottom, 1);
            // The other region does not move.
            RECT other{};
            RECT otherBefore{};
            ASSERT_TRUE(ratio->GetNormalizedScreenRectangle(view, 1 - region, other, 0));
            // An untouched ratio from the same clicks in the same orientation gives the reference.
            // Both go through the same rounding, so the comparison can be exact.
            const auto fresh = MakeByClicks(frames::RECTANGLE_RATIO, view, kCorners);
            ASSERT_TRUE(fresh->GetNormalizedScreenRectangle(view, 1 - region, otherBefore, 0));
            EXPECT_EQ(other.left, otherBefore.left);
            EXPECT_EQ(other.top, otherBefore.top);
        }
    }
}

TEST_F(ObjectRatioEditing, EveryHandleHasItsCursorsFromTheEnglishPack)
{
    // Distinct handles, or a row with two cursors swapped would still pass.
    std::set<HCURSOR> handles;
    for (const UINT id : {818u, 820u, 821u, 825u, 17765u, 30983u, 30984u, 30985u, 30986u, 30987u}) {
        SCOPED_TRACE(id);
        ASSERT_NE(PackCursor(id), nullptr);
        handles.insert(PackCursor(id));
    }
    // The set drops duplicates, so a size of ten proves that no two ids share a handle.
    EXPECT_EQ(handles.size(), 10u);
    // A is drawn from its top-left corner; B from its bottom-left one, which reverses its corners.
    const auto ratio =
        MakeByClicks(frames::ELLIPSE_RATIO, view, {POINT{196, 216}, POINT{276, 296}, POINT{300, 240}, POINT{360, 200}});
    const struct {
        std::int32_t code;
        UINT hover; // while the pointer rests over the handle
        UINT move;  // while the handle is dragged
    } rows[] = {
        {8, 30987, 17765}, {0, 30986, 818},  {2, 30986, 818},  {1, 30985, 820},    {3, 30985, 820},
        {4, 30983, 825},   {6, 30983, 825},  {5, 30984, 821},  {7, 30984, 821},    {17, 30987, 17765},
        {9, 30986, 818},   {11, 30986, 818}, {10, 30985, 820}, {12, 30985, 820},   {13, 30984, 821},
        {15, 30984, 821},  {14, 30983, 825}, {16, 30983, 825}, {-1, 30987, 17765},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        std::int32_t flags = 0;
        // Setting the hot point directly selects a handle without a mouse position, which also
        // allows -1, no handle. That case expects the same cursors as the inside of a region.
        ratio->SetHotPoint(row.code, flags, 0);
        EXPECT_EQ(ratio->GetHoverCursor(view, AfxGetResourceHandle(), flags), PackCursor(row.hover));
        EXPECT_EQ(ratio->GetMoveCursor(view, AfxGetResourceHandle(), flags), PackCursor(row.move));
    }
}

using ClientPoint = std::pair<LONG, LONG>;

// Each corner's client point, A's then B's.
std::vector<ClientPoint> ScreenCorners(CMeasurementObjectRatio& ratio, CBaseView* view)
{
    std::vector<ClientPoint> corners;
    for (std::int32_t index = 0; index < 4; ++index) {
        POINT point{};
        // EXPECT is used because ASSERT can't return from a function with a result. After a
        // failure the list still gets its entry, so it keeps four corners and callers can index
        // it.
        EXPECT_TRUE(ratio.GetScreenPointByIndex(index, view, point, 0)) << index;
        corners.emplace_back(point.x, point.y);
    }
    return corners;
}

TEST_F(ObjectRatioEditing, BsCornerDraggedOutOfTheViewGoesBackAndComesBackMeasuredFromThePress)
{
    for (const std::int32_t type : kKinds) {
        SCOPED_TRACE(KindName(type));
        const auto ratio = MakeByClicks(type, view, kCorners);
        // The reference is read back from the ratio instead of taken from kCorners, so rounding
        // can't disturb the exact comparisons below.
        const std::vector<ClientPoint> pressed = ScreenCorners(*ratio, view);
        std::int32_t hitFlags = 0;
        bool changed = false;
        // B's top-left corner.
        ASSERT_TRUE(ratio->HitTest(kCorners[2], view, changed, hitFlags));
        ratio->HitTestChanged(kCorners[2], view, hitFlags);
        ASSERT_TRUE(ratio->Drag(POINT{320, 190}, view, hitFlags));
        // Without proof that this drag moved something, the check that the corners went back would
        // pass even if nothing had been restored.
        ASSERT_NE(ScreenCorners(*ratio, view), pressed);
        // Only the effect of leaving the view is checked, not the returned value.
        ratio->Drag(POINT{-20, -20}, view, hitFlags);
        EXPECT_EQ(ScreenCorners(*ratio, view), pressed);
        ASSERT_TRUE(ratio->Drag(POINT{310, 205}, view, hitFlags));
        std::vector<ClientPoint> expected = pressed;
        // The press was at (300, 200), so (310, 205) is a move of 10 and 5 from it. Counted from
        // the last mouse position, (-20, -20), the move would be 330 and 225 and the corner would
        // land far away.
        expected[2] = ClientPoint{310, 205};
        const std::vector<ClientPoint> back = ScreenCorners(*ratio, view);
        for (std::size_t index = 0; index < 4; ++index) {
            EXPECT_NEAR(back[index].first, expected[index].first, 1) << index;
            EXPECT_NEAR(back[index].second, expected[index].second, 1) << index;
        }
    }
}

// The mapped view with a second copy of CT_small in its series and a four-frame phantom, for the
// steps a drag can meet while the user scrolls.
class ObjectRatioFollowsView : public ObjectRatioEditing {
protected:
    void ImportBeforeMainFrame() override
    {
        slices = ImportCopies("CT_small.dcm", 2);
        ASSERT_EQ(slices.size(), 2u);
        fourFrames = ImportFourFrames();
        ASSERT_TRUE(fourFrames);
    }

    // The ratio made on the view, with B's bottom-right corner grabbed: the hit flags of the drag.
    std::int32_t GrabBsCorner(CMeasurementObjectRatio& ratio)
    {
        std::int32_t hitFlags = 0;
        bool changed = false;
        EXPECT_TRUE(ratio.HitTest(kCorners[3], view, changed, hitFlags));
        ratio.HitTestChanged(kCorners[3], view, hitFlags);
        EXPECT_EQ(ratio.GetHotPoint(), measurements::kBoxCornerB + CMeasurementObjectRatio::kRegionBHitOffset);
        // This leaves B's corner ten pixels right of and below the press. Callers rely on that
        // position when they hit it again at (370, 250).
        EXPECT_TRUE(ratio.Drag(POINT{370, 250}, view, hitFlags));
        return hitFlags;
    }

    std::vector<labeltest::ImagePtr> slices;
    labeltest::ImagePtr fourFrames;
};

TEST_F(ObjectRatioFollowsView, BothRegionsFollowTheViewWhileBsCornerIsDraggedAndScrolled)
{
    for (const std::int32_t type : kKinds) {
        SCOPED_TRACE(KindName(type));
        // The previous pass of the loop leaves 21 here, so it is put back before the next ratio is
        // made.
        lineView->actionCode = 0;
        view->Show(slices[0], 0);
        const auto ratio = MakeByClicks(type, view, kCorners);
        ASSERT_EQ(ratio->GetGroupImage(1), slices[0]);
        const std::int32_t hitFlags = GrabBsCorner(*ratio);
        lineView->actionCode = 21;
        std::int32_t code = -1;
        // The ratio is told of the new image while the view still shows the old one; Show follows
        // only afterwards. The code starts at -1 so that the expected 0 must have been written by
        // this call.
        ratio->OnImageChanged(view, slices[1], hitFlags, code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(ratio->GetGroupImage(0), slices[1]);
        EXPECT_EQ(ratio->GetGroupImage(1), slices[1]);
        // Both regions are on the image shown: drawn and hit as before.
        view->Show(slices[1], 0);
        // The dragged position is hit, not the clicked (360, 240), which is more than five pixels
        // away. The corner's move therefore survives the change of image.
        EXPECT_EQ(ratio->HitTestPoint(POINT{370, 250}, view, 0),
                  measurements::kBoxCornerB + CMeasurementObjectRatio::kRegionBHitOffset);
        EXPECT_EQ(ratio->HitTestPoint(kCorners[0], view, 0), measurements::kBoxCornerA);

        lineView->actionCode = 0;
        view->Show(fourFrames, 1);
        const auto framed = MakeByClicks(type, view, kCorners);
        const std::int32_t frameFlags = GrabBsCorner(*framed);
        lineView->actionCode = 21;
        // The ratio was made on frame 1, so finding 3 in both groups shows that A moved along
        // although only B was grabbed.
        framed->OnFrameChanged(view, 3, frameFlags);
        EXPECT_EQ(framed->GetGroupFrame(0), 3);
        EXPECT_EQ(framed->GetGroupFrame(1), 3);

        const zolib::Plane stepped(0, 0, 1, -42);
        code = -1;
        framed->OnPlaneChanged(view, stepped, frameFlags, code);
        for (const std::int32_t group : {0, 1}) {
            EXPECT_EQ(framed->GetGroupPlane(group).GetNormal(), stepped.GetNormal()) << group;
            EXPECT_EQ(framed->GetGroupPlane(group).D(), stepped.D()) << group;
        }
    }
}

TEST_F(ObjectRatioFollowsView, ADragOnAViewNotShowingTheImageMovesNothing)
{
    view->Show(slices[0], 0);
    const auto ratio = MakeByClicks(frames::RECTANGLE_RATIO, view, kCorners);
    std::int32_t hitFlags = GrabBsCorner(*ratio);
    // The points are copied after the grab, whose own drag has already moved B's corner, so they
    // hold the state the refused drag must leave alone.
    const std::vector<zolib::Point3> a = ratio->GetGroup(0)->GetPoints();
    const std::vector<zolib::Point3> b = ratio->GetGroup(1)->GetPoints();
    // The view changes image without the ratio being told through OnImageChanged, so the ratio
    // still belongs to slices[0] and the drag must return false.
    view->Show(slices[1], 0);
    EXPECT_FALSE(ratio->Drag(POINT{390, 270}, view, hitFlags));
    EXPECT_EQ(ratio->GetGroup(0)->GetPoints(), a);
    EXPECT_EQ(ratio->GetGroup(1)->GetPoints(), b);
}

TEST(ObjectRatioTypes, BothStoredNamesMakeTheObjectRatioOfTheirType)
{
    // Registration has to come first, since the stored names are looked up among the registered
    // types.
    measurements::RegisterBoxMeasurementTypes();
    for (const std::int32_t type : kKinds) {
        SCOPED_TRACE(KindName(type));
        // KindName serves as more than a trace label here: its strings are the stored names
        // themselves, so changing one would break this lookup.
        const utility::intrusive_ptr<CMeasurement> made =
            measurements::CreateStoredMeasurement(KindName(type), nullptr);
        ASSERT_TRUE(made);
        const auto* ratio = dynamic_cast<CMeasurementObjectRatio*>(made.get());
        ASSERT_NE(ratio, nullptr);
        EXPECT_EQ(made->GetType(), type);
        EXPECT_EQ(ratio->IsEllipseRatio(), type == frames::ELLIPSE_RATIO);
        utility::intrusive_ptr<CMeasurement> copy;
        made->Clone(copy);
        // The copy's dynamic type is checked because Clone fills a base-class pointer, and a copy
        // of the wrong class could still report the right type number.
        ASSERT_NE(dynamic_cast<CMeasurementObjectRatio*>(copy.get()), nullptr);
        EXPECT_EQ(copy->GetType(), type);
    }
}
}
