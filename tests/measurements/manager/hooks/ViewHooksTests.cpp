// How the manager's edit follows a view that steps: a frame change reaches the edited copy as the
// frame the subtracting view's entry shows, an image change takes a distance being drawn onto an
// ordinary image and ends it on a localizer, ends an edit by the kind and by what is moved, and a
// selection stays while the view's slab shows it; a plane change takes line kinds along; the edit
// moves with a replaced view; relinking
// tells the views only when a measurement became linked; the cursor update leaves views alone
// that are not the selected one of their pane.
#include "tests/measurements/manager/hooks/HooksScene.h"

#include "frames/neighbours/MeasurementTypes.h"
#include "imagedata/Graph.h"
#include "imagedata/StageId.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "measurements/objects/CMeasurementDistance.h"
#include "settings/ViewKindSettings.h"
#include "tests/measurements/manager/SettingScopes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace hookstest {
namespace view_hooks_tests {

using measurements::kHitCreating;
using measurements::kHitPoint;
using measurements::kHitSegment;

// The scene's SetUp leaves the view in the scroll action and the notifications drained, so a test
// that depends on another action code sets it itself. Tests that loop over rows clear the edit
// state at the end of a row or create anew, because one manager serves the whole test.
class ManagerViewHooks : public HooksScene {
protected:
    // The screen cursor at the view's client point, where a distance takes its press from.
    void PlaceCursor(POINT client)
    {
        ::ClientToScreen(view->GetSafeHwnd(), &client);
        // SetCursorPos takes screen coordinates, which is why the point is converted in place
        // first. A failed assertion here returns from this helper only; the calling test is marked
        // failed but runs on.
        ASSERT_NE(::SetCursorPos(client.x, client.y), FALSE);
    }
};

// The working copy the view's edit holds, as the recording kind.
StepKind* CopyOf(const CMeasurementManager::EditState::Snapshot& edit)
{
    // Null both when the edit holds no working copy and when the copy is of another kind, so
    // callers assert the result before reading the recorded frames.
    return dynamic_cast<StepKind*>(edit.workingCopy.get());
}

TEST_F(ManagerViewHooks, AFrameChangeReachesTheEditedCopyAsTheFrameTheSubtractingViewsEntryShows)
{
    ShowImage(fourFrames);
    struct Row {
        const char* name;
        bool subtracting;
        // The number handed to the hook. With subtraction on it counts the entries the view
        // offers, not the image's frames, so entry 0 must arrive at the copy as frame index 1 and
        // entry 2 as frame index 3.
        std::int32_t entry;
        std::int32_t frame;
    };
    // Frame number 1 is the mask of frame numbers 2 to 4: entry k shows frame index k + 1.
    const Row rows[] = {
        {"without subtraction the frame is the view's", false, 2, 2},
        {"the first entry shows the second frame", true, 0, 1},
        {"the last entry shows the last frame", true, 2, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the plain view and sets up its own subtraction.
        lineView->SwitchSubtraction(false, nullptr, nullptr, false);
        ASSERT_FALSE(lineView->IsSubtractionOn());
        if (row.subtracting) {
            auto masks = std::make_unique<ImageData::SubtractionMasksGroup>(4);
            masks->BuildFixedMask(ImageData::SubtractionMasksGroup::BuildOrder::MaskFirstLast, 1, 1, 4);
            // The masks belong to the image, which all rows share, so they outlive the row that
            // set them. Whether a row subtracts is therefore decided by the view's switch, turned
            // off at the top of the loop.
            fourFrames->SetSubtractionMasks(std::move(masks));
            ASSERT_NE(lineView->GetGraph(true), nullptr);
            lineView->SwitchSubtraction(true, nullptr, nullptr, false);
            ASSERT_TRUE(lineView->IsSubtractionOn());
            ASSERT_NE(lineView->GetGraph(false), nullptr);
            // Without a subtraction stage in the graph a subtracting row would not test the
            // entry-to-frame mapping, so the row stops here instead of comparing frames.
            ASSERT_NE(lineView->GetGraph(false)->GetStage(ImageData::kSubtractionStage), nullptr);
        }
        // The returned copy is not kept: the check reads it back from the edit state, which also
        // shows that the hook left a working copy in place. The clone is taken before any frame is
        // recorded, so its list starts empty.
        Edit(MeasurementPtr(new StepKind(frames::DISTANCE)), kHitSegment);

        manager.OnViewFrameChanged(view, row.entry);

        const CMeasurementManager::EditState::Snapshot edit = EditOf(view);
        ASSERT_NE(CopyOf(edit), nullptr);
        // Comparing the whole list checks the number of calls as well as the value: a second call
        // with the same frame would fail too.
        EXPECT_EQ(CopyOf(edit)->frames, (std::vector<std::int32_t>{row.frame}));
        EXPECT_EQ(edit.hitState, kHitSegment);
        EXPECT_EQ(edit.modified & 1, 1);
        manager.GetEditState().Clear();
    }
}

TEST_F(ManagerViewHooks, AFrameChangeLeavesACreationAloneAndEndsASelectionNotShownOnTheNewFrame)
{
    ShowImage(fourFrames);
    // A raw pointer is enough because the edit state keeps the object as its working copy. It must
    // not be read after the Clear below, which drops that hold.
    auto* made = new StepKind(frames::DISTANCE);
    Create(MeasurementPtr(made), kHitCreating);
    manager.OnViewFrameChanged(view, 2);
    EXPECT_TRUE(made->frames.empty());
    EXPECT_EQ(EditOf(view).workingCopy.get(), made);
    manager.GetEditState().Clear();

    struct Row {
        const char* name;
        std::int32_t frame;
        bool staysSelected;
    };
    // The measurement is placed on frame index 1, so stepping to 1 keeps the selection and
    // stepping to 2 ends it. There is no working copy in these rows; the selection alone is
    // judged.
    const Row rows[] = {
        {"the frame it lies on", 1, true},
        {"another frame", 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const MeasurementPtr stored = On(fourFrames.get(), 1);
        Select(stored, 0);
        manager.OnViewFrameChanged(view, row.frame);
        EXPECT_EQ(EditOf(view).selected == stored, row.staysSelected);
        manager.GetEditState().Clear();
    }
}

TEST_F(ManagerViewHooks, AnImageChangeTakesADistanceBeingDrawnOntoAnOrdinaryImageAndEndsItWhereNoPointCanLie)
{
    // Each row is the second of two steps: the drawing first moves from slice 0 to slice 1, where
    // it must go on, and then to the row's image, where it must end.
    struct Row {
        const char* name;
        lines3dtest::ImagePtr image;
    };
    const Row rows[] = {
        {"a localizer", localizer},
        {"no image", nullptr},
    };
    // Scrolling, and a step the view is told of while no scrolling goes on (the kind then asks
    // nothing of the image).
    for (const int actionCode : {measurements::kScrollActionCode, 0})
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(actionCode);
            lineView->actionCode = actionCode;
            ShowImage(stack[0]);
            // The cursor has to be in place before BeginCreation, since the distance takes its
            // first end from there and not from an argument.
            PlaceCursor(ClientOf({0.4, 0.5}));
            utility::intrusive_ptr<CMeasurementDistance> distance(new CMeasurementDistance(nullptr));
            const std::int32_t flags = distance->BeginCreation(view);
            ASSERT_NE(flags & kHitCreating, 0);
            // The two groups are the two ends: group 0 is the pressed one and group 1 the one
            // still following the cursor. The image checks further down rely on this order.
            ASSERT_EQ(distance->GetGroupCount(), 2);
            Create(distance, flags);
            // The cursor moves away before the step, so the end being placed has a position of its
            // own on the next slice.
            PlaceCursor(ClientOf({0.6, 0.45}));

            ShowImage(stack[1]);
            manager.OnViewImageChanged(view, stack[1]);
            // The end being placed lies on the new slice; the first end stays where it was pressed.
            const CMeasurementManager::EditState::Snapshot edit = EditOf(view);
            // The very object being drawn must still be the working copy; the step may change it
            // but not put a clone in its place.
            ASSERT_EQ(edit.workingCopy, distance);
            EXPECT_EQ(distance->GetGroupImage(0), stack[0]);
            EXPECT_EQ(distance->GetGroupImage(1), stack[1]);
            EXPECT_EQ(edit.modified & 1, 1);

            ShowImage(row.image);
            manager.OnViewImageChanged(view, row.image);
            // Create sets a working copy without a selection, and HasEdit looks at both, so this
            // also fails if ending the drawing left a selection behind.
            EXPECT_FALSE(HasEdit(view));
        }
}

TEST_F(ManagerViewHooks, AnImageChangeEndsAnEditByTheKindAndWhatIsMoved)
{
    struct Row {
        const char* name;
        std::int32_t type;
        std::int32_t hitState;
        bool follows;
    };
    // Neither the kind nor the moved part decides alone: a distance follows by its point but not
    // as a whole, while a marker follows as a whole but not by its point.
    const Row rows[] = {
        {"a marker's point", frames::MARKER, kHitPoint, false},
        {"a profile's point", frames::PROFILE, kHitPoint, false},
        {"a distance's point", frames::DISTANCE, kHitPoint, true},
        {"a whole distance", frames::DISTANCE, kHitSegment, false},
        {"a whole angle", frames::ANGLE, kHitSegment, false},
        {"a whole marker", frames::MARKER, kHitSegment, true},
        {"a whole rectangle", frames::RECTANGLE, kHitSegment, true},
    };
    ShowImage(stack[0]);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Holding the copy here keeps it alive after the manager ends the edit, so that its
        // recorded images can still be read in the rows that do not follow.
        const MeasurementPtr copy = Edit(MeasurementPtr(new StepKind(row.type)), row.hitState);

        ShowImage(stack[1]);
        manager.OnViewImageChanged(view, stack[1]);

        EXPECT_EQ(HasEdit(view), row.follows);
        // The cast is sound because StepKind's Clone makes another StepKind.
        const auto& asked = static_cast<StepKind&>(*copy).images;
        // An edit that ends must not have asked the copy at all. The kind answers code 0 to every
        // image, so the ending comes from the manager's own choice by type and hit state. An edit
        // that follows asks exactly once, with the new slice.
        EXPECT_EQ(asked,
                  row.follows ? std::vector<const odm::Image*>{stack[1].get()} : std::vector<const odm::Image*>{});
        manager.GetEditState().Clear();
        // Goes back to the first slice so that the next row again steps from slice 0 to slice 1.
        ShowImage(stack[0]);
    }
}

TEST_F(ManagerViewHooks, ASelectionStaysWhileAnyImageOfTheViewsSlabShowsIt)
{
    SlabImageView slab;
    ASSERT_TRUE(slab.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane, 0x5153));
    // The edit is kept under the slab view's own key; the scene's key belongs to the other image
    // view.
    const std::int32_t slabKey = CMeasurementManager::ViewKeyOf(&slab);
    struct Row {
        const char* name;
        std::vector<lines3dtest::ImagePtr> entry;
        // Index into the stack of the slice the view itself shows. In the first row that is slice
        // 0 while the measurement lies on slice 1, so only the slab's entry can keep the
        // selection.
        std::size_t shownImage;
        bool staysSelected;
    };
    // The measurement lies on the second slice.
    const Row rows[] = {
        {"a slab of three holding its slice", {stack[0], stack[1], stack[2]}, 0, true},
        {"a slab of three without its slice", {stack[2], stack[3], stack[4]}, 3, false},
        {"no slab, another slice", {}, 0, false},
        {"no slab, its own slice", {}, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        slab.entry = row.entry;
        const lines3dtest::ImagePtr& shown = stack[row.shownImage];
        slab.Show(shown, 0);
        const MeasurementPtr stored = On(stack[1].get(), 0);
        manager.GetContainer().Add(stored);
        manager.GetEditState().SetSelected(slabKey, stored, 0);

        manager.OnViewImageChanged(&slab, shown);

        EXPECT_EQ(EditOf(&slab).selected == stored, row.staysSelected);
        manager.GetEditState().Clear();
    }
}

TEST_F(ManagerViewHooks, APlaneChangeTakesLineKindsAlongAndEndsWhatCannotFollow)
{
    const zolib::Plane plane(0, 0, 1, 5);
    CBaseView* section = MakeSectionView(plane);
    ASSERT_NE(section, nullptr);
    enum class Stage { Creating, Editing, Selected };
    struct Row {
        const char* name;
        Stage stage;
        std::int32_t type;
        bool shown; // a selected measurement's points on the section
        bool follows;
    };
    const Row rows[] = {
        {"a distance being drawn", Stage::Creating, frames::DISTANCE, true, true},
        {"a rectangle being drawn", Stage::Creating, frames::RECTANGLE, true, false},
        {"an edited rectangle", Stage::Editing, frames::RECTANGLE, true, true},
        {"a selection still shown", Stage::Selected, frames::DISTANCE, true, true},
        {"a selection shown no more", Stage::Selected, frames::DISTANCE, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Stays null in the selection rows, whose measurement is not a StepKind; the check of
        // recorded planes is then skipped and only the edit's survival counts.
        MeasurementPtr asked;
        if (row.stage == Stage::Creating) {
            asked = new StepKind(row.type);
            Create(asked, kHitCreating, section);
        } else if (row.stage == Stage::Editing) {
            asked = Edit(MeasurementPtr(new StepKind(row.type)), kHitSegment, section);
        } else {
            // Without an image the measurement has nothing to be shown by on the section, which
            // makes the row where the selection has to end.
            Select(On(row.shown ? stack[0].get() : nullptr), 0, section);
        }

        manager.OnSectionPlaneChanged(section, plane);

        EXPECT_EQ(HasEdit(section), row.follows);
        if (auto* kind = dynamic_cast<StepKind*>(asked.get())) {
            // A rectangle being drawn ends without being handed the plane, whereas an edited
            // rectangle gets it once: the stage matters as well as the type.
            EXPECT_EQ(kind->planes.size(), row.follows ? 1u : 0u);
            if (row.follows) {
                EXPECT_EQ(EditOf(section).modified & 1, 1);
            }
        }
        manager.GetEditState().Clear();
    }
    // The last row has cleared the edit state by now, so no edit is left for this view when it
    // goes. The section pointer must not be used after this.
    sectionView.reset();
}

TEST_F(ManagerViewHooks, ReplacingTheActiveViewMovesTheEditToTheNewView)
{
    editingtest::StandInView* other = MakeStandIn(frames::ToKind(frames::ViewType::Image));
    editingtest::StandInView* third = MakeStandIn(frames::ToKind(frames::ViewType::Image));
    ASSERT_NE(other, nullptr);
    ASSERT_NE(third, nullptr);
    const MeasurementPtr copy = Edit(MeasurementPtr(new StepKind(frames::DISTANCE)), kHitPoint);

    // An edit of another view stays where it is.
    manager.ReplaceActiveView(other, third);
    EXPECT_EQ(EditOf(view).workingCopy, copy);
    EXPECT_FALSE(HasEdit(third));

    manager.ReplaceActiveView(view, other);
    EXPECT_FALSE(HasEdit(view));
    const CMeasurementManager::EditState::Snapshot moved = EditOf(other);
    EXPECT_EQ(moved.workingCopy, copy);
    // The selection has to move together with its working copy and hit state; a copy arriving
    // alone would have lost the stored measurement it was made from.
    ASSERT_TRUE(moved.selected);
    EXPECT_EQ(moved.hitState, kHitPoint);
}

// A kind whose relinking answers the state the test sets.
class LinkKind final : public measurementtest::TestMeasurementKind {
public:
    LinkKind(std::int32_t state, std::int32_t answer) : m_answer(answer) { SetLinkState(state); }
    std::int32_t Relink() override
    {
        ++relinks;
        // The state changes together with the answer, so a caller that reads the link state
        // afterwards and one that uses the return value see the same outcome.
        SetLinkState(m_answer);
        return m_answer;
    }
    int relinks = 0;

private:
    std::int32_t m_answer;
};

TEST_F(ManagerViewHooks, RelinkingTellsTheViewsOnlyWhenAMeasurementBecameLinked)
{
    struct Row {
        const char* name;
        std::int32_t state;
        std::int32_t answer;
        int relinks;
        // The exact codes in the order they arrive; an empty list demands that nothing at all was
        // sent.
        std::vector<std::uint32_t> notified;
    };
    const Row rows[] = {
        {"a linked one is left alone", kMeasurementLinked, kMeasurementLinked, 0, {}},
        {"one stays unlinked", kMeasurementNotLinked, kMeasurementNotLinked, 1, {}},
        {"one became linked", kMeasurementNotLinked, kMeasurementLinked, 1, {69, 112}},
    };
    for (const bool single : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(single ? "one measurement" : "every measurement");
            // A fresh manager for each row holds just the two measurements added below, so no
            // earlier row's measurement can be relinked and add notifications.
            CMeasurementManager store;
            utility::intrusive_ptr<LinkKind> linked(new LinkKind(kMeasurementLinked, kMeasurementLinked));
            utility::intrusive_ptr<LinkKind> asked(new LinkKind(row.state, row.answer));
            store.GetContainer().Add(linked);
            store.GetContainer().Add(asked);
            // Drops whatever adding the measurements has sent, so that the comparison below sees
            // the relinking alone.
            notifications.Take();

            if (single)
                store.RelinkMeasurement(*asked);
            else
                store.RelinkMeasurements();

            EXPECT_EQ(asked->relinks, row.relinks);
            EXPECT_EQ(linked->relinks, 0);
            EXPECT_EQ(notifications.Take(), row.notified);
        }
    }
}

TEST_F(ManagerViewHooks, RelinkingEndsTheEdit)
{
    // Sets both a selection and a working copy, so the check below requires that neither survives.
    Edit(MeasurementPtr(new StepKind(frames::DISTANCE)), kHitPoint);
    manager.RelinkMeasurements();
    EXPECT_FALSE(HasEdit(view));
}

TEST_F(ManagerViewHooks, TheCursorUpdateLeavesAViewAloneUnlessItIsTheSelectedOneOfItsPaneOrForced)
{
    // The first row depends on this: were the view selected in its pane, the unforced update would
    // no longer be the case that leaves it alone.
    ASSERT_FALSE(view->IsSelectedInPane());
    struct Row {
        const char* name;
        bool force;
        int actionCode;
        bool measurementsVisible;
        bool editEnds;
    };
    // The edited kind answers every cursor step on an image view with the end of its edit.
    const Row rows[] = {
        {"not selected in its pane", false, 0, true, false},
        {"forced", true, 0, true, true},
        {"forced while the probe is dragged", true, 31, true, false},
        {"forced with the measurements hidden", true, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        lineView->actionCode = row.actionCode;
        // A named object, so that it lasts through the cursor update and the check; a temporary
        // would be gone before the update ran.
        const managertest::MeasurementsShown shown(row.measurementsVisible, view->GetFrame(),
                                                   Settings::TouchMode::OwnKeys);
        Edit(MeasurementPtr(new StepKind(frames::DISTANCE)), kHitSegment);

        manager.UpdateCursorState(view, row.force);

        // Because the kind ends its edit whenever it is asked, a surviving edit shows that the
        // update stopped before reaching it. Forcing overrides only the missing selection in the
        // pane, not the probe drag or the hidden measurements.
        EXPECT_EQ(HasEdit(view), !row.editEnds);
        manager.GetEditState().Clear();
    }
}

}
}
