// The manual shutter of a real image view made and edited through the tracker rows: the
// rectangle tool's drag becomes the view's shutter (the image outside it painted in the shutter
// colour), in whichever direction it was dragged, and a drag of its right handle moves only the
// right edge. Only bitmap views get a tracker.
#include "frames/generic/ViewModes.h"
#include "tests/measurements/manager/wiring/ManagerWiringScene.h"
#include "tests/measurements/shuttertracker/ShutterTrackerScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace shuttertrackertest {
namespace {

class ManualShutterTracking : public ShutterTrackerScene {
protected:
    void SetUp() override
    {
        ShutterTrackerScene::SetUp();
        if (HasFatalFailure())
            return;
        topLeft = ClientOfImage(0.25, 0.25);
        bottomRight = ClientOfImage(0.75, 0.75);
        Repaint();
        // Points inside and outside the coming shutter, all on the image, with the image's own
        // pixels there; outside ones that are the shutter colour already would show nothing.
        shutterColour = view->GetBackgroundColor();
        const POINT inside[] = {ClientOfImage(0.5, 0.5), ClientOfImage(0.3, 0.6), ClientOfImage(0.7, 0.4)};
        const POINT outside[] = {ClientOfImage(0.5, 0.1), ClientOfImage(0.1, 0.5), ClientOfImage(0.9, 0.5),
                                 ClientOfImage(0.5, 0.9)};
        for (const POINT& at : inside)
            insideProbes.push_back({at, Pixel(at)});
        for (const POINT& at : outside) {
            outsideProbes.push_back({at, Pixel(at)});
            ASSERT_NE(Pixel(at), shutterColour) << "a probe where the image is the shutter colour anyway";
        }
    }

    void Repaint()
    {
        view->Invalidate(FALSE);
        view->UpdateWindow();
    }

    // The shutter tool's press at `from` with a drag to `to` queued before it.
    void DragNewShutter(POINT from, POINT to)
    {
        view->SetCurrentAction(frames::VM_SHUTTER_RECTANGLE, false);
        PostMove(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
        PostMove(to);
        PostRelease(to);
        view->OnShutterRectangleButtonDown(MK_LBUTTON, from);
        DrainQueue();
        Repaint();
    }

    void ExpectImageInsideAndShutterOutside()
    {
        for (const Probe& probe : insideProbes) {
            SCOPED_TRACE(testing::Message() << "inside (" << probe.at.x << ", " << probe.at.y << ")");
            EXPECT_EQ(Pixel(probe.at), probe.imageColour);
        }
        for (const Probe& probe : outsideProbes) {
            SCOPED_TRACE(testing::Message() << "outside (" << probe.at.x << ", " << probe.at.y << ")");
            EXPECT_EQ(Pixel(probe.at), shutterColour);
        }
    }

    struct Probe {
        POINT at;
        COLORREF imageColour;
    };
    POINT topLeft{};
    POINT bottomRight{};
    COLORREF shutterColour = 0;
    std::vector<Probe> insideProbes;
    std::vector<Probe> outsideProbes;
};

TEST_F(ManualShutterTracking, ADraggedRectangleBecomesTheShutterInEitherDirection)
{
    struct Case {
        const char* name;
        bool upAndLeft;
    };
    const Case cases[] = {{"down and right", false}, {"up and left", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->ClearManualShutter();
        if (c.upAndLeft)
            DragNewShutter(bottomRight, topLeft);
        else
            DragNewShutter(topLeft, bottomRight);
        ASSERT_TRUE(view->HasManualShutter());
        EXPECT_EQ(view->GetManualShutterType(), 1);
        EXPECT_EQ(view->GetActionCode(0, POINT{0, 0}), 0);
        RECT shutter{};
        ASSERT_TRUE(view->GetShutterRect(shutter, nullptr));
        // The tracker's rectangle holds its outline; the shutter is what lies inside it.
        EXPECT_EQ(shutter.left, topLeft.x + 1);
        EXPECT_EQ(shutter.top, topLeft.y + 1);
        EXPECT_EQ(shutter.right, bottomRight.x - 1);
        EXPECT_EQ(shutter.bottom, bottomRight.y - 1);
        ExpectImageInsideAndShutterOutside();
        if (!c.upAndLeft)
            SaveScreenshot("manual-shutter-dragged.png");
    }
}

TEST_F(ManualShutterTracking, DraggingTheRightHandleMovesOnlyTheRightEdge)
{
    DragNewShutter(topLeft, bottomRight);
    RECT before{};
    ASSERT_TRUE(view->GetShutterRect(before, nullptr));
    // The rectangle tool again: the view makes a tracker over its shutter.
    view->SetCurrentAction(frames::VM_SHUTTER_RECTANGLE, false);
    // The right middle handle of 10 lies inside the line, 1 outside the shutter.
    const POINT press{before.right - 4, (before.top + before.bottom) / 2};
    const POINT to{press.x + 40, press.y + 7};
    PostMove(POINT{press.x + 20, press.y});
    PostMove(to);
    PostRelease(to);
    view->OnShutterEditButtonDown(MK_LBUTTON, press);
    DrainQueue();
    Repaint();
    SaveScreenshot("manual-shutter-right-edge.png");
    RECT after{};
    ASSERT_TRUE(view->GetShutterRect(after, nullptr));
    // The right edge follows the press's 40 pixels; the edges the drag did not move stay where
    // they were.
    EXPECT_EQ(after.right, before.right + 40);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.bottom, before.bottom);
    // What the right edge uncovered shows the image now; beyond it the shutter colour stays.
    const POINT uncovered{before.right + 20, press.y};
    const POINT beyond{before.right + 46, press.y};
    EXPECT_NE(Pixel(uncovered), shutterColour);
    EXPECT_EQ(Pixel(beyond), shutterColour);
    EXPECT_EQ(Pixel(ClientOfImage(0.5, 0.1)), shutterColour) << "above, it is still cut";
}

TEST_F(ManualShutterTracking, ReleasingTheTrackerDuringItsDragEndsTheDrag)
{
    // What the loop dispatches meanwhile lets the view let its tracker go: the shutter cleared (as
    // showing another image does) or a Ctrl+wheel zoom. The drag ends there, the press's release
    // still queued, and leaves the view as that message made it.
    struct Case {
        const char* name;
        bool zoom;
    };
    const Case cases[] = {{"shutter cleared", false}, {"Ctrl+wheel zoom", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->ClearManualShutter();
        DragNewShutter(topLeft, bottomRight);
        ASSERT_TRUE(view->HasManualShutter());
        RECT before{};
        ASSERT_TRUE(view->GetShutterRect(before, nullptr));
        const double zoomBefore = view->GetEffectiveZoom();
        view->SetCurrentAction(frames::VM_SHUTTER_RECTANGLE, false);
        const POINT press{before.right - 4, (before.top + before.bottom) / 2};
        ScriptWindow script;
        PostMove(POINT{press.x + 20, press.y});
        if (c.zoom) {
            // The wheel zooms the selected view only.
            ASSERT_TRUE(view->GetPane() != nullptr && view->GetPane()->SelectView(0));
            // A notch away from the user, Ctrl held, at the press (screen coordinates).
            const POINT screen = ScreenOf(press);
            ::PostMessageW(view->GetSafeHwnd(), WM_MOUSEWHEEL,
                           static_cast<WPARAM>((static_cast<DWORD>(WHEEL_DELTA) << 16) | MK_CONTROL),
                           static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(screen.y)) << 16) |
                                               static_cast<WORD>(screen.x)));
        } else
            script.Post([this] { view->ClearManualShutter(); });
        PostMove(POINT{press.x + 40, press.y});
        PostRelease(POINT{press.x + 40, press.y});
        view->OnShutterEditButtonDown(MK_LBUTTON, press);

        EXPECT_EQ(::GetCapture(), nullptr);
        MSG queued{};
        EXPECT_NE(::PeekMessageW(&queued, view->GetSafeHwnd(), WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE), FALSE)
            << "the loop ended when the tracker was let go";
        DrainQueue();
        if (c.zoom) {
            EXPECT_NE(view->GetEffectiveZoom(), zoomBefore);
            EXPECT_TRUE(view->HasManualShutter());
            EXPECT_EQ(view->GetManualShutterType(), 1);
        } else {
            EXPECT_FALSE(view->HasManualShutter());
        }
        EXPECT_EQ(view->GetActionCode(0, POINT{0, 0}), 0);
    }
}

TEST_F(ManualShutterTracking, OnlyABitmapViewGetsATracker)
{
    // A view that gives itself a bitmap view's type code without being one.
    wiringtest::PlainView plain;
    EXPECT_EQ(services.CreateShutterTracker(plain, RECT{10, 10, 50, 50}), nullptr);
    CShutterRectTracker* tracker = services.CreateShutterTracker(*view, RECT{10, 10, 50, 50});
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->m_view, view);
    EXPECT_EQ(tracker->m_nHandleSize, 10);
    EXPECT_EQ(tracker->m_sizeMin.cx, 5);
    EXPECT_EQ(tracker->m_sizeMin.cy, 5);
    EXPECT_EQ(tracker->m_nStyle, UINT(CShutterRectTracker::solidLine));
    services.SetShutterTrackerRect(tracker, RECT{40, 30, 20, 10});
    const RECT answered = services.GetShutterTrackerRect(tracker);
    EXPECT_EQ(CRect(answered), CRect(19, 9, 41, 31)) << "normalised, with the line around the shutter";
    EXPECT_EQ(tracker->m_rectInitial, CRect(19, 9, 41, 31)) << "the initial rectangle goes with it";
    services.DestroyShutterTracker(tracker);
    EXPECT_FALSE(services.TrackShutter(nullptr, *view, POINT{20, 20}, 0, true));
}

}
}
