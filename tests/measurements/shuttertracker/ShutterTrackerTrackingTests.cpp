// The shutter tracker's mouse loop on a real image view: what the edges do under the handles
// and the move area, the ways a drag is cancelled, the answer when the view went on to another
// image or section plane meanwhile, the snap back while the cursor is outside the view, a quit
// arriving during the drag, and a capture that is taken before or during it.
#include "tests/measurements/label/MappedViews.h"
#include "tests/measurements/shuttertracker/ShutterTrackerScene.h"

#include "workspace/segments/ISegmentImageView.h"

#include <gtest/gtest.h>

#include <chrono>
#include <semaphore>
#include <thread>

namespace shuttertrackertest {
namespace {

// Drives the tracker's own modal loop without a user: each test posts the mouse moves, keys and
// script steps first, then calls Track, TrackRubberBand or the rows' TrackShutter, which takes
// them from the thread's queue in that order. Afterwards the test reads the answer, the rectangle
// and the capture. Steps posted through a ScriptWindow run inside the loop between two mouse
// messages, which is how the image, the plane, the cursor or the capture changes during a drag.
// Whatever the loop left in the queue is drained before the next case, as it would otherwise steer
// that case's drag.
constexpr POINT kRightHandle{296, 175};  // 4 left of the right edge
// The press keeps its distance to the dragged edges, so a release at (196, 196) puts the corner at
// (200, 200).
constexpr POINT kCornerHandle{296, 246}; // 4 left of and above the bottom-right corner
constexpr POINT kMiddle{200, 175};

using ShutterTracking = ShutterTrackerScene;

// The move and the release differ in each case, so the expected rectangles show that the point of
// the release decides and not the last move before it.
TEST_F(ShutterTracking, TheHandleEdgesOrTheWholeRectangleFollowTheMouse)
{
    // Edges follow the mouse by the press's offset. The middle moved from (200, 175) to (250, 205)
    // shifts all four by 50 and 30; the right handle released at x 346 gives 346 + 4 = 350 and
    // ignores y.
    struct Case {
        const char* name;
        POINT press;
        POINT move;
        POINT release;
        CRect expected;
        bool resized;
    };
    // In the last case the right edge would land at 96 + 4 = 100, on the left edge, so the minimum
    // width of 5 holds it at 105, while the bottom follows freely to 160 + 4 = 164.
    const Case cases[] = {
        {"the move area moves it whole", kMiddle, {230, 195}, {250, 205}, {150, 130, 350, 280}, false},
        {"the right handle moves only the right edge",
         kRightHandle,
         {320, 100},
         {346, 190},
         {100, 100, 350, 250},
         true},
        {"the corner moves right and bottom", kCornerHandle, {250, 220}, {196, 196}, {100, 100, 200, 200}, true},
        {"past the opposite edge the minimum holds", kCornerHandle, {150, 200}, {96, 160}, {100, 100, 105, 164}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tracker = MakeTracker(kShutter);
        ASSERT_TRUE(tracker);
        PostMove(c.move);
        PostRelease(c.release);
        EXPECT_TRUE(tracker->Track(view, c.press, false, nullptr));
        EXPECT_EQ(tracker->m_rect, c.expected);
        // The rectangle from before the drag stays in m_rectSaved, even after a drag that
        // succeeded.
        EXPECT_EQ(tracker->m_rectSaved, CRect(kShutter));
        EXPECT_EQ(tracker->m_bResized, c.resized);
        EXPECT_FALSE(tracker->m_bFinished);
        EXPECT_EQ(::GetCapture(), nullptr);
        DrainQueue();
    }
}

// Track's answer covers more than the rectangle: it is also true when the view's section plane is
// another one at the end than at the start. The four cases tell a different plane from the same
// plane written differently.
TEST_F(ShutterTracking, ASectionPlaneMovedMeanwhileAnswersTrueAndOneReversedDoesNot)
{
    // A section view where the image view is, its plane answered by the section services. It
    // stays hidden: it has no series to paint.
    labeltest::SectionPlanes sections;
    // Declared after the planes it refers to, so that it is undone before they are destroyed.
    const auto sectionOverride = views::OverrideSectionServices(sections);
    labeltest::LabelSectionView section;
    ASSERT_TRUE(section.Create(nullptr, L"", WS_CHILD, RECT{0, 0, 512, 512}, &host->window, 0x5152));
    // The coefficients (0, 0, 1, -40) and (0, 0, -1, 40) describe the same set of points, so the
    // reversed normal must not count as a change, while -41 in place of -40 is another, parallel
    // plane.
    const zolib::Plane start(0, 0, 1, -40);
    struct Case {
        const char* name;
        zolib::Plane meanwhile;
        bool answer;
    };
    const Case cases[] = {
        {"the plane as it was", start, false},
        {"the same plane with its normal reversed", zolib::Plane(0, 0, -1, 40), false},
        {"the plane moved along its normal", zolib::Plane(0, 0, 1, -41), true},
        {"the plane turned", zolib::Plane(0, 1, 0, -40), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sections.sectionView = &section;
        // The script step of the previous case changed the plane, so each case has to set it back
        // before its tracker is made.
        sections.plane = start;
        // Built directly because the scene's MakeTracker makes trackers for the image view only;
        // the handle size of 10 is then set by hand so that kRightHandle hits the same handle.
        CShutterRectTracker tracker(kShutter, CShutterRectTracker::solidLine, &section);
        tracker.m_nHandleSize = 10;
        ScriptWindow script;
        // The rectangle is dragged away first and returned later, so the plane changes in the
        // middle of a real drag and not before it.
        PostMove(POINT{346, 190});
        script.Post([&sections, &c] { sections.plane = c.meanwhile; });
        // Released where pressed: the rectangle itself is unchanged.
        PostMove(kRightHandle);
        PostRelease(kRightHandle);
        EXPECT_EQ(tracker.Track(&section, kRightHandle, false, nullptr), c.answer);
        // Proves that the plane did change while the loop ran; without it a false answer could
        // just mean that the step was never dispatched.
        EXPECT_EQ(script.Ran(), 1);
        EXPECT_EQ(tracker.m_rect, CRect(kShutter));
        DrainQueue();
    }
}

// TrackShutter is given the mouse flags and not an inversion switch. Zero holds the minimum, and
// both the button flag and the shift flag alone permit the inversion.
TEST_F(ShutterTracking, AnyMouseFlagOfTheViewLetsTheRowsDragTheRectangleInsideOut)
{
    // The corner dragged 46 pixels past the left edge: turned inside out, or held at the minimum.
    struct Case {
        const char* name;
        UINT flags;
        LONG right;
    };
    // The release at x 50 puts the right edge at 50 + 4 = 54, left of the left edge at 100.
    // Without inversion it stops at 100 + 5 = 105.
    const Case cases[] = {{"no flags", 0, 105}, {"left button", MK_LBUTTON, 54}, {"shift only", MK_SHIFT, 54}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tracker = MakeTracker(kShutter);
        ASSERT_TRUE(tracker);
        PostMove(POINT{150, 200});
        PostRelease(POINT{50, 160});
        EXPECT_TRUE(services.TrackShutter(tracker.get(), *view, kCornerHandle, c.flags, false));
        EXPECT_EQ(tracker->m_rect.right, c.right);
        // The left edge stays at 100 in each case: an inverted rectangle is left with right below
        // left and is not normalised.
        EXPECT_EQ(tracker->m_rect.left, 100);
        DrainQueue();
    }
}

// Two ways to get false without a cancel: the press hits nothing, or the drag ends with the
// rectangle it began with.
TEST_F(ShutterTracking, APressOffTheTrackerOrAReleaseWithoutChangeAnswersFalse)
{
    const auto tracker = MakeTracker(kShutter);
    PostRelease(POINT{400, 400});
    EXPECT_FALSE(tracker->Track(view, POINT{400, 400}, false, nullptr)) << "nothing under the press";
    EXPECT_EQ(::GetCapture(), nullptr);
    // A press that misses need not consume the posted release, which would otherwise end the
    // second drag at (400, 400) with a changed rectangle.
    DrainQueue();
    PostRelease(kRightHandle);
    EXPECT_FALSE(tracker->Track(view, kRightHandle, false, nullptr)) << "released where pressed";
    EXPECT_EQ(tracker->m_rect, CRect(kShutter));
}

// A cancel puts the saved rectangle back, answers false and gives up the capture. The key A posted
// between the two moves shows that other keys do not end the drag.
TEST_F(ShutterTracking, EscapeOrTheRightButtonAfterDraggingRestoresTheRectangle)
{
    struct Case {
        const char* name;
        bool escape; // else the right button
    };
    const Case cases[] = {{"Escape", true}, {"right button", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tracker = MakeTracker(kShutter);
        PostMove(POINT{346, 190});
        PostKey('A'); // any other key goes on
        PostMove(POINT{366, 190});
        if (c.escape)
            PostKey(VK_ESCAPE);
        else
            PostMouse(WM_RBUTTONDOWN, POINT{350, 190});
        // Must have no effect: were the cancel overlooked, this release would end the drag with
        // the right edge at 370 and the answer true.
        PostRelease(POINT{366, 190});
        EXPECT_FALSE(tracker->Track(view, kRightHandle, false, nullptr));
        EXPECT_EQ(tracker->m_rect, CRect(kShutter));
        // The flag is set here and stays false after a completed drag, so it tells a drag
        // cancelled after movement from one that was carried through.
        EXPECT_TRUE(tracker->m_bFinished) << "cancelled after it had moved";
        EXPECT_EQ(::GetCapture(), nullptr);
        DrainQueue();
    }
}

// The answer is true as soon as the view shows another image than at the start, even though the
// rectangle is back where it was in all three cases.
TEST_F(ShutterTracking, AnotherImageShownMeanwhileAnswersTrueEvenWhenCancelled)
{
    const ImagePtr other = ImportFile("MR_small.dcm");
    ASSERT_TRUE(other);
    struct Case {
        const char* name;
        bool changeImage;
        bool escape; // else released where pressed
        bool answer;
    };
    const Case cases[] = {
        {"escaped, same image", false, true, false},
        {"escaped, another image", true, true, true},
        {"unchanged rectangle, another image", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ImagePtr before = view->GetCurrentImage();
        // Each case relies on the previous one having shown the first image again; otherwise the
        // comparison with `before` would prove nothing.
        ASSERT_EQ(before, image);
        const auto tracker = MakeTracker(kShutter);
        ScriptWindow script;
        PostMove(POINT{346, 190});
        if (c.changeImage)
            script.Post([this, &other] { view->ShowObjectAtFrame(other, 0, false, false); });
        if (c.escape) {
            PostKey(VK_ESCAPE);
        } else {
            PostMove(kRightHandle);
            PostRelease(kRightHandle);
        }
        EXPECT_EQ(tracker->Track(view, kRightHandle, false, nullptr), c.answer);
        EXPECT_EQ(script.Ran(), c.changeImage ? 1 : 0);
        EXPECT_EQ(view->GetCurrentImage() != before, c.changeImage);
        EXPECT_EQ(tracker->m_rect, CRect(kShutter));
        DrainQueue();
        // Puts the first image back for the next case, after the queue is drained.
        view->ShowObjectAtFrame(image, 0, false, false);
    }
}

// The real cursor position decides whether the drag is outside, not the point in the message: the
// move to (400, 175) lies within the 512 pixels of the view, yet snaps back because the cursor is
// at (600, 300).
TEST_F(ShutterTracking, OutsideTheViewTheRectangleSnapsBackAndTheViewRepaintsThenTheDragGoesOn)
{
    const auto tracker = MakeTracker(kShutter);
    ScriptWindow script;
    struct Seen {
        CRect rect;
        bool invalid = false;
    };
    Seen seen[3];
    // Runs inside the loop, between two mouse messages. GetUpdateRect only asks about the invalid
    // area and does not validate it, so looking does not alter what the next look sees.
    const auto look = [&](Seen& into) {
        into.rect = tracker->m_rect;
        RECT update{};
        into.invalid = ::GetUpdateRect(view->GetSafeHwnd(), &update, FALSE) != FALSE;
    };
    // The cursor still stands at (256, 256) from SetUp, so this move counts as inside and the
    // right edge goes to 326 + 4 = 330.
    PostMove(POINT{326, 175});
    script.Post([&] { look(seen[0]); });
    // The cursor has to be moved by a step of its own at this place in the queue; moved before
    // Track, it would already be outside for the first move.
    script.Post([&] { PlaceCursor(POINT{600, 300}); });
    PostMove(POINT{400, 175});
    script.Post([&] { look(seen[1]); });
    script.Post([&] { PlaceCursor(POINT{346, 175}); });
    PostMove(POINT{346, 175});
    script.Post([&] { look(seen[2]); });
    PostRelease(POINT{346, 175});
    EXPECT_TRUE(tracker->Track(view, kRightHandle, false, nullptr));
    // Asserted before the looks are read, because a step that did not run would leave its Seen at
    // the defaults.
    ASSERT_EQ(script.Ran(), 5);
    EXPECT_EQ(seen[0].rect, CRect(100, 100, 330, 250));
    EXPECT_FALSE(seen[0].invalid) << "inside the view the tracker leaves the painting to the view";
    EXPECT_EQ(seen[1].rect, CRect(kShutter)) << "the move outside does not move it";
    EXPECT_TRUE(seen[1].invalid);
    EXPECT_EQ(seen[2].rect, CRect(100, 100, 350, 250)) << "back inside it follows the new point";
    EXPECT_EQ(tracker->m_rect, CRect(100, 100, 350, 250));
}

// The loop must not keep the quit to itself. It cancels the drag, and the quit with its exit code
// has to be in the queue again for the loop that runs the thread.
TEST_F(ShutterTracking, AQuitDuringTheDragCancelsItAndReachesTheThreadsLoop)
{
    const auto tracker = MakeTracker(kShutter);
    // Windows hands out a quit only once the posted messages are used up, so the drag has moved
    // the rectangle before it is cancelled and the restored rectangle means something.
    PostMove(POINT{346, 190});
    ::PostQuitMessage(7);
    // Should the loop keep waiting after the quit, a right press from here ends it after a while,
    // and the test fails instead of hanging.
    std::binary_semaphore finished(0);
    // A plain bool is enough: the watchdog writes it and this thread reads it only after the join.
    bool waitedInVain = false;
    // Fetched on this thread, so that the watchdog uses just the handle and not the view object.
    const HWND window = view->GetSafeHwnd();
    std::thread watchdog([&] {
        if (!finished.try_acquire_for(std::chrono::seconds(20))) {
            waitedInVain = true;
            ::PostMessageW(window, WM_RBUTTONDOWN, 0, 0);
        }
    });
    const bool tracked = tracker->Track(view, kRightHandle, false, nullptr);
    // Wakes the watchdog at once; without it the join would wait out the full 20 seconds.
    finished.release();
    watchdog.join();
    EXPECT_FALSE(waitedInVain) << "the loop swallowed the quit";
    EXPECT_FALSE(tracked);
    EXPECT_EQ(tracker->m_rect, CRect(kShutter));
    EXPECT_EQ(::GetCapture(), nullptr);
    MSG message{};
    // Finds the quit and also removes it, so that it does not end the message loop of a later
    // test.
    ASSERT_TRUE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.wParam, 7u);
}

// The tracker needs the capture for itself. If another window holds it, the drag never starts and
// nothing moves; if it is lost on the way, the drag stops where it is, without restoring the
// rectangle.
TEST_F(ShutterTracking, ACaptureHeldBeforeOrTakenDuringTheDragEndsItWithFalse)
{
    ScriptWindow script;
    CWnd other;
    ASSERT_TRUE(
        other.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 600, 0, 50, 50, nullptr, nullptr));
    {
        const auto tracker = MakeTracker(kShutter);
        other.SetCapture();
        PostMove(POINT{346, 190});
        PostRelease(POINT{346, 190});
        EXPECT_FALSE(tracker->Track(view, kRightHandle, false, nullptr));
        EXPECT_EQ(::GetCapture(), other.GetSafeHwnd()) << "the capture stays where it was";
        EXPECT_EQ(tracker->m_rect, CRect(kShutter));
        ::ReleaseCapture();
        // The refused drag may leave its move and release queued, and they would run ahead of the
        // second part's messages.
        DrainQueue();
    }
    {
        const auto tracker = MakeTracker(kShutter);
        PostMove(POINT{346, 190});
        script.Post([&] { other.SetCapture(); });
        // This release comes after the capture is lost and must not count: it would put the right
        // edge at 370, while the expected 350 is from the move to x 346.
        PostRelease(POINT{366, 190});
        EXPECT_FALSE(tracker->Track(view, kRightHandle, false, nullptr));
        EXPECT_EQ(tracker->m_view, nullptr) << "the tracker lets go of its view";
        EXPECT_EQ(tracker->m_rect, CRect(100, 100, 350, 250)) << "the moved rectangle stays";
        ::ReleaseCapture();
    }
    other.DestroyWindow();
}

// TrackRubberBand replaces the tracker's rectangle with one anchored at the press: left and top
// stay at (50, 60), and right and bottom follow the mouse.
TEST_F(ShutterTracking, ARubberBandStartsEmptyAtThePressAndKeepsTheMinimumSize)
{
    struct Case {
        const char* name;
        bool allowInvert;
        POINT release;
        CRect expected;
    };
    // Released up and left at (20, 30), the inverted band keeps right 20 below left 50, and the
    // one without inversion is held at 50 + 5 and 60 + 5.
    const Case cases[] = {
        {"down and right", false, {150, 160}, {50, 60, 150, 160}},
        {"up and left, inverted", true, {20, 30}, {50, 60, 20, 30}},
        {"up and left without inversion", false, {20, 30}, {50, 60, 55, 65}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tracker = MakeTracker(kShutter);
        // A first move of 2 by 1 pixels, less than the minimum of 5, must not end or fix the band;
        // the release still sets its size.
        PostMove(POINT{52, 61});
        PostRelease(c.release);
        EXPECT_TRUE(tracker->TrackRubberBand(view, POINT{50, 60}, c.allowInvert));
        EXPECT_EQ(tracker->m_rect, c.expected);
        EXPECT_EQ(tracker->m_captureWindow, view);
        DrainQueue();
    }
}

}
}
