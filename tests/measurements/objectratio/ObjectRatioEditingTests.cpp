// Making and editing the object ratio on the mapped view (200 client pixels across CT_small): the
// four clicks that place A's corners, then B's; the handle codes of both regions, A's before B's;
// a corner dragged on a view in each orientation; the cursors of every handle, a region drawn
// from its bottom-left corner included, each from the English pack; and its stored names.
#include "measurements/objects/BoxMeasurementTypes.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/StoredMeasurementTypes.h"
#include "platform/resources/ResourceModule.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/measurements/objectratio/ObjectRatioScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace objectratio_editing_tests {

using objectratiotest::KindName;
using objectratiotest::kKinds;
using objectratiotest::MakeByClicks;

// A from (196, 216) to (276, 296), B from (300, 200) to (360, 240).
constexpr std::array<POINT, 4> kCorners{POINT{196, 216}, POINT{276, 296}, POINT{300, 200}, POINT{360, 240}};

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
        EXPECT_NE(driver.Press(kCorners[0]) & measurements::kHitCreating, 0);
        EXPECT_EQ(driver.Press(kCorners[1]), 1);
        EXPECT_EQ(ratio->GetGroupCount(), 1);
        EXPECT_EQ(driver.Press(kCorners[2]), 1);
        EXPECT_EQ(ratio->GetGroupCount(), 2);
        EXPECT_TRUE(driver.IsCreating());
        EXPECT_EQ(driver.Press(kCorners[3]), 1);
        EXPECT_FALSE(driver.IsCreating());
        ASSERT_TRUE(ratio->HasBothRegions());
        for (std::int32_t index = 0; index < 4; ++index) {
            POINT placed{};
            ASSERT_TRUE(ratio->GetScreenPointByIndex(index, view, placed, 0));
            EXPECT_NEAR(placed.x, kCorners[static_cast<std::size_t>(index)].x, 1) << index;
            EXPECT_NEAR(placed.y, kCorners[static_cast<std::size_t>(index)].y, 1) << index;
        }
        // A fifth point would leave B without a box.
        std::int32_t flags = measurements::kHitCreating;
        EXPECT_EQ(ratio->AddPointOnClick(POINT{100, 100}, view, flags), -1);
        EXPECT_EQ(flags, measurements::kHitNothing);
        EXPECT_TRUE(ratio->HasBothRegions());
    }
}

TEST_F(ObjectRatioEditing, HandlesOfAThenOfBWithinFivePixels)
{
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
            const auto ratio = MakeByClicks(frames::RECTANGLE_RATIO, view, kCorners);
            RECT before{};
            ASSERT_TRUE(ratio->GetNormalizedScreenRectangle(view, region, before, 0));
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
            const auto fresh = MakeByClicks(frames::RECTANGLE_RATIO, view, kCorners);
            ASSERT_TRUE(fresh->GetNormalizedScreenRectangle(view, 1 - region, otherBefore, 0));
            EXPECT_EQ(other.left, otherBefore.left);
            EXPECT_EQ(other.top, otherBefore.top);
        }
    }
}

TEST_F(ObjectRatioEditing, EveryHandleHasItsCursorsFromTheEnglishPack)
{
    for (const UINT id : {818u, 820u, 821u, 825u, 17765u, 30983u, 30984u, 30985u, 30986u, 30987u}) {
        SCOPED_TRACE(id);
        ASSERT_NE(PackCursor(id), nullptr);
    }
    // A is drawn from its top-left corner; B from its bottom-left one, which reverses its corners.
    const auto ratio =
        MakeByClicks(frames::ELLIPSE_RATIO, view, {POINT{196, 216}, POINT{276, 296}, POINT{300, 240}, POINT{360, 200}});
    const struct {
        std::int32_t code;
        UINT hover; // on image views
        UINT move;  // on section views
    } rows[] = {
        {8, 30987, 17765}, {0, 30986, 818},  {2, 30986, 818},  {1, 30985, 820},    {3, 30985, 820},
        {4, 30983, 825},   {6, 30983, 825},  {5, 30984, 821},  {7, 30984, 821},    {17, 30987, 17765},
        {9, 30986, 818},   {11, 30986, 818}, {10, 30985, 820}, {12, 30985, 820},   {13, 30984, 821},
        {15, 30984, 821},  {14, 30983, 825}, {16, 30983, 825}, {-1, 30987, 17765},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        std::int32_t flags = 0;
        ratio->SetHotPoint(row.code, flags, 0);
        EXPECT_EQ(ratio->GetHoverCursor(view, AfxGetResourceHandle(), flags), PackCursor(row.hover));
        EXPECT_EQ(ratio->GetMoveCursor(view, AfxGetResourceHandle(), flags), PackCursor(row.move));
    }
}

TEST(ObjectRatioTypes, BothStoredNamesMakeTheObjectRatioOfTheirType)
{
    measurements::RegisterBoxMeasurementTypes();
    for (const std::int32_t type : kKinds) {
        SCOPED_TRACE(KindName(type));
        const utility::intrusive_ptr<CMeasurement> made =
            measurements::CreateStoredMeasurement(KindName(type), nullptr);
        ASSERT_TRUE(made);
        const auto* ratio = dynamic_cast<CMeasurementObjectRatio*>(made.get());
        ASSERT_NE(ratio, nullptr);
        EXPECT_EQ(made->GetType(), type);
        EXPECT_EQ(ratio->IsEllipseRatio(), type == frames::ELLIPSE_RATIO);
        utility::intrusive_ptr<CMeasurement> copy;
        made->Clone(copy);
        ASSERT_NE(dynamic_cast<CMeasurementObjectRatio*>(copy.get()), nullptr);
        EXPECT_EQ(copy->GetType(), type);
    }
}
}
