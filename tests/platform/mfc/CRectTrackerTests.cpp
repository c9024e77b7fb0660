// The rubber band: a drag up and to the left, the calls a derived tracker sees, the ways it is
// cancelled and the pixels it leaves behind. The handles: their squares, hit codes, cursors and
// drawing, and tracking a handle or the whole rectangle.
#include "platform/mfc/core/CRectTracker.h"

#include "platform/base/SystemInfo.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/HookFunctions.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "tests/HeadlessScreen.h"
#include "tests/TestProgramPaths.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/TrackerInputFeed.h"
#include "tests/platform/mfc/TrackerViewFixture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using platform::InputKind;
using platform::MouseButton;

// What a tracker's virtuals saw.
struct DrawCall {
    // Kept exactly as it was passed, so it may be inverted.
    CRect rect;
    // This flag and the next are copied during the call, since the tracker changes them between
    // draws.
    BOOL erase;
    BOOL finalErase;
    COLORREF cornerAfter;   // the view's pixel at the band's top-left corner once drawn
};

// Logs each draw and each change while the base class does the tracking. The tests read the two
// lists afterwards to check the order of calls and the pixels each call left.
class RecordingTracker : public CRectTracker {
public:
    RecordingTracker(platform::DisplayHeadless* host, bool drawNothing) : m_host(host), m_drawNothing(drawNothing) {}
    void DrawTrackerRect(const RECT* rect, CWnd* clipTo, CDC* dc, CWnd* window) override
    {
        // Only the painting is skipped; the call is still logged, so a test can tell "nothing
        // drawn" from "never called".
        if (!m_drawNothing)
            CRectTracker::DrawTrackerRect(rect, clipTo, dc, window);
        // During a drag up or to the left the rectangle arrives inverted. For (150, 120, 60, 40)
        // the visible top-left corner is (60, 40), not the rectangle's own left and top.
        const CRect band(std::min(rect->left, rect->right), std::min(rect->top, rect->bottom),
                         std::max(rect->left, rect->right), std::max(rect->top, rect->bottom));
        // If the read stores nothing, this value remains, and it equals neither the black nor the
        // white the tests expect.
        COLORREF corner = CLR_INVALID;
        // Read after the base has painted, so the pixel shows the effect of this very call.
        m_host->ReadWindowPixel(window->GetSafeHwnd(), POINT{band.left, band.top}, corner);
        draws.push_back({*rect, m_bErase, m_bFinalErase, corner});
    }
    void OnChangedRect(const CRect& rectOld) override { changes.push_back(rectOld); }
    std::vector<DrawCall> draws;
    std::vector<CRect> changes;

private:
    // Borrowed from the fixture, which has to outlive the tracker.
    platform::DisplayHeadless* m_host;
    bool m_drawNothing;
};

using mfctest::InputFeed;

LRESULT ViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

class RubberBand : public mfctest::TrackerViewTest {
protected:
    void SetUp() override { MakeView(L"QvTrackerView", ViewProcedure); }
    // Static, as is Key, so that the captureless lambdas in the case table below can call it.
    static void Mouse(InputKind kind, POINT client, MouseButton button = MouseButton::None)
    {
        platform::DeliverInput(At(kind, client, button));
    }
    static void Key(UINT key)
    {
        platform::InputRecord record;
        record.kind = InputKind::KeyDown;
        record.virtualKey = key;
        record.time = 100;
        EXPECT_TRUE(platform::DeliverInput(record));
    }
};

TEST_F(RubberBand, ADragUpAndLeftEndsWithTheNormalisedRectangle)
{
    RecordingTracker tracker(m_host.get(), false);
    // TrackRubberBand runs its own message loop and returns only when the drag ends, so the feed
    // has to be started before the call.
    InputFeed::Start({At(InputKind::ButtonDown, {150, 120}, MouseButton::Left), At(InputKind::MouseMove, {120, 100}),
                      At(InputKind::MouseMove, {90, 70}), At(InputKind::MouseMove, {60, 40}),
                      At(InputKind::ButtonUp, {60, 40}, MouseButton::Left)});
    const BOOL tracked = tracker.TrackRubberBand(&m_view, CPoint(150, 120));
    // Stopped before the first ASSERT, because a failing one leaves the test at once and would
    // leave the feed running.
    InputFeed::Stop();
    ASSERT_TRUE(tracked);
    EXPECT_EQ(tracker.m_rect, CRect(60, 40, 150, 120));
    EXPECT_EQ(::GetCapture(), nullptr);

    // One change per move, each from the rectangle before it.
    ASSERT_EQ(tracker.changes.size(), 3u);
    // The old rectangle of the first move is the empty one at the starting point.
    EXPECT_EQ(tracker.changes[0], CRect(150, 120, 150, 120));
    // The third move reports the band as the second left it, from the start to (90, 70), still
    // inverted.
    EXPECT_EQ(tracker.changes[2], CRect(150, 120, 90, 70));
    // Draw, then erase and draw for each further move, then one final erase.
    ASSERT_EQ(tracker.draws.size(), 6u);
    int finals = 0;
    for (const DrawCall& call : tracker.draws)
        finals += call.finalErase ? 1 : 0;
    EXPECT_EQ(finals, 1);
    EXPECT_TRUE(tracker.draws.back().finalErase);
    EXPECT_TRUE(tracker.draws.back().erase);
    // While tracking, the rectangle stays anchored at the press; normalising shows only in m_rect
    // at the end.
    EXPECT_EQ(tracker.draws.back().rect, CRect(150, 120, 60, 40));
    // The default band inverts the white view while it shows, and the erase restores it.
    EXPECT_FALSE(tracker.draws[0].erase);
    // Call 0 paints the first band, and call 1 erases that same band. The corner is therefore read
    // at (120, 100) both times, first inverted and then restored.
    EXPECT_EQ(tracker.draws[0].cornerAfter, kBlack);
    EXPECT_EQ(tracker.draws[1].cornerAfter, kWhite);
    EXPECT_EQ(tracker.draws.back().cornerAfter, kWhite);
    // Points on the last band's outline. The right and bottom edges lie outside the rectangle, so
    // its far corner pixel is (149, 119).
    for (const POINT point : {POINT{60, 40}, POINT{149, 119}, POINT{100, 40}, POINT{60, 80}})
        EXPECT_EQ(ViewPixel(point), kWhite) << point.x << "," << point.y;
}

TEST_F(RubberBand, EscTheRightButtonAndAnEmptyBandEndWithFalse)
{
    struct Case {
        const char* name;
        // Delivers the input that finishes the case. A plain function pointer is enough, since the
        // lambdas capture nothing.
        void (*end)();
    };
    const Case cases[] = {
        {"Esc", [] { Key(VK_ESCAPE); }},
        {"right button", [] { Mouse(InputKind::ButtonDown, {80, 80}, MouseButton::Right); }},
        {"released where it started", [] {
             // The shared part of the loop has already moved the mouse to (100, 100). Going back
             // to the start makes the band empty again before the release.
             Mouse(InputKind::MouseMove, {150, 120});
             Mouse(InputKind::ButtonUp, {150, 120}, MouseButton::Left);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingTracker tracker(m_host.get(), false);
        // Recognisable values, to show that a cancelled drag leaves m_rect as it was.
        tracker.m_rect = CRect(1, 2, 3, 4);
        // No feed here: the whole sequence is delivered in advance and waits for the tracking loop
        // to read it.
        Mouse(InputKind::ButtonDown, {150, 120}, MouseButton::Left);
        Mouse(InputKind::MouseMove, {100, 100});
        test.end();
        EXPECT_FALSE(tracker.TrackRubberBand(&m_view, CPoint(150, 120)));
        EXPECT_EQ(tracker.m_rect, CRect(1, 2, 3, 4));
        EXPECT_EQ(::GetCapture(), nullptr);
        // The corner of the band at its largest in this sequence, so a band left on the view would
        // show here.
        EXPECT_EQ(ViewPixel(POINT{100, 100}), kWhite);
        // The Esc and right-button cases never release the left button. Without a reset the next
        // case would begin with it held down.
        platform::ResetInputState();
        m_view.SetFocus();
    }
}

TEST_F(RubberBand, ATrackerThatDrawsNothingLeavesTheViewUnchanged)
{
    RecordingTracker tracker(m_host.get(), true);
    InputFeed::Start({At(InputKind::ButtonDown, {20, 20}, MouseButton::Left), At(InputKind::MouseMove, {80, 60}),
                      At(InputKind::MouseMove, {120, 90}), At(InputKind::ButtonUp, {120, 90}, MouseButton::Left)});
    const BOOL tracked = tracker.TrackRubberBand(&m_view, CPoint(20, 20));
    InputFeed::Stop();
    ASSERT_TRUE(tracked);
    EXPECT_EQ(tracker.changes.size(), 2u);
    EXPECT_EQ(tracker.m_rect, CRect(20, 20, 120, 90));
    // An empty list would let the loop below pass without checking a pixel.
    ASSERT_FALSE(tracker.draws.empty());
    for (const DrawCall& call : tracker.draws)
        EXPECT_EQ(call.cornerAfter, kWhite);
    for (const POINT point : {POINT{20, 20}, POINT{119, 89}, POINT{80, 20}, POINT{20, 60}})
        EXPECT_EQ(ViewPixel(point), kWhite);
}

TEST_F(RubberBand, AWindowOfAnotherThreadFailsAtOnce)
{
    std::mutex lock;
    std::condition_variable changed;
    HWND other = nullptr;
    bool done = false;
    // A window belongs to the thread that creates it. This thread makes one, hands over its handle
    // and then stays alive until the check is done.
    std::thread owner([&] {
        const HWND window = CreateWindowExW(0, L"QvTrackerView", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                            nullptr, nullptr);
        std::unique_lock guard(lock);
        other = window;
        changed.notify_all();
        // The predicate covers both a spurious wakeup and a flag set before the wait began.
        changed.wait(guard, [&] { return done; });
        guard.unlock();
        // DestroyWindow works only on the thread that created the window, so the cleanup has to
        // happen here.
        DestroyWindow(window);
    });
    {
        std::unique_lock guard(lock);
        // Tracking must not begin before the handle has been published.
        changed.wait(guard, [&] { return other != nullptr; });
    }
    CWnd* foreign = CWnd::FromHandle(other);
    CRectTracker tracker;
    // No input is supplied, so a call that did enter the tracking loop would have nothing to end
    // it.
    EXPECT_FALSE(tracker.TrackRubberBand(foreign, CPoint(5, 5)));
    EXPECT_EQ(::GetCapture(), nullptr);
    {
        std::lock_guard guard(lock);
        done = true;
    }
    changed.notify_all();
    // The thread uses this function's locals by reference and must finish before they go out of
    // scope.
    owner.join();
    // FromHandle made a temporary wrapper for a window that no longer exists; this drops it.
    CWnd::DeleteTempMap();
}


// A tracker over (20, 20)-(120, 80) with handles 8 pixels wide: with a line, the handles' box is
// the rectangle grown by 1, (19, 19)-(121, 81), 102 x 62; with handles outside, grown by 7 more.
CRectTracker MakeTracker(UINT style)
{
    CRectTracker tracker(CRect(20, 20, 120, 80), style);
    // Set explicitly, because the expected squares are worked out for 8 pixels.
    tracker.m_nHandleSize = 8;
    return tracker;
}

TEST(TrackerHandles, SquaresAndHitCodesOfEachHandle)
{
    const CRectTracker inside = MakeTracker(CRectTracker::solidLine | CRectTracker::resizeInside);
    struct Case {
        int handle;
        CRect square;   // worked from the box's corners and the sides' middles: (102 - 8) / 2 = 47
    };
    // Across, a middle handle starts at 19 + 47 = 66. Down, (62 - 8) / 2 = 27 puts it at 19 + 27 =
    // 46.
    const Case cases[] = {
        {CRectTracker::hitTopLeft, CRect(19, 19, 27, 27)},    {CRectTracker::hitTopRight, CRect(113, 19, 121, 27)},
        {CRectTracker::hitBottomRight, CRect(113, 73, 121, 81)}, {CRectTracker::hitBottomLeft, CRect(19, 73, 27, 81)},
        {CRectTracker::hitTop, CRect(66, 19, 74, 27)},        {CRectTracker::hitRight, CRect(113, 46, 121, 54)},
        {CRectTracker::hitBottom, CRect(66, 73, 74, 81)},     {CRectTracker::hitLeft, CRect(19, 46, 27, 54)},
    };
    // One bit for each of the eight handles.
    EXPECT_EQ(inside.GetHandleMask(), 0xFFu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        CRect square;
        inside.GetHandleRect(c.handle, &square);
        EXPECT_EQ(square, c.square);
        EXPECT_EQ(inside.HitTest(c.square.CenterPoint()), c.handle);
        // The top-left pixel belongs to a square, whereas its right and bottom edges do not.
        EXPECT_EQ(inside.HitTest(c.square.TopLeft()), c.handle);
    }
    EXPECT_EQ(inside.HitTest(CPoint(70, 50)), CRectTracker::hitMiddle);
    // x = 19 is outside the rectangle itself but on its line, and y = 40 falls between the corner
    // square, which ends at 27, and the side square, which starts at 46.
    EXPECT_EQ(inside.HitTest(CPoint(19, 40)), CRectTracker::hitMiddle) << "on the line";
    EXPECT_EQ(inside.HitTest(CPoint(18, 40)), CRectTracker::hitNothing);
    // The box's right edge is exclusive, so 121 is already outside.
    EXPECT_EQ(inside.HitTest(CPoint(121, 50)), CRectTracker::hitNothing);
    CRect outer;
    inside.GetTrueRect(&outer);
    EXPECT_EQ(outer, CRect(19, 19, 121, 81));

    const CRectTracker outside = MakeTracker(CRectTracker::solidLine | CRectTracker::resizeOutside);
    CRect square;
    outside.GetHandleRect(CRectTracker::hitTopLeft, &square);
    // 20 - 1 - 7 = 12. The 8-pixel square ends at 20, so it covers the line's corner but stays out
    // of the rectangle.
    EXPECT_EQ(square, CRect(12, 12, 20, 20));
    outside.GetTrueRect(&outer);
    // On the far sides the growth is added: 120 + 8 = 128 and 80 + 8 = 88.
    EXPECT_EQ(outer, CRect(12, 12, 128, 88));
    EXPECT_EQ(outside.HitTest(CPoint(12, 12)), CRectTracker::hitTopLeft);

    // Without room for them the sides' handles go: their places are the rectangle's.
    CRectTracker small(CRect(0, 0, 20, 20), CRectTracker::resizeInside);
    // Only the four corner bits remain.
    EXPECT_EQ(small.GetHandleMask(), 0x0Fu);
    // The top handle would have covered x from 6 to 14 here, so this point shows that hit testing
    // follows the mask.
    EXPECT_EQ(small.HitTest(CPoint(10, 1)), CRectTracker::hitMiddle);
}

TEST(TrackerHandles, AnInvertedRectangleSwapsItsHandlesOnNormalising)
{
    struct Case {
        CRect rect;
        int handle;
        int normalised;
    };
    // Swapped left and right exchange the horizontal side of a code, swapped top and bottom the
    // vertical one, and both together send a corner to the opposite one. The middle, and a side on
    // the axis that is not inverted, stay as they are.
    const Case cases[] = {
        {CRect(120, 20, 20, 80), CRectTracker::hitTopLeft, CRectTracker::hitTopRight},
        {CRect(120, 20, 20, 80), CRectTracker::hitRight, CRectTracker::hitLeft},
        {CRect(120, 20, 20, 80), CRectTracker::hitTop, CRectTracker::hitTop},
        {CRect(20, 80, 120, 20), CRectTracker::hitTopLeft, CRectTracker::hitBottomLeft},
        {CRect(20, 80, 120, 20), CRectTracker::hitTop, CRectTracker::hitBottom},
        {CRect(120, 80, 20, 20), CRectTracker::hitTopLeft, CRectTracker::hitBottomRight},
        {CRect(120, 80, 20, 20), CRectTracker::hitMiddle, CRectTracker::hitMiddle},
        {CRect(20, 20, 120, 80), CRectTracker::hitBottomLeft, CRectTracker::hitBottomLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handle);
        const CRectTracker tracker(&c.rect, CRectTracker::resizeInside);
        EXPECT_EQ(tracker.NormalizeHit(c.handle), c.normalised);
    }
}

TEST(TrackerHandles, DrawsItsLineHatchingAndHandles)
{
    using mfctest::SurfaceDC;
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    {
        SurfaceDC target(140, 100);
        // The probes take the line just outside the rectangle, the clear inside next to it, three
        // handles and one pixel beyond the line.
        MakeTracker(CRectTracker::solidLine | CRectTracker::resizeInside).Draw(&target.dc);
        target.ExpectProbes({{19, 40, black}, {70, 19, black}, {20, 40, white}, {70, 50, white},
                             {21, 21, black}, {116, 76, black}, {70, 21, black}, {18, 40, white}});
    }
    {
        SurfaceDC target(140, 100);
        // Counting from x = 19, pixels 19 to 21 are black, 22 to 24 white and 25 to 27 black,
        // which gives the probes at 20, 23 and 26.
        MakeTracker(CRectTracker::dottedLine | CRectTracker::resizeOutside).Draw(&target.dc);
        // Dots of three from the line's corner; handles outside, the rectangle's inside clear.
        target.ExpectProbes({{20, 19, black}, {23, 19, white}, {26, 19, black}, {13, 13, black}, {22, 22, white}});
    }
    {
        // The hatch: pattern bits set where x + y is 3 modulo 4, in device space.
        SurfaceDC target(140, 100);
        MakeTracker(CRectTracker::hatchInside).Draw(&target.dc);
        // 24 + 23 = 47 is 3 modulo 4, and so is 60 + 39 = 99, while 25 + 23 = 48 is not. (20, 23)
        // sums to 43 and would match, but the hatch does not reach this pixel on the rectangle's
        // left edge.
        target.ExpectProbes({{24, 23, black}, {25, 23, white}, {60, 39, black}, {20, 23, white}});
        SurfaceDC border(140, 100);
        MakeTracker(CRectTracker::hatchedBorder).Draw(&border.dc);
        // (12, 31) and (24, 23) both fit the pattern and are still white: the first lies beyond
        // the border, the second inside the rectangle. (14, 30) is in the border but sums to 44, a
        // gap in the pattern.
        border.ExpectProbes({{17, 30, black}, {14, 30, white}, {12, 31, white}, {24, 23, white}, {70, 13, black}});
    }
}

TEST_F(RubberBand, TheCursorOfEachHandleFromTheResourcesOrTheSystem)
{
    // The view lies at (100, 100) on the screen. The cursor is the one of the handle where it is
    // shown, also on the same rectangle given with its left and right sides swapped.
    CRectTracker tracker = MakeTracker(CRectTracker::resizeInside | CRectTracker::hatchedBorder);
    // The same area with left and right exchanged. Both trackers have to give the same cursor at
    // each point, so a cursor taken from the handle's code before normalising would be the wrong
    // diagonal.
    CRectTracker across = tracker;
    across.m_rect = CRect(120, 20, 20, 80);
    struct Case {
        CPoint client;
        UINT resource;
        LPCWSTR system;
    };
    // Opposite corners share a diagonal cursor. (15, 40) lies on the hatched border outside the
    // rectangle and still counts as the middle, so it moves the whole.
    const Case cases[] = {
        {{23, 23}, AFX_IDC_TRACKNWSE, IDC_SIZENWSE}, {{116, 23}, AFX_IDC_TRACKNESW, IDC_SIZENESW},
        {{116, 76}, AFX_IDC_TRACKNWSE, IDC_SIZENWSE}, {{23, 76}, AFX_IDC_TRACKNESW, IDC_SIZENESW},
        {{70, 23}, AFX_IDC_TRACKNS, IDC_SIZENS},      {{116, 50}, AFX_IDC_TRACKWE, IDC_SIZEWE},
        {{70, 76}, AFX_IDC_TRACKNS, IDC_SIZENS},      {{23, 50}, AFX_IDC_TRACKWE, IDC_SIZEWE},
        {{60, 40}, AFX_IDC_MOVE4WAY, IDC_SIZEALL},    {{15, 40}, AFX_IDC_MOVE4WAY, IDC_SIZEALL},
    };
    // Loaded as a data file: its resources can be read, but none of its code runs.
    const HMODULE pack =
        LoadLibraryExW(qvtest::BesideThisProgram(QV_PROGRAM_PACK).wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(pack, nullptr);
    for (const bool fromPack : {false, true}) {
        // Scoped to one pass of the loop, so the choice of resource module does not outlast the
        // checks that need it.
        const mfctest::CurrentResourceModule module(fromPack ? pack : AfxGetResourceHandle());
        for (const CRectTracker* shown : {&tracker, &across})
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << (fromPack ? "pack " : "system ") << (shown == &across ? "across " : "") << c.client.x
                             << "," << c.client.y);
                // SetCursor takes no point, so the mouse has to be put in place first. The current
                // cursor is then cleared, so that one left by the previous case cannot pass for a
                // new one.
                Mouse(InputKind::MouseMove, c.client);
                ::SetCursor(nullptr);
                EXPECT_TRUE(shown->SetCursor(&m_view, HTCLIENT));
                const HCURSOR expected = fromPack ? LoadCursorW(pack, MAKEINTRESOURCEW(static_cast<WORD>(c.resource)))
                                                  : LoadCursorW(nullptr, c.system);
                // The cursor was cleared above, so a null here would match a call that set
                // nothing.
                ASSERT_NE(expected, nullptr);
                // LoadCursorW hands out shared cursors, so loading the same one again gives the
                // same handle and the two can be compared.
                EXPECT_EQ(::GetCursor(), expected);
            }
    }
    Mouse(InputKind::MouseMove, {5, 5});
    EXPECT_FALSE(tracker.SetCursor(&m_view, HTCLIENT)) << "over nothing";
    Mouse(InputKind::MouseMove, {60, 40});
    // The point is over the rectangle, but the hit code says caption, and only the client area is
    // the tracker's concern.
    EXPECT_FALSE(tracker.SetCursor(&m_view, HTCAPTION));
    FreeLibrary(pack);
}

TEST_F(RubberBand, TrackingACornerTheWholeRectangleAndAMinimumSize)
{
    struct Case {
        const char* name;
        CPoint press;
        CPoint to;
        CSize minimum;
        CRect expected;
        // Cases that leave this out start from the upright rectangle; the last two give an
        // inverted one.
        CRect start = CRect(20, 20, 120, 80);
    };
    // Held at its minimum: 40 + 4 = 44 would be the right side, but 20 + 50 = 70 is the least
    // allowed. Past the other corner: the press is 3 pixels inside, so the corner lands at (157,
    // 117) and the result is normalised to (120, 80)-(157, 117).
    const Case cases[] = {
        // The corner keeps the 4 pixels it was pressed inside the rectangle's edges.
        {"bottom-right corner", {116, 76}, {150, 110}, {0, 0}, {20, 20, 154, 114}},
        {"the whole rectangle", {70, 50}, {80, 45}, {0, 0}, {30, 15, 130, 75}},
        {"the right side, held at its minimum width", {116, 50}, {40, 50}, {50, 50}, {20, 20, 70, 80}},
        {"the top-left corner past the other", {23, 23}, {160, 120}, {0, 0}, {120, 80, 157, 117}},
        // A rectangle given inside out shows and tracks the handle under the press as it is shown.
        {"an inverted rectangle's bottom-right corner",
         {116, 76},
         {150, 110},
         {0, 0},
         {20, 20, 154, 114},
         CRect(120, 80, 20, 20)},
        {"an inverted rectangle's left side", {23, 50}, {10, 50}, {0, 0}, {7, 20, 120, 80}, CRect(120, 20, 20, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingTracker tracker(m_host.get(), false);
        tracker.m_rect = c.start;
        tracker.m_nStyle = CRectTracker::resizeInside;
        tracker.m_nHandleSize = 8;
        tracker.m_sizeMin = c.minimum;
        // An intermediate move makes the tracker erase and redraw on the way and not just jump to
        // the end.
        const CPoint halfway((c.press.x + c.to.x) / 2, (c.press.y + c.to.y) / 2);
        InputFeed::Start({At(InputKind::ButtonDown, c.press, MouseButton::Left), At(InputKind::MouseMove, halfway),
                          At(InputKind::MouseMove, c.to), At(InputKind::ButtonUp, c.to, MouseButton::Left)});
        // TRUE allows the rectangle to turn inside out, which the case of the corner dragged past
        // the other needs.
        const BOOL tracked = tracker.Track(&m_view, c.press, TRUE);
        InputFeed::Stop();
        EXPECT_TRUE(tracked);
        EXPECT_EQ(tracker.m_rect, c.expected);
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_FALSE(tracker.changes.empty());
        ASSERT_FALSE(tracker.draws.empty());
        EXPECT_TRUE(tracker.draws.back().finalErase);
        platform::ResetInputState();
        m_view.SetFocus();
    }
}

TEST_F(RubberBand, EscapeRestoresTheRectangleAndAQuitEndsTrackingAndStaysQueued)
{
    RecordingTracker tracker(m_host.get(), false);
    tracker.m_rect = CRect(20, 20, 120, 80);
    tracker.m_nStyle = CRectTracker::resizeInside;
    // Filled in by hand because Key delivers at once, while this press has to wait its turn in the
    // feed, after the move.
    platform::InputRecord escape;
    escape.kind = InputKind::KeyDown;
    escape.virtualKey = VK_ESCAPE;
    escape.time = 100;
    InputFeed::Start({At(InputKind::ButtonDown, {116, 76}, MouseButton::Left), At(InputKind::MouseMove, {150, 110}),
                      escape});
    EXPECT_FALSE(tracker.Track(&m_view, CPoint(116, 76)));
    InputFeed::Stop();
    // The move to (150, 110) had already changed the rectangle, so the old one must be put back
    // and not merely kept.
    EXPECT_EQ(tracker.m_rect, CRect(20, 20, 120, 80));
    EXPECT_EQ(::GetCapture(), nullptr);
    // Nothing is fed for this call, so it has to return before it starts waiting for input.
    EXPECT_FALSE(tracker.Track(&m_view, CPoint(5, 5))) << "a point that hits nothing";

    platform::ResetInputState();
    m_view.SetFocus();
    ::PostQuitMessage(7);
    // There is no release in this feed, so the quit message is what ends the tracking.
    InputFeed::Start({At(InputKind::ButtonDown, {70, 50}, MouseButton::Left), At(InputKind::MouseMove, {90, 60})});
    EXPECT_FALSE(tracker.Track(&m_view, CPoint(70, 50)));
    InputFeed::Stop();
    EXPECT_EQ(tracker.m_rect, CRect(20, 20, 120, 80));
    MSG message{};
    // The quit is meant for the program's outer loop, so tracking must leave it queued. Removing
    // it here also keeps it from ending a later test's message loop.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    // The exit code has to survive as well.
    EXPECT_EQ(message.wParam, 7u);
}

}
