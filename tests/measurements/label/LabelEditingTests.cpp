// Label boxes under the mouse and under their measurement's edits, on the mapped image view where
// point 0 of the line lies at (206, 206) and a new box at (226, 226): the drag that leaves the
// view, the move with the anchor, the hit test that ends a drag, the copy of places, the boxes
// hidden while editing, the place computed again during creation, and numbered bitmap views.
#include "measurements/objects/CMeasurementText.h"
#include "platform/mfc/core/CDC.h"
#include "tests/measurements/label/LabelScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "views/neighbours/Measurements.h"

#include <gtest/gtest.h>

namespace {

using gditest::MemorySurface;
using measurementtest::TestMeasurementKind;

// The view maps 200 pixels to the whole image, since the line from 0.25 to 0.75 spans 206 to 306.
// A new box lies 0.1, or 20 pixels, from its anchor. Each test gets its own box, while the
// show-while-editing setting outlives a test and has to be put back.
class LabelEditing : public labeltest::LabelScene {
protected:
    void SetUp() override
    {
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        view = MakeImageView(image);
        ASSERT_NE(view, nullptr);
        measurement.SetAllowsFixedFont(false);
        measurement.SetLine({0.25, 0.25}, {0.75, 0.75});
        m_showWhileEditing = Settings::GetShowMeasurementValueWhileEditing();
    }
    // Runs after a failed assertion in the test body as well, so a value set by one test does not
    // reach the next.
    void TearDown() override { (void)Settings::SetShowMeasurementValueWhileEditing(m_showWhileEditing); }

    // Whether a box of the kind leaves any ink on a white surface.
    bool IsDrawn(std::int32_t kind, int flags)
    {
        // A box of its own, so that earlier drags or the status of the fixture's `box` cannot
        // influence what is drawn.
        CMeasurementText drawn(0, L"12 mm", kind);
        MemorySurface surface(512, 512);
        CDC dc;
        dc.Attach(surface.Dc());
        // A hidden box also returns S_OK, so the result code does not tell whether it was drawn;
        // only the pixels do. An EXPECT lets the function go on to Detach after a failure.
        EXPECT_EQ(drawn.Draw(&dc, view, measurement, 0, flags), S_OK);
        // The surface keeps its DC, so the handle is taken back before `dc` is destroyed; an MFC
        // CDC deletes a handle that is still attached.
        dc.Detach();
        return surface.Count(RGB(255, 255, 255)) < 512 * 512;
    }

    // Asking for the corner is not a pure read: a box that has no place yet gets one and stores
    // it. Some tests call this only for that effect.
    POINT TopLeft(CMeasurementText& box, int flags = 0)
    {
        // Starts outside the view, so a call that fails to write the point cannot pass for a real
        // corner.
        POINT topLeft{-1, -1};
        EXPECT_TRUE(box.GetTopLeft(view, measurement, 0, flags, topLeft));
        return topLeft;
    }

    // Grabbed 4 pixels inside its corner, the box is pulled to (270, 250): its corner to (266, 246).
    void Drag(CMeasurementText& box)
    {
        // The first move only grips the box and leaves it where it is. The second shifts it by the
        // pointer's path, (40, 20) pixels, which takes the corner from (226, 226) to (266, 246).
        box.MoveTo(POINT{230, 230}, view, measurement, 0, 0, 0);
        box.MoveTo(POINT{270, 250}, view, measurement, 0, 0, 0);
    }

    labeltest::ImagePtr image;
    labeltest::LabelImageView* view = nullptr;
    TestMeasurementKind measurement;
    CMeasurementText box{0, L"12 mm", CMeasurementText::TEXT};

private:
    bool m_showWhileEditing = true;
};

TEST_F(LabelEditing, ADragThatLeavesTheViewReturnsToWhereItsFirstMovePutTheBox)
{
    Drag(box);
    // Shows that the drag really moved the box, without which the return to 226 below would prove
    // nothing.
    EXPECT_EQ(TopLeft(box).x, 266);
    box.ApplyLastMove(view, measurement);
    const POINT back = TopLeft(box);
    EXPECT_EQ(back.x, 226);
    EXPECT_EQ(back.y, 226);
}

TEST_F(LabelEditing, TheStoredPlaceFollowsTheAnchorByTheVectorItMoved)
{
    (void)TopLeft(box);
    // 0.05 of the image is 10 pixels.
    box.Offset(zolib::Point2{0.05, -0.05}, view, measurement, 0, 0);
    // The measurement itself stays where it is, so the whole shift comes from the box's stored
    // offset: 226 + 10 and 226 - 10.
    const POINT moved = TopLeft(box);
    EXPECT_EQ(moved.x, 236);
    EXPECT_EQ(moved.y, 216);
}

TEST_F(LabelEditing, LeavingTheBoxEndsTheDragAndTheEditStatus)
{
    box.SetEditStatus();
    Drag(box);
    ASSERT_TRUE(box.IsDragging());
    // This point lies 2 pixels inside the dragged box's new corner at (266, 246). A hit leaves the
    // drag running; the miss that follows ends it and clears the status.
    EXPECT_TRUE(box.HitTest(view, POINT{268, 248}, measurement, 0, 0));
    EXPECT_TRUE(box.IsDragging());
    EXPECT_FALSE(box.HitTest(view, POINT{10, 10}, measurement, 0, 0));
    EXPECT_FALSE(box.IsDragging());
    EXPECT_EQ(box.GetStatus(), CMeasurementText::NONE);
}

TEST_F(LabelEditing, CopiedPlacesKeepTheCopysTextAnchorAndKind)
{
    // The drag and the status give the source a stored place, a drag origin, a last position and
    // EDIT to hand over.
    Drag(box);
    box.SetEditStatus();
    // The text, anchor and kind all differ from those of `box`, so any of them being overwritten
    // by the copy would show.
    CMeasurementText copy(1, L"Label", CMeasurementText::LABEL);
    copy.CopyPositions(box);
    EXPECT_EQ(copy.GetText(), L"Label");
    EXPECT_EQ(copy.GetAnchorIndex(), 1u);
    EXPECT_EQ(copy.GetKind(), CMeasurementText::LABEL);
    EXPECT_EQ(copy.GetStatus(), CMeasurementText::EDIT);
    EXPECT_EQ(copy.GetDragOrigin(), box.GetDragOrigin());
    // Fatal, because begin() is dereferenced next and must not be the end of an empty map.
    ASSERT_EQ(copy.GetImagePositions().size(), 1u);
    EXPECT_EQ(copy.GetImagePositions().begin()->second.offset, box.GetImagePositions().begin()->second.offset);
    EXPECT_EQ(copy.GetLastDragPosition().offset, box.GetLastDragPosition().offset);
}

// With the setting off, a value box hides on a working copy or when input is needed, and the
// pointer flag brings it back. Being selected does not hide it, and the label's row shows that
// this setting leaves labels alone.
TEST_F(LabelEditing, ValueBoxesAndLabelsHideWhileTheMeasurementIsEdited)
{
    struct Row {
        const char* name;
        std::int32_t kind;
        bool showWhileEditing;
        int flags;
        bool drawn;
    };
    const Row rows[] = {
        {"value box, working copy", CMeasurementText::TEXT, false, LabelDrawFlags::kDrawingWorkingCopy, false},
        {"value box, needs input", CMeasurementText::TEXT, false, LabelDrawFlags::kNeedsInput, false},
        {"value box under the pointer", CMeasurementText::TEXT, false,
         LabelDrawFlags::kDrawingWorkingCopy | LabelDrawFlags::kPointerOnLabel, true},
        {"value box shown while editing", CMeasurementText::TEXT, true, LabelDrawFlags::kDrawingWorkingCopy, true},
        {"value box, selected", CMeasurementText::TEXT, false, LabelDrawFlags::kDrawingSelected, true},
        {"label, working copy", CMeasurementText::LABEL, false, LabelDrawFlags::kDrawingWorkingCopy, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Settings::SetShowMeasurementValueWhileEditing(row.showWhileEditing));
        EXPECT_EQ(IsDrawn(row.kind, row.flags), row.drawn);
    }
}

TEST_F(LabelEditing, TheLabelOfTheEditedMeasurementGivesWayToTheOpenLabelEntry)
{
    // The view opens its label entry when the measurements give it a label to edit.
    class LabelEntryAnswers final : public views::MeasurementStandIn {
    public:
        bool QueryMeasurementLabel(CBaseView&, double& x, double& y, std::wstring& text, int& kind) override
        {
            x = 0.5;
            y = 0.5;
            text = L"Lesion";
            kind = 0;
            return true;
        }
    } answers;
    // Has to be in place before ShowLabelEntry, which asks for the label. `answers` is declared
    // first and so outlives the object held here.
    const auto override = views::OverrideMeasurementServices(answers);
    // With values shown while editing, the setting hides nothing, so a box missing below is
    // missing because of the open label entry.
    ASSERT_TRUE(Settings::SetShowMeasurementValueWhileEditing(true));
    ASSERT_TRUE(view->ShowLabelEntry());
    ASSERT_TRUE(view->IsLabelEntryOpen());
    struct Row {
        const char* name;
        std::int32_t kind;
        int flags;
        bool drawn;
    };
    // The working copy and selected flags mark the measurement whose label is being entered. A
    // label drawn without either stays visible, and so does the value box.
    const Row rows[] = {
        {"label, working copy", CMeasurementText::LABEL, LabelDrawFlags::kDrawingWorkingCopy, false},
        {"label, selected", CMeasurementText::LABEL, LabelDrawFlags::kDrawingSelected, false},
        {"label of another measurement", CMeasurementText::LABEL, LabelDrawFlags::kPointerOnLabel, true},
        {"value box, working copy", CMeasurementText::TEXT, LabelDrawFlags::kDrawingWorkingCopy, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsDrawn(row.kind, row.flags), row.drawn);
    }
}

TEST_F(LabelEditing, AMeasurementUnderCreationPlacesItsBoxAgain)
{
    Drag(box);
    // Ends the drag but keeps the place it reached, as the 266 below shows.
    box.ResetDragOrigin();
    EXPECT_EQ(TopLeft(box).x, 266);
    // The flag makes the box drop its stored place and compute the default one again. The last
    // check omits the flag and still gets 226, so the new place was stored and not just returned.
    const POINT again = TopLeft(box, LabelDrawFlags::kNeedsInput);
    EXPECT_EQ(again.x, 226);
    EXPECT_EQ(again.y, 226);
    EXPECT_EQ(TopLeft(box).x, 226);
}

TEST_F(LabelEditing, ANumberedBitmapViewKeepsOnePlaceForItsIndex)
{
    *view->GetViewValueField() = 3;
    (void)TopLeft(box);
    // The first placement ties the box to the view's index and uses the single bitmap position in
    // place of the map kept by image.
    EXPECT_EQ(box.GetBitmapIndex(), 3);
    EXPECT_TRUE(box.GetBitmapPosition().hasOffset);
    EXPECT_TRUE(box.GetImagePositions().empty());

    // A drag on a view of another index is refused while index 3 holds the place.
    *view->GetViewValueField() = 4;
    Drag(box);
    EXPECT_EQ(box.GetBitmapIndex(), 3);
    // Still the default offset, 20 of 200 pixels on each axis; an accepted drag would have changed
    // it.
    EXPECT_EQ(box.GetBitmapPosition().offset, zolib::Point2(0.1, 0.1));

    *view->GetViewValueField() = 3;
    // Clears the drag origin so that the next first move grips the box afresh.
    box.ResetDragOrigin();
    Drag(box);
    // The corner ends at (266, 246), which is 60 and 40 pixels from the anchor at (206, 206): 60 /
    // 200 = 0.3 and 40 / 200 = 0.2. The tolerance absorbs the rounding of the pixel arithmetic.
    EXPECT_NEAR(box.GetBitmapPosition().offset.x, 0.3, 1e-9);
    EXPECT_NEAR(box.GetBitmapPosition().offset.y, 0.2, 1e-9);
}

}
