// Creating measurements with the mouse through the manager on CT_small's view: a line made with
// two clicks lands in the store for the study shown and leaves no edit, a box is stored at the
// release that ends its drag while an object ratio takes four clicks, a kind done with its first
// press is stored at once, a text annotation asks for its label, and a press that can make
// nothing answers so.
#include "tests/measurements/manager/mouse/MouseScene.h"

#include "measurements/objects/CMeasurementAnnotation.h"
#include "measurements/objects/CMeasurementObjectRatio.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/LabelViewQueries.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "measurements/objects/RegionValueKeys.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"
#include "tests/measurements/TestMeasurementKind.h"
#include "tests/measurements/editing/EditingScene.h"

#include <gtest/gtest.h>

#include <iterator>

namespace mouse_creation_tests {

using managertest::SingleShot;
using mousetest::MakeOneClickKind;
using mousetest::MouseScene;
using mousetest::OneClickKind;
using mousetest::RegisteredKind;

constexpr std::uint32_t kDone = CMeasurementManager::kButtonDone;
constexpr std::uint32_t kFinished = CMeasurementManager::kButtonFinished;
constexpr std::uint32_t kWantsLabel = CMeasurementManager::kButtonWantsLabel;
constexpr std::uint32_t kNothingDone = CMeasurementManager::kButtonNothingDone;

utility::intrusive_ptr<CMeasurement> MakeWrongKind(utility::intrusive_ptr<Study_C> owner, std::int32_t)
{
    return utility::intrusive_ptr<CMeasurement>(new OneClickKind(frames::ANGLE, std::move(owner)));
}

utility::intrusive_ptr<Study_C> StudyOf(const labeltest::ImagePtr& image)
{
    const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(image->GetSeries());
    return series ? utility::dynamic_pointer_cast<Study_C>(series->GetStudy()) : nullptr;
}

class MouseCreation : public MouseScene {};

TEST_F(MouseCreation, ADistanceOfTwoClicksIsStoredForTheStudyShownWithNoEditLeft)
{
    manager->SetMeasurementType(frames::DISTANCE);
    notifications.Take();
    mousetest::MouseDriver mouse = Driver();
    // The view shows the image point p at (256, 256) + 200 (p - (0.5, 0.5)).
    const POINT first{206, 206};
    const POINT second{306, 256};
    const zolib::Point2 onImage[] = {{0.25, 0.25}, {0.75, 0.5}};
    EXPECT_EQ(mouse.Press(first), kDone);
    mouseView->actionCode = frames::VM_ACTIVE_MEASURE;
    mouse.Move(second);
    mouse.Release(second);
    EXPECT_EQ(mouse.Press(second), kFinished);
    EXPECT_EQ(notifications.Take(), (managertest::Codes{112, 69, 120}));
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    CMeasurement& distance = *stored.front();
    EXPECT_EQ(distance.GetOwner(), StudyOf(image));
    ASSERT_EQ(distance.GetPointCount(), 2);
    for (std::int32_t end = 0; end < 2; ++end) {
        SCOPED_TRACE(end);
        zolib::Point3 point;
        ASSERT_TRUE(distance.GetPointByIndex(end, view, point, 0));
        EXPECT_NEAR(point.x, onImage[end].x, 1e-9);
        EXPECT_NEAR(point.y, onImage[end].y, 1e-9);
    }
    // The commit ended the edit: nothing is being made and nothing is selected.
    EXPECT_FALSE(Edit().workingCopy);
    EXPECT_FALSE(Edit().selected);
}

// A busy view gets to a press after the pointer has moved on: what begins at the press begins
// where the button went down, not where the pointer is when the view handles it.
TEST_F(MouseCreation, AMeasurementBeginsAtThePressEvenWhenThePointerHasMovedOn)
{
    const std::int32_t types[] = {frames::DISTANCE, frames::RECTANGLE};
    for (const std::int32_t type : types) {
        SCOPED_TRACE(type);
        manager->ClearAllMeasurements();
        manager->SetMeasurementType(type);
        mousetest::MouseDriver mouse = Driver();
        mouse.PlaceCursor(POINT{306, 256});
        std::uint32_t result = 0xDEAD;
        manager->OnButtonDown(result, POINT{206, 206}, mouseView, false);
        EXPECT_EQ(result, kDone);
        const CMeasurementManager::MeasurementPtr made = Edit().workingCopy;
        ASSERT_TRUE(made);
        zolib::Point3 point;
        ASSERT_TRUE(made->GetPointByIndex(0, view, point, 0));
        EXPECT_NEAR(point.x, 0.25, 1e-9);
        EXPECT_NEAR(point.y, 0.25, 1e-9);
        // Outside the press the cursor is the pointer's again.
        POINT cursor{0, 0};
        ASSERT_TRUE(LabelView::GetCursorInClient(mouseView, cursor));
        EXPECT_EQ(cursor.x, 306);
        EXPECT_EQ(cursor.y, 256);
        manager->EndCurrentMeasurement(nullptr, false);
    }
}

// A box is pressed at one corner and released at the other: the release stores it with both
// corners, whichever way it was dragged, and a second press starts no box of its own.
TEST_F(MouseCreation, ABoxDraggedFromCornerToCornerIsStoredAtTheRelease)
{
    struct Row {
        std::int32_t type;
        POINT press;
        bool moved; // the drag passes another point before the release
        POINT release;
        zolib::Point2 corners[2];
    };
    const Row rows[] = {
        {frames::RECTANGLE, {206, 206}, true, {306, 256}, {{0.25, 0.25}, {0.75, 0.5}}},
        {frames::RECTANGLE, {306, 306}, true, {256, 206}, {{0.75, 0.75}, {0.5, 0.25}}},
        {frames::RECTANGLE, {206, 206}, false, {256, 306}, {{0.25, 0.25}, {0.5, 0.75}}},
        {frames::ELLIPSE, {206, 256}, true, {306, 306}, {{0.25, 0.5}, {0.75, 0.75}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        manager->ClearAllMeasurements();
        manager->SetMeasurementType(row.type);
        mousetest::MouseDriver mouse = Driver();
        EXPECT_EQ(mouse.Press(row.press), kDone);
        mouseView->actionCode = frames::VM_ACTIVE_MEASURE;
        // The corner goes where the button is let go, not where the drag passed.
        if (row.moved)
            mouse.Move(POINT{226, 236});
        mouse.Release(row.release);
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), 1u);
        CMeasurement& box = *stored.front();
        EXPECT_EQ(box.GetType(), row.type);
        ASSERT_EQ(box.GetPointCount(), 2);
        for (std::int32_t corner = 0; corner < 2; ++corner) {
            zolib::Point3 point;
            ASSERT_TRUE(box.GetPointByIndex(corner, view, point, 0));
            EXPECT_NEAR(point.x, row.corners[corner].x, 1e-9);
            EXPECT_NEAR(point.y, row.corners[corner].y, 1e-9);
        }
        EXPECT_FALSE(Edit().workingCopy);
        mouseView->actionCode = 0;
    }
}

// An object ratio takes its four corners by clicks, A's then B's: the release of each click adds
// no corner of its own, the fourth click stores it, and its ratios are A's over B's.
TEST_F(MouseCreation, AnObjectRatioOfFourClicksIsStoredWithTwoRegionsAndTheirRatios)
{
    // A over image points 0.25 to 0.75 (64 x 64 pixels), B over 0.3 to 0.55 across and 0.3 to
    // 0.8 down (32 x 64 pixels): A's area is twice B's, for the rectangles and the ellipses in them.
    const POINT clicks[] = {{206, 206}, {306, 306}, {216, 216}, {266, 316}};
    const zolib::Point2 corners[] = {{0.25, 0.25}, {0.75, 0.75}, {0.3, 0.3}, {0.55, 0.8}};
    for (const std::int32_t type : {frames::ELLIPSE_RATIO, frames::RECTANGLE_RATIO}) {
        SCOPED_TRACE(type);
        manager->ClearAllMeasurements();
        manager->SetMeasurementType(type);
        mousetest::MouseDriver mouse = Driver();
        for (std::size_t click = 0; click < std::size(clicks); ++click) {
            SCOPED_TRACE(click);
            const std::uint32_t answer = mouse.Press(clicks[click]);
            EXPECT_EQ(answer, click == 0 ? kDone : click == 3 ? kFinished : kNothingDone);
            mouseView->actionCode = frames::VM_ACTIVE_MEASURE;
            mouse.Release(clicks[click]);
            if (click < 3) {
                ASSERT_TRUE(Edit().workingCopy);
                EXPECT_EQ(Edit().workingCopy->GetPointCount(), static_cast<std::int32_t>(click) + 1);
            }
        }
        const auto stored = Stored();
        ASSERT_EQ(stored.size(), 1u);
        auto* ratio = dynamic_cast<CMeasurementObjectRatio*>(stored.front().get());
        ASSERT_NE(ratio, nullptr);
        EXPECT_EQ(ratio->GetType(), type);
        ASSERT_TRUE(ratio->HasBothRegions());
        for (std::int32_t index = 0; index < 4; ++index) {
            SCOPED_TRACE(index);
            zolib::Point3 point;
            ASSERT_TRUE(ratio->GetPointByIndex(index, view, point, 0));
            EXPECT_NEAR(point.x, corners[index].x, 1e-9);
            EXPECT_NEAR(point.y, corners[index].y, 1e-9);
        }
        const MeasurementValueMap& values = ratio->GetGroup(0)->GetValues();
        ASSERT_EQ(values.count(measurements::kRegionAreaKey), 1u);
        EXPECT_NEAR(values.at(measurements::kRegionAreaKey).value, 2.0, 1e-9);
        EXPECT_FALSE(Edit().workingCopy);
        mouseView->actionCode = 0;
    }
}

// A marker's second corner, put down by the release, leaves it waiting for its text; the text
// entered stores it.
TEST_F(MouseCreation, AMarkerReleasedAtItsSecondCornerAsksForItsText)
{
    manager->SetMeasurementType(frames::ELLIPSE_MARKER);
    mousetest::MouseDriver mouse = Driver();
    EXPECT_EQ(mouse.Press(POINT{206, 206}), kDone);
    mouseView->actionCode = frames::VM_ACTIVE_MEASURE;
    mouse.Release(POINT{306, 256});
    EXPECT_TRUE(Stored().empty());
    ASSERT_TRUE(Edit().workingCopy);
    EXPECT_EQ(Edit().workingCopy->GetPointCount(), 2);
    EXPECT_EQ(Edit().hitState & measurements::kHitCreatingLabel, measurements::kHitCreatingLabel);
    manager->OnLabelEdited(mouseView, L"Lesion");
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front()->GetType(), frames::ELLIPSE_MARKER);
    EXPECT_EQ(stored.front()->GetLabelText(), L"Lesion");
    mouseView->actionCode = 0;
}

// A release where the box cannot take its second corner (the view no longer shows the image the
// first lies on) stores no box of one corner: the box is dropped.
TEST_F(MouseCreation, ABoxWhoseSecondCornerIsRefusedIsDropped)
{
    manager->SetMeasurementType(frames::RECTANGLE);
    mousetest::MouseDriver mouse = Driver();
    EXPECT_EQ(mouse.Press(POINT{206, 206}), kDone);
    mouseView->actionCode = frames::VM_ACTIVE_MEASURE;
    mouseView->Show(nullptr, 0);
    mouse.Release(POINT{306, 256});
    EXPECT_TRUE(Stored().empty());
    EXPECT_FALSE(Edit().workingCopy);
    mouseView->actionCode = 0;
}

TEST_F(MouseCreation, AKindCompleteWithItsFirstPressIsStoredAtOnce)
{
    const RegisteredKind oneClick(frames::PROBE, &MakeOneClickKind);
    manager->SetMeasurementType(frames::PROBE);
    notifications.Take();
    EXPECT_EQ(Driver().Press({200, 200}), kFinished);
    EXPECT_EQ(notifications.Take(), (managertest::Codes{112, 69, 120}));
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NE(dynamic_cast<OneClickKind*>(stored.front().get()), nullptr);
    EXPECT_EQ(stored.front()->GetOwner(), StudyOf(image));
    EXPECT_FALSE(Edit().workingCopy);
}

TEST_F(MouseCreation, ATextAnnotationAsksForItsLabelAndIsFinishedWithItInSingleShotMode)
{
    struct Case {
        bool singleShot;
        std::uint32_t result;
    };
    for (const Case c : {Case{false, kWantsLabel}, Case{true, kWantsLabel | kFinished}}) {
        SCOPED_TRACE(c.singleShot);
        const SingleShot singleShot(c.singleShot);
        manager->SetMeasurementType(frames::TEXT);
        notifications.Take();
        mousetest::MouseDriver mouse = Driver();
        EXPECT_EQ(mouse.Press({200, 200}), c.result);
        EXPECT_EQ(notifications.Take(), managertest::Codes{120});
        // The annotation waits for its text in the working copy; nothing is stored yet.
        const auto edit = Edit();
        ASSERT_TRUE(edit.workingCopy);
        EXPECT_NE(dynamic_cast<CMeasurementAnnotation*>(edit.workingCopy.get()), nullptr);
        EXPECT_FALSE(edit.selected);
        EXPECT_EQ(edit.hitState, measurements::kHitCreatingLabel);
        EXPECT_TRUE(Stored().empty());
        // While it waits, a further click is not the annotation's.
        EXPECT_EQ(mouse.Press({250, 250}), kNothingDone);
        EXPECT_EQ(Edit().workingCopy, edit.workingCopy);
        manager->EndCurrentMeasurement(nullptr, false);
    }
}

TEST_F(MouseCreation, APressThatCanMakeNothingAnswersNothingDone)
{
    editingtest::StandInView* noContext = MakeStandIn(frames::ToKind(frames::ViewType::Image));
    auto* emptyContext = MakeStandIn<editingtest::ContextStandInView>(frames::ToKind(frames::ViewType::Image));
    ASSERT_NE(noContext, nullptr);
    ASSERT_NE(emptyContext, nullptr);
    struct Case {
        const char* name;
        std::int32_t type;
        measurements::StoredMeasurementFactory probeFactory;
        CBaseView* view;
    };
    const Case cases[] = {
        {"a type whose kind registered no class", frames::PROBE, nullptr, mouseView},
        {"a type whose registered class makes another kind", frames::PROBE, &MakeWrongKind, mouseView},
        {"the cardiothoracic ratio, which its command makes", frames::CTR, nullptr, mouseView},
        {"the value ratio", frames::VALUE_RATIO, nullptr, mouseView},
        {"no tool", frames::NONE, nullptr, mouseView},
        {"a view without a view context", frames::DISTANCE, nullptr, noContext},
        {"a view context showing nothing", frames::DISTANCE, nullptr, emptyContext},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RegisteredKind probe(frames::PROBE, c.probeFactory);
        manager->SetMeasurementType(c.type);
        notifications.Take();
        EXPECT_EQ(Driver(c.view).Press({200, 200}), kNothingDone);
        EXPECT_EQ(notifications.Take(), managertest::Codes{120});
        EXPECT_FALSE(manager->GetEditState().ReadFor(CMeasurementManager::ViewKeyOf(c.view)).workingCopy);
        EXPECT_TRUE(Stored().empty());
    }
}

TEST_F(MouseCreation, EndingTheEditOfAnyViewTellsTheViewsOnlyWhenThereWasOne)
{
    struct Case {
        const char* name;
        bool creating;
        bool selected;
        managertest::Codes notified;
    };
    const Case cases[] = {
        {"no edit", false, false, {}},
        {"a measurement being created", true, false, {69}},
        {"a selected measurement", false, true, {69}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMeasurementManager::MeasurementPtr stored(new OneClickKind(frames::DISTANCE));
        if (c.selected) {
            manager->AddMeasurement(stored);
            manager->GetEditState().SetSelected(Key(), stored, measurements::kHitPoint);
        }
        if (c.creating)
            manager->GetEditState().SetWorkingCopy(
                Key(), CMeasurementManager::MeasurementPtr(new OneClickKind(frames::DISTANCE)),
                measurements::kHitCreating);
        notifications.Take();
        EXPECT_EQ(manager->EndCurrentMeasurement(nullptr, false), c.creating || c.selected);
        EXPECT_EQ(notifications.Take(), c.notified);
        EXPECT_FALSE(Edit().workingCopy);
        EXPECT_FALSE(Edit().selected);
        manager->ClearAllMeasurements();
    }
}

}
