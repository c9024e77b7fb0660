// Editing a stored distance with the mouse through the manager on CT_small's view: the mouse
// picks it, a press gives it a working copy that the drag moves while the store keeps the
// measurement as it was until the release stores the copy; a locked one and the value-ratio tool
// leave it where it is.
#include "tests/measurements/manager/mouse/MouseScene.h"

#include "measurements/objects/MeasurementHitFlags.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "tests/measurements/TestMeasurementKind.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mouse_editing_tests {

using MeasurementPtr = CMeasurementManager::MeasurementPtr;

constexpr POINT kFirstEnd{100, 100};
constexpr POINT kSecondEnd{300, 200};
constexpr POINT kDraggedTo{350, 260};

class MouseEditing : public mousetest::MouseScene {
protected:
    // A distance from kFirstEnd to kSecondEnd made with the mouse and stored; the tool is none
    // again and the view picks.
    MeasurementPtr StoreDistance()
    {
        manager->SetMeasurementType(frames::DISTANCE);
        mousetest::MouseDriver mouse = Driver();
        mouseView->actionCode = frames::VM_MEASURE;
        EXPECT_EQ(mouse.Press(kFirstEnd), CMeasurementManager::kButtonDone);
        mouseView->actionCode = frames::VM_ACTIVE_MEASURE;
        mouse.Move(kSecondEnd);
        mouse.Release(kSecondEnd);
        EXPECT_EQ(mouse.Press(kSecondEnd), CMeasurementManager::kButtonFinished);
        manager->SetMeasurementType(frames::NONE);
        mouseView->actionCode = 0;
        const auto stored = Stored();
        EXPECT_EQ(stored.size(), 1u);
        notifications.Take();
        return stored.empty() ? nullptr : stored.front();
    }

    // The end of a distance in the view's image coordinates.
    zolib::Point2 End(CMeasurement& distance, std::int32_t end)
    {
        zolib::Point3 point;
        EXPECT_TRUE(distance.GetPointByIndex(end, view, point, 0));
        return zolib::Point2{point.x, point.y};
    }
    zolib::Point2 ImageOf(POINT client)
    {
        return mouseView->ViewToImage(zolib::Point2{double(client.x), double(client.y)});
    }

    // The mouse over the second end while the view picks: whether that selected the distance.
    bool PickSecondEnd()
    {
        bool changed = false;
        Driver().PlaceCursor(kSecondEnd);
        const bool hit = manager->PickOrDrag(kSecondEnd, view, changed);
        EXPECT_EQ(changed, hit);
        return hit;
    }
};

TEST_F(MouseEditing, DraggingASelectedDistanceMovesOnlyItsCopyUntilTheReleaseStoresIt)
{
    const MeasurementPtr stored = StoreDistance();
    ASSERT_TRUE(stored);
    ASSERT_TRUE(PickSecondEnd());
    EXPECT_EQ(Edit().selected, stored);
    EXPECT_EQ(Edit().hitState & (measurements::kHitCreating | 0x2000 | 0x4000), 0);

    mousetest::MouseDriver mouse = Driver();
    EXPECT_EQ(mouse.Press(kSecondEnd), CMeasurementManager::kButtonDone);
    const MeasurementPtr copy = Edit().workingCopy;
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, stored);
    mouseView->actionCode = frames::VM_ACTIVE_MEASURE;
    EXPECT_TRUE(mouse.Move(kDraggedTo));

    // The copy has moved; the store still holds the distance as it was, and its UID finds the copy.
    const zolib::Point2 moved = ImageOf(kDraggedTo);
    EXPECT_NEAR(End(*copy, 1).x, moved.x, 1e-9);
    EXPECT_NEAR(End(*copy, 1).y, moved.y, 1e-9);
    EXPECT_NEAR(End(*stored, 1).x, ImageOf(kSecondEnd).x, 1e-9);
    EXPECT_NEAR(End(*stored, 1).y, ImageOf(kSecondEnd).y, 1e-9);
    EXPECT_EQ(Stored(), std::vector<MeasurementPtr>{stored});
    EXPECT_EQ(manager->FindMeasurementByUID(stored->GetUID()), copy);
    EXPECT_EQ(notifications.Take(), std::vector<std::uint32_t>{});

    mouse.Release(kDraggedTo);
    // The copy took the distance's place and stays selected.
    EXPECT_EQ(Stored(), std::vector<MeasurementPtr>{copy});
    EXPECT_EQ(Edit().selected, copy);
    EXPECT_FALSE(Edit().workingCopy);
    const std::vector<std::uint32_t> notified = notifications.Take();
    EXPECT_NE(std::find(notified.begin(), notified.end(), 69u), notified.end());
    EXPECT_EQ(notified.back(), 120u);
}

TEST_F(MouseEditing, APressOnALockedSelectedDistanceMakesNoCopyAndTheDragLeavesIt)
{
    const MeasurementPtr stored = StoreDistance();
    ASSERT_TRUE(stored);
    Measurement::WithMeasurementLocked(*stored, [](CMeasurement& held) { held.Lock(); });
    ASSERT_TRUE(PickSecondEnd());

    mousetest::MouseDriver mouse = Driver();
    EXPECT_EQ(mouse.Press(kSecondEnd), CMeasurementManager::kButtonDone);
    EXPECT_FALSE(Edit().workingCopy);
    EXPECT_EQ(notifications.Take(), std::vector<std::uint32_t>{});
    mouseView->actionCode = frames::VM_ACTIVE_MEASURE;
    EXPECT_FALSE(mouse.Move(kDraggedTo));
    mouse.Release(kDraggedTo);
    EXPECT_EQ(Stored(), std::vector<MeasurementPtr>{stored});
    EXPECT_NEAR(End(*stored, 1).x, ImageOf(kSecondEnd).x, 1e-9);
    EXPECT_NEAR(End(*stored, 1).y, ImageOf(kSecondEnd).y, 1e-9);
}

TEST_F(MouseEditing, WithTheValueRatioToolASelectedDistanceShowsTheArrowAndIsNotDragged)
{
    const MeasurementPtr stored = StoreDistance();
    ASSERT_TRUE(stored);
    manager->SetMeasurementType(frames::VALUE_RATIO);
    // The value ratio's tool picks while it measures.
    mouseView->actionCode = frames::VM_MEASURE;
    ASSERT_TRUE(PickSecondEnd());
    EXPECT_EQ(Edit().selected, stored);

    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    mousetest::MouseDriver mouse = Driver();
    EXPECT_EQ(mouse.Press(kSecondEnd), CMeasurementManager::kButtonDone);
    const MeasurementPtr copy = Edit().workingCopy;
    ASSERT_TRUE(copy);
    for (const int code : {frames::VM_MEASURE, frames::VM_ACTIVE_MEASURE}) {
        SCOPED_TRACE(code);
        mouseView->actionCode = code;
        EXPECT_EQ(manager->GetCursor(view), arrow);
    }
    EXPECT_FALSE(mouse.Move(kDraggedTo));
    EXPECT_NEAR(End(*copy, 1).x, ImageOf(kSecondEnd).x, 1e-9);
    EXPECT_NEAR(End(*copy, 1).y, ImageOf(kSecondEnd).y, 1e-9);
}

TEST_F(MouseEditing, TheHitTestOfAllFindsTheDistanceOnlyAtItsPoints)
{
    const MeasurementPtr stored = StoreDistance();
    ASSERT_TRUE(stored);
    struct Case {
        const char* name;
        POINT at;
        bool hit;
    };
    const Case cases[] = {
        {"its first end", kFirstEnd, true},
        {"its second end", kSecondEnd, true},
        {"far from it", {450, 60}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool changed = false;
        EXPECT_EQ(manager->HitTestAll(c.at, view, changed), c.hit);
    }
    // A view the distance is not shown on hits nothing.
    editingtest::StandInView* other = MakeStandIn(frames::ToKind(frames::ViewType::Section));
    ASSERT_NE(other, nullptr);
    bool changed = false;
    EXPECT_FALSE(manager->HitTestAll(kSecondEnd, other, changed));
}

TEST_F(MouseEditing, TheHoverStepFindsTheDistanceUnderTheMouseOnlyWhileNothingIsMade)
{
    const MeasurementPtr stored = StoreDistance();
    ASSERT_TRUE(stored);
    struct Case {
        const char* name;
        POINT at;
        int action;
        bool hovered;
    };
    const Case cases[] = {
        {"over its end", kSecondEnd, 0, true},
        {"away from it", {450, 60}, 0, false},
        {"over its end while a tool measures", kSecondEnd, frames::VM_MEASURE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mouseView->actionCode = c.action;
        EXPECT_EQ(manager->HoverAll(c.at, view), c.hovered ? stored : nullptr);
    }
    // While a measurement is being made the walk hovers over nothing.
    mouseView->actionCode = 0;
    manager->GetEditState().SetWorkingCopy(Key(), MeasurementPtr(new measurementtest::TestMeasurementKind()),
                                           measurements::kHitCreating);
    EXPECT_EQ(manager->HoverAll(kSecondEnd, view), nullptr);
}

TEST_F(MouseEditing, TheLabelToEditIsTheWorkingCopysAndALockedSelectionHasNone)
{
    const MeasurementPtr stored = StoreDistance();
    ASSERT_TRUE(stored);
    Measurement::WithMeasurementLocked(*stored, [](CMeasurement& held) { held.SetLabelText(L"Aorta"); });
    struct Case {
        const char* name;
        bool locked;
        bool answered;
    };
    for (const Case c : {Case{"unlocked", false, true}, Case{"locked", true, false}}) {
        SCOPED_TRACE(c.name);
        Measurement::WithMeasurementLocked(*stored, [&](CMeasurement& held) {
            if (c.locked)
                held.Lock();
            else
                held.Unlock();
        });
        manager->GetEditState().SetSelected(Key(), stored, 0);
        zolib::Point2 origin{-1, -1};
        std::wstring text;
        std::int32_t type = -1;
        EXPECT_EQ(manager->GetEditableLabel(view, origin, text, type), c.answered);
        const MeasurementPtr copy = Edit().workingCopy;
        // The label is edited on a copy; the stored distance keeps its own.
        EXPECT_EQ(bool(copy), c.answered);
        if (c.answered) {
            EXPECT_NE(copy, stored);
            EXPECT_EQ(text, L"Aorta");
            EXPECT_EQ(type, frames::DISTANCE);
            zolib::Point3 anchor;
            ASSERT_TRUE(copy->GetLabelAnchor(view, anchor, 0));
            EXPECT_EQ(origin, (zolib::Point2{anchor.x, anchor.y}));
        }
        manager->EndCurrentMeasurement(nullptr, false);
    }
    // Another view has no edit, and so no label.
    editingtest::StandInView* other = MakeStandIn(frames::ToKind(frames::ViewType::Image));
    ASSERT_NE(other, nullptr);
    zolib::Point2 origin;
    std::wstring text;
    std::int32_t type = 0;
    manager->GetEditState().SetSelected(Key(), stored, 0);
    EXPECT_FALSE(manager->GetEditableLabel(other, origin, text, type));
}

}
