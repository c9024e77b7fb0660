// The image view's left button: the play button of a video object comes before every mode, the
// press handlers that need content refuse without it, and a busy view lets only the tools start
// that need no content.
#include "platform/window/MessageFunctions.h"
#include "settings/ModalitySettings.h"
#include "tests/views/imageinput/ImageInputScene.h"

#include <gtest/gtest.h>

namespace {

using namespace imageinputtest;

// The press is sent as a window message, so the whole route from the message to either the play
// service or the pan handler is covered. Exactly one of the two must answer each press.
TEST_F(ImageInputScene, APressOnThePlayButtonOfAVideoPlaysItAndReachesNoModeHandler)
{
    const ImagePtr video = ImportVideo();
    ASSERT_TRUE(video);
    ASSERT_TRUE(CImageView::HasVideoStream(video));
    ASSERT_TRUE(MakeInputView());
    input->ShowObject(At(video), 0, false, false);
    ASSERT_TRUE(input->GetCurrentImage());
    SetMode(frames::VM_MOVE);

    // The 512 x 512 client puts the button at (219, 230) to (293, 281), right and bottom outside.
    const RECT button = CImageView::GetPlayButtonRect(RECT{0, 0, kCellSize, kCellSize});
    // The button is 74 x 51 and centred in the client: (512 - 74) / 2 = 219 from the left and (512
    // - 51) / 2 = 230.5, cut to 230, from the top. The table below depends on these numbers, so a
    // changed layout stops the test here.
    ASSERT_EQ(button.left, 219);
    ASSERT_EQ(button.top, 230);
    ASSERT_EQ(button.right - button.left, 74);
    ASSERT_EQ(button.bottom - button.top, 51);
    struct Case {
        POINT point;
        bool plays;
    };
    // The points are the centre, the first and last pixels inside (219, 230 and 292, 280), and
    // then one pixel beyond the left, right, top and bottom edges.
    const Case cases[] = {
        {{256, 256}, true},  {{219, 230}, true},  {{292, 280}, true},  {{218, 256}, false},
        {{293, 256}, false}, {{256, 229}, false}, {{256, 281}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        // The services and the view are shared by all cases, so what they recorded is reset before
        // each press.
        scope.services->played.clear();
        input->panPresses = 0;
        SetMode(frames::VM_MOVE);
        // A mouse message carries y in the high word and x in the low word. The client coordinates
        // here are not negative, so the plain shift and OR need no masking.
        const auto at = static_cast<LPARAM>((static_cast<DWORD>(c.point.y) << 16) | static_cast<DWORD>(c.point.x));
        ::SendMessageW(input->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        EXPECT_EQ(scope.services->played.size(), c.plays ? 1u : 0u);
        EXPECT_EQ(input->panPresses, c.plays ? 0 : 1);
        // A pan press changes the mode to its drag, so an unchanged mode shows that the play
        // button kept the press from the pan handler.
        EXPECT_EQ(Mode(), c.plays ? frames::VM_MOVE : frames::VM_ACTIVE_MOVE);
        // The pan press switched to its drag; the release ends it.
        ::SendMessageW(input->GetSafeHwnd(), WM_LBUTTONUP, 0, at);
        EXPECT_EQ(Mode(), frames::VM_MOVE);
    }
}

TEST_F(ImageInputScene, AnImageThatIsNoVideoHasNoPlayButton)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeInputView());
    input->ShowObject(At(image), 0, false, false);
    SetMode(frames::VM_MOVE);
    // This is the centre point that starts playback in a video, so only the kind of image can
    // explain why the pan tool gets the press here.
    input->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, POINT{256, 256});
    EXPECT_TRUE(scope.services->played.empty());
    EXPECT_EQ(input->panPresses, 1);
    EXPECT_EQ(Mode(), frames::VM_ACTIVE_MOVE);
}

// The action flag is set although no drag begins. Code that reads the flag therefore cannot take
// it to mean that the frame is in one of the drag modes.
TEST_F(ImageInputScene, WithoutAnImageThePlainPressesOnlyMarkTheActionAndKeepTheMode)
{
    ASSERT_TRUE(MakeInputView());
    for (const int mode : {frames::VM_MOVE, frames::VM_ZOOM, frames::VM_GRAY, frames::VM_STACK}) {
        SCOPED_TRACE(mode);
        SetMode(mode);
        input->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, POINT{100, 100});
        EXPECT_EQ(Mode(), mode);
        EXPECT_TRUE(input->IsActionInProgressForTest());
        // No release is sent, so the flag would stay set and the check of the next mode would pass
        // without its press doing anything.
        input->ClearActionInProgressForTest();
    }
}

TEST_F(ImageInputScene, AWindowLevelPressTakesTheModalitysWayOfAdjusting)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeInputView());
    input->ShowObject(At(image), 0, false, false);
    SetMode(frames::VM_GRAY);
    input->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, POINT{100, 100});
    EXPECT_EQ(Mode(), frames::VM_ACTIVE_GRAY);
    // The expected value is read from the settings instead of written out, so the test holds for
    // whichever way of adjusting is configured for CT.
    EXPECT_EQ(input->ValueMode(), Settings::GetModalityAdjustGrayScale("CT"));
}

TEST_F(ImageInputScene, APressWithoutAToolTakesASectionLineElseStartsAMeasurement)
{
    const ImagePtr image = ImportFile("CT_small.dcm");
    ASSERT_TRUE(image);
    ASSERT_TRUE(MakeInputView());
    struct Case {
        const char* name;
        bool shown;
        int mode;
        bool sectionLineHit;
        bool takesSectionLine;
        int measurementPresses;
    };
    // The row without an image has to come first, because nothing takes the image away again once
    // a later row has shown it. Its hit is true, which proves that a section line is not taken
    // without an image.
    const Case cases[] = {
        {"no image", false, frames::VM_UNKNOWN, true, false, 1},
        {"on a section line", true, frames::VM_UNKNOWN, true, true, 0},
        {"beside the section lines", true, frames::VM_UNKNOWN, false, false, 1},
        {"measuring on a section line", true, frames::VM_MEASURE, true, false, 1},
        {"section plane move on a line", true, frames::VM_SECT_PLANE_MOVE, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shown)
            input->ShowObject(At(image), 0, false, false);
        SetMode(c.mode);
        scope.services->sectionLineHit = c.sectionLineHit;
        input->measurementPresses = 0;
        input->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, POINT{120, 140});
        EXPECT_EQ(Mode() == frames::VM_ACTIVE_SECTION_LINE, c.takesSectionLine);
        EXPECT_EQ(input->measurementPresses, c.measurementPresses);
        input->ClearActionInProgressForTest();
    }
}

TEST_F(ImageInputScene, TheReleaseOfTheLinkedViewsDragsReturnsToTheirMode)
{
    ASSERT_TRUE(MakeInputView());
    for (const int mode : {frames::VM_3D_VOLUME_MOVE, frames::VM_3D_VOLUME_ZOOM}) {
        SCOPED_TRACE(mode);
        // The drag's code is taken to be the one right after its tool's mode, so renumbering these
        // modes breaks this setup. The frame starts in the drag and the view's action code holds
        // the tool's mode, so the final check needs the release to change the mode.
        SetMode(mode + 1);
        input->SetFrameActionCode(mode);
        input->DispatchButtonUpAction(WM_LBUTTONUP, 0, POINT{10, 10});
        EXPECT_EQ(Mode(), mode);
        EXPECT_FALSE(input->IsActionInProgressForTest());
    }
}

TEST_F(ImageInputScene, ABusyViewRefusesEveryPressButTheToolsThatNeedNoContent)
{
    ASSERT_TRUE(MakeInputView());
    // The table holds pointers to these handler objects, not copies, so they need a lifetime at
    // least as long as the table's.
    static const CBaseView::ButtonHandler magnify{&CBaseView::OnMagnifyButtonDown};
    static const CBaseView::ButtonHandler stack{&CBaseView::OnStackButtonDown};
    static const CBaseView::ButtonHandler pan{&CBaseView::OnPanButtonDown};
    static const CBaseView::ButtonHandler windowLevel{&CBaseView::OnWindowLevelButtonDown};
    struct Case {
        const char* name;
        const CBaseView::ButtonHandler* handler;
        int mode;
        bool refusedWhileBusy;
    };
    // The dispatch handler appears with several modes because its answer depends on the mode: no
    // tool and the magnifier pass, pan and measurement are refused. The pan handler given directly
    // is refused even when the frame has no tool.
    const Case cases[] = {
        {"magnifier", &magnify, frames::VM_MOVE, false},
        {"stack", &stack, frames::VM_MOVE, false},
        {"context menu", CBaseView::ContextCommandHandler(), frames::VM_MOVE, false},
        {"dispatch, no tool", CBaseView::DispatchButtonActionHandler(), frames::VM_UNKNOWN, false},
        {"dispatch, magnifier", CBaseView::DispatchButtonActionHandler(), frames::VM_MAGNIFY, false},
        {"dispatch, pan", CBaseView::DispatchButtonActionHandler(), frames::VM_MOVE, true},
        {"dispatch, measurement", CBaseView::DispatchButtonActionHandler(), frames::VM_MEASURE, true},
        {"release", CBaseView::DispatchButtonUpActionHandler(), frames::VM_UNKNOWN, true},
        {"pan", &pan, frames::VM_UNKNOWN, true},
        {"window/level", &windowLevel, frames::VM_UNKNOWN, true},
        {"none", nullptr, frames::VM_UNKNOWN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMode(c.mode);
        input->SetWaitingForData(false);
        // Every handler, even the null one, is accepted while the view is not waiting, so a
        // refusal below comes from the busy state alone.
        EXPECT_FALSE(input->RefusesPress(c.handler));
        input->SetWaitingForData(true);
        EXPECT_EQ(input->RefusesPress(c.handler), c.refusedWhileBusy);
    }
    input->SetWaitingForData(false);
}

}
