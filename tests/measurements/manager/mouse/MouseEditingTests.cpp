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

#include <cmath>

namespace mouse_editing_tests {

using MeasurementPtr = CMeasurementManager::MeasurementPtr;

// The view shows the image point p at (256, 256) + 200 (p - (0.5, 0.5)): the ends and the place
// the second end is dragged to lie on the image, where the image points are worked out by hand.
constexpr POINT kFirstEnd{206, 206};
constexpr POINT kSecondEnd{306, 256};
constexpr POINT kDraggedTo{336, 296};
const zolib::Point2 kFirstEndOnImage{0.25, 0.25};
const zolib::Point2 kSecondEndOnImage{0.75, 0.5};
const zolib::Point2 kDraggedToOnImage{0.9, 0.7};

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
    void ExpectEnds(CMeasurement& distance, const zolib::Point2& first, const zolib::Point2& second)
    {
        EXPECT_NEAR(End(distance, 0).x, first.x, 1e-9);
        EXPECT_NEAR(End(distance, 0).y, first.y, 1e-9);
        EXPECT_NEAR(End(distance, 1).x, second.x, 1e-9);
        EXPECT_NEAR(End(distance, 1).y, second.y, 1e-9);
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

    // The copy's second end has moved and its first end stayed; the store still holds the distance
    // as it was, and its UID finds the copy.
    ExpectEnds(*copy, kFirstEndOnImage, kDraggedToOnImage);
    ExpectEnds(*stored, kFirstEndOnImage, kSecondEndOnImage);
    EXPECT_EQ(Stored(), std::vector<MeasurementPtr>{stored});
    EXPECT_EQ(manager->FindMeasurementByUID(stored->GetUID()), copy);
    EXPECT_EQ(notifications.Take(), std::vector<std::uint32_t>{});

    mouse.Release(kDraggedTo);
    // The copy took the distance's place and stays selected.
    EXPECT_EQ(Stored(), std::vector<MeasurementPtr>{copy});
    EXPECT_EQ(Edit().selected, copy);
    EXPECT_FALSE(Edit().workingCopy);
    ExpectEnds(*copy, kFirstEndOnImage, kDraggedToOnImage);
    ExpectEnds(*stored, kFirstEndOnImage, kSecondEndOnImage);
    // The copy added to the list (112), the commit (69), the release of an edit (69) and the
    // values of the moved end (120).
    EXPECT_EQ(notifications.Take(), (managertest::Codes{112, 69, 69, 120}));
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
    ExpectEnds(*stored, kFirstEndOnImage, kSecondEndOnImage);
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
    ExpectEnds(*copy, kFirstEndOnImage, kSecondEndOnImage);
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
            // The origin is the top left corner of the label's box: the label is hit just inside
            // the corner and not just outside it.
            const POINT corner{int(std::lround(256 + 200 * (origin.x - 0.5))),
                               int(std::lround(256 + 200 * (origin.y - 0.5)))};
            EXPECT_NE(copy->HitTestLabel(POINT{corner.x + 2, corner.y + 2}, view, 0).first, nullptr);
            EXPECT_EQ(copy->HitTestLabel(POINT{corner.x - 2, corner.y - 2}, view, 0).first, nullptr);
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
