// The image view's wheel: in the selected view of a normal pane (the kind the working areas
// make, with the frame's segment manager) it steps the active segment one image per notch and keeps the rest of the delta with its sign; Ctrl, and Shift while the
// magnifier is dragged, zoom instead.
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/views/imageinput/ImageInputScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace imageinputtest;

LRESULT SendWheel(CWnd& view, UINT flags, short delta)
{
    const auto wParam = static_cast<WPARAM>((static_cast<DWORD>(static_cast<WORD>(delta)) << 16) | (flags & 0xFFFF));
    const auto lParam = static_cast<LPARAM>((100u << 16) | 100u);
    return ::SendMessageW(view.GetSafeHwnd(), WM_MOUSEWHEEL, wParam, lParam);
}

class ImageViewWheel : public ImageInputScene {
protected:
    void SetUp() override
    {
        image = ImportFile("CT_small.dcm");
        ASSERT_TRUE(image);
        ASSERT_TRUE(MakeInputView(kNormalPane));
        input->ShowObject(At(image), 0, false, false);
    }

    // The pane kinds: normal, and without segment manager (the print composer's).
    static constexpr std::int32_t kNormalPane = 0;
    static constexpr std::int32_t kPaneWithoutSegments = 1;

    ImagePtr image;
};

TEST_F(ImageViewWheel, DeltasBecomeStepsOnceANotchIsFullAndTheRestKeepsItsSign)
{
    struct Case {
        const char* name;
        std::vector<short> deltas;
        std::vector<int> steps;
        int remainder;
    };
    const Case cases[] = {
        {"two halves", {60, 60}, {-1}, 0},
        {"just short of a notch", {119}, {}, 119},
        {"two halves towards the user", {-60, -60}, {1}, 0},
        {"two notches at once", {240}, {-2}, 0},
        {"a notch and a bit", {130}, {-1}, 10},
        {"back and forth", {100, -100}, {}, 0},
        {"the rest of a turn back", {-130, 15}, {1}, 5},
        {"the largest turn towards the user", {-32768}, {273}, -8},
        {"the largest turn away", {32767}, {-273}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stepFrame.steps.clear();
        // Back to no remainder: a whole turn the other way is kept at 0.
        while (input->WheelRemainder() != 0)
            SendWheel(*input, 0, static_cast<short>(-input->WheelRemainder()));
        stepFrame.steps.clear();
        for (const short delta : c.deltas)
            EXPECT_EQ(SendWheel(*input, 0, delta), TRUE);
        std::vector<int> deltas;
        for (const StepFrame::Step& step : stepFrame.steps) {
            deltas.push_back(step.delta);
            EXPECT_EQ(step.kind, 3);
            EXPECT_EQ(step.third, 1);
        }
        EXPECT_EQ(deltas, c.steps);
        EXPECT_EQ(input->WheelRemainder(), c.remainder);
    }
}

TEST_F(ImageViewWheel, ShiftStepsWithItsOwnKind)
{
    SendWheel(*input, MK_SHIFT, -120);
    ASSERT_EQ(stepFrame.steps.size(), 1u);
    EXPECT_EQ(stepFrame.steps[0], (StepFrame::Step{1, 4, 1}));
}

// Alt held steps the frames of a multi-frame image, else the images.
TEST_F(ImageViewWheel, AltStepsImagesOfASingleFrameImage)
{
    input->SetFocus();
    const auto deliverAlt = [](platform::InputKind kind) {
        platform::InputRecord record;
        record.kind = kind;
        record.virtualKey = VK_MENU;
        record.time = 100;
        platform::DeliverInput(record);
        qvtest::DrainQueue();
    };
    deliverAlt(platform::InputKind::KeyDown);
    ASSERT_NE(::GetKeyState(VK_MENU) & 0x8000, 0);
    ASSERT_EQ(input->GetFrameCount(), 1u);
    SendWheel(*input, 0, 120);
    deliverAlt(platform::InputKind::KeyUp);
    ASSERT_EQ(stepFrame.steps.size(), 1u);
    EXPECT_EQ(stepFrame.steps[0], (StepFrame::Step{-1, 2, 1}));
}

TEST_F(ImageViewWheel, ShiftWhileTheMagnifierIsDraggedTakesTheZoomWheelLikeCtrl)
{
    // Outside the magnifier's drag Ctrl zooms the view itself.
    const double start = input->GetZoom();
    SendWheel(*input, MK_CONTROL, 120);
    EXPECT_NE(input->GetZoom(), start);
    input->SetZoom(start);

    // During the drag Ctrl and Shift both go the zoom wheel's way, which leaves the view's own
    // zoom to the magnifier: neither steps images nor leaves a remainder.
    SetMode(frames::VM_ACTIVE_MAGNIFY);
    for (const UINT keys : {UINT{MK_CONTROL}, UINT{MK_SHIFT}}) {
        SendWheel(*input, keys, 120);
        EXPECT_DOUBLE_EQ(input->GetZoom(), start) << keys;
        EXPECT_TRUE(stepFrame.steps.empty()) << keys;
        EXPECT_EQ(input->WheelRemainder(), 0) << keys;
    }

    // Without the magnifier's drag Shift steps.
    SetMode(frames::VM_UNKNOWN);
    SendWheel(*input, MK_SHIFT, 120);
    EXPECT_EQ(stepFrame.steps.size(), 1u);
}

TEST_F(ImageViewWheel, ARestrictedObjectIsNotZoomedByTheWheel)
{
    ASSERT_TRUE(RestrictStudyOf(image));
    ASSERT_TRUE(input->IsShownObjectRestricted());
    const int changes = input->geometryChanges;
    const double zoom = input->GetZoom();
    EXPECT_EQ(SendWheel(*input, MK_CONTROL, 120), TRUE);
    EXPECT_EQ(input->GetZoom(), zoom);
    EXPECT_EQ(input->geometryChanges, changes);
    EXPECT_TRUE(stepFrame.steps.empty());
}

TEST_F(ImageViewWheel, AViewThatIsNotSelectedOrInAnotherPaneDoesNotStep)
{
    inputPane->selected = nullptr;
    SendWheel(*input, 0, 120);
    EXPECT_TRUE(stepFrame.steps.empty());
    EXPECT_EQ(input->WheelRemainder(), 0);

    // The selected view of a pane without segment manager has no segment to step.
    input->DestroyWindow();
    input.reset();
    inputPane->DestroyWindow();
    ASSERT_TRUE(MakeInputView(kPaneWithoutSegments));
    input->ShowObject(At(image), 0, false, false);
    SendWheel(*input, 0, 120);
    EXPECT_TRUE(stepFrame.steps.empty());
    EXPECT_EQ(input->WheelRemainder(), 0);
}

}
