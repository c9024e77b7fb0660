/*
 * Checks how injected mouse and keyboard input, capture, focus and activation turn into window
 * messages: who receives them, in what order and with what parameters. A typical test builds
 * pop-ups, forgets the messages of that set-up, injects input at chosen times, pumps the thread's
 * queue and reads back what the windows recorded. Injection only queues, so checks on delivered
 * input follow a pump, whereas calls such as SetCapture or EnableWindow send their messages at
 * once and are checked directly. Active window, focus, capture, key state and cursor outlive a
 * single call, so the tests set up the ones they rely on and forget earlier messages first.
 */
#include "InputTestSupport.h"

#include "platform/base/LastError.h"
#include "platform/base/SystemInfo.h"
#include "platform/window/InputState.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowPresenter.h"
#include "platform/threads/Synchronization.h"

#include <algorithm>
#include <memory>
#include <thread>

using inputtest::InputTest;
using inputtest::Seen;
using platform::MouseButton;

namespace {

// The client x from a mouse message's lParam. LOWORD gives an unsigned 16-bit value, so the cast
// to SHORT brings back the sign of a point left of the window.
LONG X(LPARAM lParam)
{
    return static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
}

LONG Y(LPARAM lParam)
{
    // Without the cast through SHORT a point ten pixels above the window, stored as 0xFFF6, would
    // read as 65526 and not as -10.
    return static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
}

// Takes the list by value, so the caller's stays whole; the messages that remain keep their order,
// which lets the result be compared as a sequence.
std::vector<UINT> Without(std::vector<UINT> messages, std::initializer_list<UINT> dropped)
{
    std::erase_if(messages, [&](UINT m) { return std::find(dropped.begin(), dropped.end(), m) != dropped.end(); });
    return messages;
}

// Searches from the end, so the latest of several equal messages wins. The result is a copy and
// stays valid when the list passed in was a temporary. It is empty when the message never came, so
// callers assert it before reading its fields.
std::optional<Seen> Last(const std::vector<Seen>& seen, UINT message)
{
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
        if (it->message == message)
            return *it;
    }
    return std::nullopt;
}

std::size_t Count(const std::vector<UINT>& messages, UINT message)
{
    // The cast makes the result unsigned, so it compares with 1u or 2u without mixing signs.
    return static_cast<std::size_t>(std::count(messages.begin(), messages.end(), message));
}

}

using Mouse = InputTest;

TEST_F(Mouse, AClickOnAChildOfAnInactiveWindowActivatesItThenReachesTheChild)
{
    const HWND other = Popup({600, 100, 800, 300});
    const HWND top = Popup({100, 100, 400, 300});
    const HWND child = Child(top, {20, 30, 220, 130});
    // The press needs another active window to take the activation from; otherwise no WM_ACTIVATE
    // pair would be seen.
    SetActiveWindow(other);
    ASSERT_EQ(GetActiveWindow(), other);
    Forget();

    // Origin of the pop-up, offset of the child, then the point inside the child: the screen point
    // (125, 137) must arrive as (5, 7) in the child's client coordinates.
    ASSERT_TRUE(Press({100 + 20 + 5, 100 + 30 + 7}, 1000));
    Pump();

    EXPECT_EQ(GetActiveWindow(), top);
    // Activation gives the focus to the top-level window. The press does not move it on to the
    // child, which would have to ask for it itself.
    EXPECT_EQ(GetFocus(), top);
    // The order across windows: the child is asked, the top-level window activated, the cursor
    // set, then the press arrives.
    std::vector<std::pair<HWND, UINT>> order;
    // All() keeps one sequence across windows, which the per-window lists cannot show. Other
    // messages of the activation are filtered out so that the comparison covers only these four.
    for (const Seen& seen : All()) {
        if (seen.message == WM_MOUSEACTIVATE || seen.message == WM_ACTIVATE || seen.message == WM_SETCURSOR
            || seen.message == WM_LBUTTONDOWN)
            order.emplace_back(seen.window, seen.message);
    }
    // WM_MOUSEACTIVATE and WM_SETCURSOR each appear twice because the child's default handling
    // passes them to its parent first. The window losing the activation hears of it before the one
    // gaining it.
    const std::vector<std::pair<HWND, UINT>> expected{{child, WM_MOUSEACTIVATE}, {top, WM_MOUSEACTIVATE},
                                                      {other, WM_ACTIVATE},      {top, WM_ACTIVATE},
                                                      {child, WM_SETCURSOR},     {top, WM_SETCURSOR},
                                                      {child, WM_LBUTTONDOWN}};
    EXPECT_EQ(order, expected);
    const auto press = Last(Of(child), WM_LBUTTONDOWN);
    ASSERT_TRUE(press);
    EXPECT_EQ(X(press->lParam), 5);
    EXPECT_EQ(Y(press->lParam), 7);
    EXPECT_EQ(press->wParam, MK_LBUTTON);
    const auto setCursor = Last(Of(child), WM_SETCURSOR);
    // The low word is the hit-test result and the high word the mouse message that caused the
    // question; wParam names the window under the pointer.
    EXPECT_EQ(setCursor->lParam, static_cast<LPARAM>(MAKELONG(HTCLIENT, WM_LBUTTONDOWN)));
    EXPECT_EQ(reinterpret_cast<HWND>(setCursor->wParam), child);
}

TEST_F(Mouse, NoActivateAnswerLeavesTheActivationAndEatAnswersSwallowThePress)
{
    const HWND other = Popup({600, 100, 800, 300});
    const HWND top = Popup({100, 100, 400, 300});
    SetActiveWindow(other);
    // The answer decides two things separately: whether the window is activated and whether the
    // press is delivered. The three rows cover the combinations in which at least one of them is
    // withheld.
    const struct {
        LRESULT answer;
        bool activated;
        bool delivered;
    } cases[] = {
        {MA_NOACTIVATE, false, true},
        {MA_NOACTIVATEANDEAT, false, false},
        {MA_ACTIVATEANDEAT, true, false},
    };
    DWORD time = 1000;
    for (const auto& c : cases) {
        // The last row may have activated the window under test, so each turn starts again from
        // the other one.
        SetActiveWindow(other);
        SetAnswer([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_MOUSEACTIVATE)
                return c.answer;
            return std::nullopt;
        });
        Forget();
        // The time is advanced before it is used, so the presses come at 2000, 3010 and 4020.
        Press({150, 150}, time += 1000);
        Release({150, 150}, time += 10);
        Pump();
        EXPECT_EQ(GetActiveWindow() == top, c.activated) << c.answer;
        EXPECT_EQ(Count(MessagesOf(top), WM_LBUTTONDOWN), c.delivered ? 1u : 0u) << c.answer;
        // Eating swallows the press alone; the release still arrives in all three cases.
        EXPECT_EQ(Count(MessagesOf(top), WM_LBUTTONUP), 1u) << c.answer;
    }
}

TEST_F(Mouse, ACapturedDragKeepsItsMovesOutsideAndReleasingTellsTheWindow)
{
    const HWND window = Popup({100, 100, 300, 300});
    const HWND beside = Popup({400, 100, 600, 300});
    SetActiveWindow(window);
    // The button goes down before the capture is taken, which is why the later move must still
    // carry MK_LBUTTON.
    Press({150, 150}, 100);
    Pump();
    // SetCapture returns the previous holder, here none.
    EXPECT_EQ(SetCapture(window), nullptr);
    EXPECT_EQ(GetCapture(), window);
    Forget();

    // This point is to the right of the window and above it. Relative to the client origin (100,
    // 100) it is (350, -10), so a captured move can carry negative coordinates.
    Move({450, 90}, 110);
    Pump();
    const auto move = Last(Of(window), WM_MOUSEMOVE);
    ASSERT_TRUE(move);
    EXPECT_EQ(X(move->lParam), 350);
    EXPECT_EQ(Y(move->lParam), -10);
    EXPECT_EQ(move->wParam, MK_LBUTTON);
    EXPECT_TRUE(Of(beside).empty());
    // Under capture nobody is asked for the cursor.
    EXPECT_EQ(Count(MessagesOf(window), WM_SETCURSOR), 0u);

    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    // No pump comes between the release and this check: WM_CAPTURECHANGED is sent during the call,
    // not queued.
    EXPECT_EQ(Count(MessagesOf(window), WM_CAPTURECHANGED), 1u);
}

TEST_F(Mouse, DoubleClicksNeedTheClassStyleTheTimeAndTheBox)
{
    // The offsets and the delay describe the second press relative to the first. Two pixels either
    // way and 500 ms still make a double click; three pixels or 501 ms do not, nor does a class
    // without the style.
    const struct {
        LONG dx;
        LONG dy;
        DWORD later;
        bool doubleClicks;
        bool expected;
    } cases[] = {
        {0, 0, 100, true, true},   {2, 2, 100, true, true},    {-2, 2, 500, true, true},
        {3, 0, 100, true, false},  {0, -3, 100, true, false},  {0, 0, 501, true, false},
        {0, 0, 100, false, false},
    };
    // Cases lie ten seconds apart, so the last press of one can never pair with the first press of
    // the next.
    DWORD time = 10000;
    for (const auto& c : cases) {
        // The double-click style belongs to the window class, so each case needs a window of its
        // own.
        const HWND window = Popup({100, 100, 300, 300}, 0, nullptr, c.doubleClicks);
        SetActiveWindow(window);
        Forget();
        Press({150, 150}, time);
        Release({150, 150}, time + 20);
        Press({150 + c.dx, 150 + c.dy}, time + c.later);
        Release({150 + c.dx, 150 + c.dy}, time + c.later + 20);
        Pump();
        const auto messages = MessagesOf(window);
        EXPECT_EQ(Count(messages, WM_LBUTTONDBLCLK), c.expected ? 1u : 0u) << c.dx << "," << c.dy << " " << c.later;
        // WM_LBUTTONDBLCLK takes the place of the second WM_LBUTTONDOWN. Two presses therefore
        // give one of each, or two plain presses when they do not pair.
        EXPECT_EQ(Count(messages, WM_LBUTTONDOWN), c.expected ? 1u : 2u) << c.dx << "," << c.dy << " " << c.later;
        time += 10000;
        DestroyWindow(window);
    }
}

TEST_F(Mouse, ExtraButtonsCarryWhichButtonAndTheirFlag)
{
    const HWND window = Popup({100, 100, 300, 300});
    SetActiveWindow(window);
    Forget();
    Press({150, 150}, 100, MouseButton::X2);
    Release({150, 150}, 120, MouseButton::X2);
    Pump();
    const auto press = Last(Of(window), WM_XBUTTONDOWN);
    ASSERT_TRUE(press);
    // The high word says which extra button changed, while the low word lists what is held after
    // the change. The press thus includes the button's own flag and the release leaves the low
    // word at 0.
    EXPECT_EQ(HIWORD(press->wParam), XBUTTON2);
    EXPECT_EQ(LOWORD(press->wParam), MK_XBUTTON2);
    const auto release = Last(Of(window), WM_XBUTTONUP);
    ASSERT_TRUE(release);
    EXPECT_EQ(LOWORD(release->wParam), 0);
}

TEST_F(Mouse, TrackingGivesExactlyOneLeaveForTheClientOrTheNonClientArea)
{
    const HWND window = Popup({100, 100, 300, 300});
    // The top 20 pixels act as a caption.
    SetAnswer([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // WM_NCHITTEST carries screen coordinates, so the caption band of a window at y = 100 runs
        // from 100 to 119.
        if (hwnd == window && message == WM_NCHITTEST && Y(lParam) < 120 && Y(lParam) >= 100)
            return HTCAPTION;
        return std::nullopt;
    });
    // The pointer has to be inside the client area before leave tracking is asked for, or there
    // would be nothing to leave.
    Move({150, 150}, 100);
    Pump();
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, window, 0};
    EXPECT_TRUE(TrackMouseEvent(&track));
    Move({150, 160}, 110);
    Pump();
    EXPECT_EQ(Count(MessagesOf(window), WM_MOUSELEAVE), 0u);
    // The first move outside produces the leave message and ends the tracking; the second checks
    // that no further one follows.
    Move({500, 500}, 120);
    Move({510, 500}, 130);
    Pump();
    EXPECT_EQ(Count(MessagesOf(window), WM_MOUSELEAVE), 1u);

    Move({150, 110}, 140);
    Pump();
    const auto moves = Of(window);
    ASSERT_TRUE(Last(moves, WM_NCMOUSEMOVE));
    EXPECT_EQ(Last(moves, WM_NCMOUSEMOVE)->wParam, static_cast<WPARAM>(HTCAPTION));
    Forget();
    // The earlier leave used up its request, so a new one is needed, this time for the non-client
    // area.
    track = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, window, 0};
    EXPECT_TRUE(TrackMouseEvent(&track));
    Move({150, 150}, 150);   // into the client area: the non-client area is left
    Move({500, 500}, 160);
    Pump();
    const auto messages = MessagesOf(window);
    EXPECT_EQ(Count(messages, WM_NCMOUSELEAVE), 1u);
    // Only the non-client area was tracked, so going from the client area to the outside at time
    // 160 reports nothing.
    EXPECT_EQ(Count(messages, WM_MOUSELEAVE), 0u);
}

TEST_F(Mouse, HoverTrackingReportsOneRestAfterTheSystemsHoverTimeWithinTheHoverRectangle)
{
    const HWND window = Popup({100, 100, 300, 300});
    auto& queue = platform::CurrentQueue();
    // Each call reads the record afresh and keeps only the hover reports received since the last
    // Forget().
    const auto hovers = [&] {
        std::vector<Seen> found = Of(window);
        std::erase_if(found, [](const Seen& seen) { return seen.message != WM_MOUSEHOVER; });
        return found;
    };
    // Stands in for the timer running out, so the test need not wait 400 ms. The pump then
    // dispatches a hover report that was posted in answer.
    const auto hoverTimeRunsOut = [&] {
        SendMessageW(window, WM_SYSTIMER, platform::kMouseHoverTimer, 0);
        Pump();
    };

    Move({150, 150}, 100);
    Pump();
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER, window, HOVER_DEFAULT};
    ASSERT_TRUE(TrackMouseEvent(&track));
    // The default is the system's 400 ms, on a timer of the window's queue.
    TRACKMOUSEEVENT query{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
    ASSERT_TRUE(TrackMouseEvent(&query));
    EXPECT_EQ(query.hwndTrack, window);
    EXPECT_EQ(query.dwFlags, TME_HOVER);
    EXPECT_EQ(query.dwHoverTime, 400u);
    // The remaining time falls with the real clock between the request and this call, so a range
    // from 301 to 400 is accepted and not exactly 400.
    const DWORD due = queue.MillisecondsToNextTimer();
    EXPECT_LE(due, 400u);
    EXPECT_GT(due, 300u);

    // Moves within two pixels either way keep resting: the timer is not started anew.
    queue.KillSystemTimer(window, platform::kMouseHoverTimer);
    Move({152, 148}, 110);
    Pump();
    EXPECT_EQ(queue.MillisecondsToNextTimer(), INFINITE);
    // Three pixels leave the hover rectangle: the rest starts again where the pointer is.
    Move({155, 148}, 120);
    Pump();
    EXPECT_LE(queue.MillisecondsToNextTimer(), 400u);
    EXPECT_TRUE(hovers().empty());

    hoverTimeRunsOut();
    auto found = hovers();
    ASSERT_EQ(found.size(), 1u);
    // The screen point (155, 148) less the window's origin (100, 100).
    EXPECT_EQ(X(found[0].lParam), 55);   // client coordinates of where the pointer rests
    EXPECT_EQ(Y(found[0].lParam), 48);
    EXPECT_EQ(found[0].wParam, 0u);
    // The report ends the tracking.
    EXPECT_EQ(queue.MillisecondsToNextTimer(), INFINITE);
    // A late timer message must not produce a second report once the tracking has ended.
    hoverTimeRunsOut();
    EXPECT_EQ(hovers().size(), 1u);

    // A pointer that leaves the window before the time runs out rests on nothing.
    Forget();
    // The pointer still rests at (155, 148) inside the window, so this request starts a timer that
    // the following move has to end.
    ASSERT_TRUE(TrackMouseEvent(&track));
    Move({500, 500}, 130);
    Pump();
    hoverTimeRunsOut();
    EXPECT_TRUE(hovers().empty());
    // Tracking a window the pointer is not over starts nothing; cancelling stops a rest.
    ASSERT_TRUE(TrackMouseEvent(&track));
    // The pointer is at (500, 500) now. The request succeeds all the same, but no timer runs.
    EXPECT_EQ(queue.MillisecondsToNextTimer(), INFINITE);
    Move({150, 150}, 140);
    Pump();
    track.dwHoverTime = 1000;
    ASSERT_TRUE(TrackMouseEvent(&track));
    // A cancel names the kind of tracking to stop along with TME_CANCEL.
    TRACKMOUSEEVENT cancel{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_CANCEL, window, 0};
    ASSERT_TRUE(TrackMouseEvent(&cancel));
    EXPECT_EQ(queue.MillisecondsToNextTimer(), INFINITE);
    hoverTimeRunsOut();
    EXPECT_TRUE(hovers().empty());
}

TEST_F(Mouse, TargetingPassesOverDisabledTransparentAndClickThroughWindows)
{
    // Later pop-ups lie above earlier ones, so the order of creation sets the stacking: this
    // window at the bottom, the parent over it and the band on top.
    const HWND below = Popup({100, 100, 400, 400});
    const HWND parent = Popup({100, 100, 300, 300});
    const HWND disabledChild = Child(parent, {0, 0, 50, 50}, WS_DISABLED);
    const HWND transparentChild = Child(parent, {100, 0, 150, 50});
    // Layered and transparent styles together let the mouse through to windows underneath, with no
    // hit-test answer needed.
    const HWND band = Popup({350, 100, 400, 150}, WS_EX_LAYERED | WS_EX_TRANSPARENT);
    // No click activates, so that the stacking stays as made.
    SetAnswer([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (hwnd == transparentChild && message == WM_NCHITTEST)
            return HTTRANSPARENT;
        if (message == WM_MOUSEACTIVATE)
            return MA_NOACTIVATE;
        return std::nullopt;
    });
    const struct {
        POINT point;
        HWND expected;
    } cases[] = {
        {{110, 110}, parent},   // on the disabled child: its parent
        {{210, 110}, parent},   // on the transparent child: what lies beneath
        {{360, 110}, below},    // through the band
        {{250, 250}, parent},
        {{350, 350}, below},
    };
    DWORD time = 1000;
    for (const auto& c : cases) {
        // WindowFromPoint and the delivery of a real press have to agree on the same target for
        // every point.
        EXPECT_EQ(WindowFromPoint(c.point), c.expected) << c.point.x << "," << c.point.y;
        Forget();
        Press(c.point, time += 1000);
        Release(c.point, time += 10);
        Pump();
        // Looks at all five windows, so a press that also reached a second window would be
        // noticed.
        for (const HWND window : {below, parent, disabledChild, transparentChild, band}) {
            EXPECT_EQ(Count(MessagesOf(window), WM_LBUTTONDOWN), window == c.expected ? 1u : 0u)
                << c.point.x << "," << c.point.y;
        }
    }
}

TEST_F(Mouse, ADisabledTopLevelWindowAndItsChildrenGetNothing)
{
    const HWND below = Popup({100, 100, 400, 400});
    const HWND top = Popup({100, 100, 300, 300});
    const HWND child = Child(top, {0, 0, 50, 50});
    EnableWindow(top, FALSE);
    Forget();
    // False means that nothing was queued. A disabled top-level window still blocks the point: the
    // input is dropped and does not fall through to the enabled window below.
    EXPECT_FALSE(Press({110, 110}, 100));
    EXPECT_FALSE(Press({250, 250}, 200));
    EXPECT_FALSE(Move({250, 250}, 300));
    Pump();
    EXPECT_TRUE(MessagesOf(top).empty());
    EXPECT_TRUE(MessagesOf(child).empty());
    EXPECT_TRUE(MessagesOf(below).empty());
    // The query differs from the delivery here: it skips the disabled window and names the one
    // beneath.
    EXPECT_EQ(WindowFromPoint({250, 250}), below);
    // Off every window, nothing is queued either.
    EXPECT_FALSE(Press({1000, 1000}, 400));
}

TEST_F(Mouse, TheWheelGoesToTheFocusWindowWithTheScreenPoint)
{
    const HWND focused = Popup({100, 100, 300, 300});
    const HWND under = Popup({400, 100, 600, 300});
    ASSERT_EQ(SetFocus(focused), nullptr);
    Forget();
    platform::InputRecord wheel;
    wheel.kind = platform::InputKind::Wheel;
    // The point lies over the window without the focus, so delivery by position would be caught.
    wheel.point = {450, 150};
    wheel.wheelDelta = -WHEEL_DELTA;
    wheel.time = 100;
    EXPECT_TRUE(platform::DeliverInput(wheel));
    // The same record is sent again with only the axis changed; it must arrive as WM_MOUSEHWHEEL.
    wheel.wheelAxis = platform::WheelAxis::Horizontal;
    EXPECT_TRUE(platform::DeliverInput(wheel));
    Pump();
    EXPECT_TRUE(MessagesOf(under).empty());
    const auto vertical = Last(Of(focused), WM_MOUSEWHEEL);
    ASSERT_TRUE(vertical);
    // The delta is a signed high word: read without the cast, -120 would come out as 65416.
    EXPECT_EQ(static_cast<SHORT>(HIWORD(vertical->wParam)), -WHEEL_DELTA);
    // Wheel messages keep screen coordinates, unlike the other client mouse messages: 450 stays
    // 450 and does not become 350.
    EXPECT_EQ(X(vertical->lParam), 450);
    EXPECT_EQ(Y(vertical->lParam), 150);
    EXPECT_TRUE(Last(Of(focused), WM_MOUSEHWHEEL));
}

TEST_F(Mouse, UnknownButtonsAreDropped)
{
    const HWND window = Popup({100, 100, 300, 300});
    Forget();
    // A record without a button is refused at injection, so no message with a made-up button can
    // appear.
    EXPECT_FALSE(Press({150, 150}, 100, MouseButton::None));
    Pump();
    EXPECT_TRUE(MessagesOf(window).empty());
}

TEST_F(Mouse, MessagesCarryTheCursorPositionAndTheirTime)
{
    const HWND window = Popup({100, 100, 300, 300});
    Move({120, 130}, 4242);
    PostMessageW(window, WM_USER, 0, 0);
    MSG message;
    // The filter takes the posted message ahead of the waiting mouse move. Its position is the
    // cursor's, although no input produced it.
    ASSERT_TRUE(PeekMessageW(&message, window, WM_USER, WM_USER, PM_REMOVE));
    EXPECT_EQ(message.pt.x, 120);
    EXPECT_EQ(message.pt.y, 130);
    ASSERT_TRUE(PeekMessageW(&message, window, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(message.pt.x, 120);
    EXPECT_EQ(message.time, 4242u);
    // GetMessageTime and GetMessagePos describe the message retrieved last, now the mouse move and
    // no longer the posted one.
    EXPECT_EQ(GetMessageTime(), 4242);
    EXPECT_EQ(GetMessagePos(), MAKELONG(120, 130));
    POINT cursor{};
    EXPECT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 120);
}

namespace setcursortest {

// A host that hears where SetCursorPos moved the cursor and otherwise leaves the cursor to the
// records.
class PointerMovingHost final : public platform::WindowPresenter {
public:
    // Reports that it has no work area to give and leaves the rectangles untouched.
    bool WorkArea(const RECT&, RECT&, RECT&) override { return false; }
    void CursorMoved(POINT position) override { moves.push_back(position); }
    std::vector<POINT> moves;
};

}

TEST_F(Mouse, SetCursorPosMovesTheRecordedCursorAndTellsTheHostWithoutAMessage)
{
    const HWND window = Popup({100, 100, 300, 300});
    const auto host = std::make_shared<setcursortest::PointerMovingHost>();
    // The host goes again however the test ends.
    struct PresenterRestorer {
        std::shared_ptr<platform::WindowPresenter> previous = platform::GetWindowPresenter();
        ~PresenterRestorer() { platform::SetWindowPresenter(previous); }
    } restorer;
    // The restorer must already hold the previous presenter at this point; taken afterwards, it
    // would put this host back at the end of the test.
    platform::SetWindowPresenter(host);
    // Gives the cursor a known place different from the one set next, so the change can be seen.
    Move({120, 130}, 100);
    Pump();
    Forget();

    EXPECT_TRUE(SetCursorPos(250, 260));
    POINT cursor{};
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 250);
    EXPECT_EQ(cursor.y, 260);
    ASSERT_EQ(host->moves.size(), 1u);
    EXPECT_EQ(host->moves[0].x, 250);
    EXPECT_EQ(host->moves[0].y, 260);
    Pump();
    // Empty even after a pump: moving the cursor from the program queues no WM_MOUSEMOVE for the
    // window under it.
    EXPECT_TRUE(MessagesOf(window).empty());

    // The next record says where the pointer is again.
    Move({140, 150}, 200);
    ASSERT_TRUE(GetCursorPos(&cursor));
    EXPECT_EQ(cursor.x, 140);
}

TEST_F(Mouse, InputForAWindowOfAnotherThreadLandsInThatThreadsQueue)
{
    HWND window = nullptr;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE moved = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    POINT received{};
    // A window belongs to the thread that creates it, so it is created in here and this loop
    // receives its input. The locals are captured by reference, which requires the join before
    // they go out of scope.
    std::thread other([&] {
        window = CreateWindowExW(0, L"QvInputPlain", L"", WS_POPUP | WS_VISIBLE, 700, 700, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
        // Signalled only after the handle is stored, so the main thread can read it once its wait
        // returns.
        SetEvent(ready);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (message.message == WM_MOUSEMOVE) {
                // Stored before the event is set, for the same reason; the point is
                // client-relative, (710, 720) less (700, 700).
                received = POINT{X(message.lParam), Y(message.lParam)};
                SetEvent(moved);
            }
            DispatchMessageW(&message);
        }
    });
    ASSERT_EQ(WaitForSingleObject(ready, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(Move({710, 720}, 100));
    EXPECT_EQ(WaitForSingleObject(moved, 10000), WAIT_OBJECT_0);
    MSG mine;
    // The injecting thread's own queue has to stay empty, as the move belongs to the other thread
    // alone.
    EXPECT_FALSE(PeekMessageW(&mine, nullptr, 0, 0, PM_NOREMOVE));
    // WM_QUIT makes GetMessageW return 0 and ends the loop; without it the join would wait
    // forever. It is posted to the thread because PostQuitMessage reaches only the caller's queue.
    PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 0, 0);
    other.join();
    EXPECT_EQ(received.x, 10);
    EXPECT_EQ(received.y, 20);
    CloseHandle(ready);
    CloseHandle(moved);
}

using Capture = InputTest;

TEST_F(Capture, DisablingTheHolderCancelsItsModeThenTellsItAndDropsCaptureAndFocus)
{
    const HWND window = Popup({100, 100, 300, 300});
    const HWND child = Child(window, {0, 0, 50, 50});
    SetFocus(child);
    SetCapture(window);
    Forget();
    // The return value tells whether the window was disabled before, so the first call gives FALSE
    // and the later enabling call TRUE.
    EXPECT_FALSE(EnableWindow(window, FALSE));
    EXPECT_FALSE(IsWindowEnabled(window));
    // WM_CAPTURECHANGED is taken out so that the comparison rests on the other two: the mode is
    // cancelled before the window hears that it is disabled.
    EXPECT_EQ(Without(MessagesOf(window), {WM_CAPTURECHANGED}), (std::vector<UINT>{WM_CANCELMODE, WM_ENABLE}));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(Count(MessagesOf(child), WM_KILLFOCUS), 1u);
    // The child itself was never disabled; its disabled parent is what makes it refuse the focus.
    EXPECT_EQ(SetFocus(child), nullptr);   // a disabled window takes no focus
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(EnableWindow(window, TRUE));
    EXPECT_TRUE(IsWindowEnabled(window));
    // Cleared first, so the error read below must come from the call with the bad handle.
    SetLastError(0);
    EXPECT_FALSE(EnableWindow(reinterpret_cast<HWND>(0x7777), FALSE));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(Capture, DestroyingTheHolderTellsItBeforeItsDestroyMessage)
{
    // A window tracking a press learns that the press is over while it can still act on it.
    for (const bool holderIsChild : {false, true}) {
        SCOPED_TRACE(holderIsChild);
        const HWND window = Popup({100, 100, 300, 300});
        const HWND child = Child(window, {0, 0, 50, 50});
        const HWND holder = holderIsChild ? child : window;
        SetCapture(holder);
        Forget();
        // The top-level window is destroyed in both rounds. When the child holds the capture it
        // goes down with its parent and must be told just the same.
        EXPECT_TRUE(DestroyWindow(window));
        // The record outlives the window, so its handle still finds the messages after the
        // destruction.
        const std::vector<UINT> seen = MessagesOf(holder);
        const auto changed = std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_CAPTURECHANGED));
        ASSERT_NE(changed, seen.end());
        EXPECT_LT(changed - seen.begin(),
                  std::find(seen.begin(), seen.end(), static_cast<UINT>(WM_DESTROY)) - seen.begin());
        EXPECT_EQ(Count(seen, WM_CAPTURECHANGED), 1u);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(Capture, FocusMovesWithKillAndSetMessages)
{
    const HWND window = Popup({100, 100, 300, 300});
    const HWND first = Child(window, {0, 0, 50, 50});
    const HWND second = Child(window, {60, 0, 110, 50});
    EXPECT_EQ(SetFocus(first), nullptr);
    Forget();
    EXPECT_EQ(SetFocus(second), first);
    const auto kill = Last(Of(first), WM_KILLFOCUS);
    ASSERT_TRUE(kill);
    // Each message names the other side: WM_KILLFOCUS the window that gains the focus, WM_SETFOCUS
    // the one that loses it.
    EXPECT_EQ(reinterpret_cast<HWND>(kill->wParam), second);
    const auto set = Last(Of(second), WM_SETFOCUS);
    ASSERT_TRUE(set);
    EXPECT_EQ(reinterpret_cast<HWND>(set->wParam), first);
    EXPECT_EQ(GetFocus(), second);
    DestroyWindow(second);
    // Destroying a focused child leaves the thread without a focus; it does not pass to the
    // parent.
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Capture, ActivatingAnotherThreadsWindowTellsBothApplicationsParts)
{
    const HWND mine = Popup({100, 100, 300, 300});
    SetActiveWindow(mine);
    HWND theirs = nullptr;
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::vector<std::pair<UINT, WPARAM>> received;
    std::thread other([&] {
        theirs = CreateWindowExW(0, L"QvInputPlain", L"", WS_POPUP | WS_VISIBLE, 700, 700, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
        SetEvent(ready);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
    });
    ASSERT_EQ(WaitForSingleObject(ready, 10000), WAIT_OBJECT_0);
    Forget();
    EXPECT_TRUE(SetForegroundWindow(theirs));
    // The foreground window is shared by all threads, while the active window belongs to one
    // thread. The same call therefore shows the other window here and none in the next line.
    EXPECT_EQ(GetForegroundWindow(), theirs);
    EXPECT_EQ(GetActiveWindow(), nullptr);   // not this thread's window
    // Read without a pump: this thread's window hears of the loss during SetForegroundWindow
    // itself.
    const auto app = Last(Of(mine), WM_ACTIVATEAPP);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->wParam, static_cast<WPARAM>(FALSE));
    PostThreadMessageW(GetWindowThreadProcessId(theirs, nullptr), WM_QUIT, 0, 0);
    other.join();
    CloseHandle(ready);
}

TEST_F(Capture, TheProgramLosingTheFocusDeactivatesAndRegainingItActivatesAgain)
{
    const HWND first = Popup({100, 100, 300, 300});
    const HWND second = Popup({400, 100, 600, 300});
    // Focusing a top-level window also activates it, and this is the window that has to come back
    // later.
    SetFocus(second);
    Forget();
    // Called on the windows' own thread, the notice takes effect before it returns, so no pump
    // follows.
    platform::DeliverApplicationActivation(false);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    // Both top-level windows are told, not only the one that was active.
    for (const HWND window : {first, second}) {
        const auto app = Last(Of(window), WM_ACTIVATEAPP);
        ASSERT_TRUE(app);
        EXPECT_EQ(app->wParam, static_cast<WPARAM>(FALSE));
    }
    EXPECT_EQ(Count(MessagesOf(second), WM_KILLFOCUS), 1u);
    Forget();
    platform::DeliverApplicationActivation(true);
    // The return restores the window and focus held before the loss, not simply the first window.
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(Count(MessagesOf(first), WM_ACTIVATEAPP), 1u);
    EXPECT_EQ(Count(MessagesOf(second), WM_ACTIVATEAPP), 1u);
}

// The desktop's notices come from the display host's thread, so a window hears of the lost
// focus only when its thread next looks at its messages. If the program activated the window
// again before that (a dialog that ended gives the activation back to its owner), the late
// notice must not leave it drawn inactive once the program has the focus back.
TEST_F(Capture, AWindowActivatedAgainBeforeTheLostFocusNoticeArrivesEndsActive)
{
    const HWND window = Popup({100, 100, 300, 300});
    SetActiveWindow(window);
    Pump();
    ASSERT_EQ(GetActiveWindow(), window);
    Forget();
    // Joining at once fixes the order: the notice is under way before the next activation, yet
    // this thread has not looked at its messages.
    std::thread([] { platform::DeliverApplicationActivation(false); }).join();
    // Not yet seen by the window's thread, which activates the window again meanwhile.
    SetActiveWindow(window);
    // Here the late notice reaches the window's thread, after the window was activated again.
    Pump();
    std::thread([] { platform::DeliverApplicationActivation(true); }).join();
    Pump();
    EXPECT_EQ(GetActiveWindow(), window);
    // The last WM_NCACTIVATE decides how the frame is drawn, so earlier ones with FALSE do not
    // matter.
    const auto look = Last(Of(window), WM_NCACTIVATE);
    ASSERT_TRUE(look);
    EXPECT_EQ(look->wParam, static_cast<WPARAM>(TRUE));
    const auto activation = Last(Of(window), WM_ACTIVATE);
    ASSERT_TRUE(activation);
    // Only the low word holds the activation state; the high word tells whether the window is
    // minimised.
    EXPECT_NE(LOWORD(activation->wParam), WA_INACTIVE);
}

TEST_F(Capture, ClosingOrHidingTheActiveWindowActivatesItsOwnerOrTheNextWindow)
{
    const HWND other = Popup({500, 100, 600, 300});
    const HWND owner = Popup({100, 100, 300, 300});
    const HWND dialog = Popup({150, 150, 250, 250}, 0, owner);
    SetFocus(dialog);
    ASSERT_EQ(GetActiveWindow(), dialog);
    // Ownership comes first: the activation goes to the dialog's owner although another visible
    // window exists.
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);

    // This window has no owner, so hiding it hands activation and focus to the remaining visible
    // window.
    ShowWindow(owner, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_EQ(GetFocus(), other);
    Forget();
    DestroyWindow(other);
    // With no visible window left there is nothing to activate, and both states become null.
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(Count(MessagesOf(other), WM_KILLFOCUS), 1u);
}

using Keyboard = InputTest;

TEST_F(Keyboard, KeyMessagesCarryRepeatAltAndTransitionBits)
{
    const HWND window = Popup({100, 100, 300, 300});
    SetFocus(window);
    Forget();
    Key('A', true, 100);
    Key('A', true, 130, L"", true);
    Key('A', false, 160);
    // Injected as the left Alt key but expected as plain VK_MENU in the message, since key
    // messages do not tell the sides apart in wParam.
    Key(VK_LMENU, true, 200);
    Key('F', true, 210);
    Key('F', false, 220);
    Key(VK_LMENU, false, 230);
    Key(VK_F10, true, 240);
    Pump(false);
    std::vector<Seen> keys;
    for (const Seen& seen : Of(window)) {
        // The range also takes in WM_CHAR and its kin, so a translated character would upset the
        // count of eight.
        if (seen.message >= WM_KEYFIRST && seen.message <= WM_KEYLAST)
            keys.push_back(seen);
    }
    ASSERT_EQ(keys.size(), 8u);
    // The last three columns are the Alt, previous-state and release bits. While Alt is held, F
    // comes as a system key with the Alt bit. Alt's own release no longer has that bit, and F10 is
    // a system key without Alt.
    const struct {
        UINT message;
        WPARAM key;
        bool context;
        bool previous;
        bool up;
    } expected[] = {
        {WM_KEYDOWN, 'A', false, false, false},       {WM_KEYDOWN, 'A', false, true, false},
        {WM_KEYUP, 'A', false, true, true},           {WM_SYSKEYDOWN, VK_MENU, true, false, false},
        {WM_SYSKEYDOWN, 'F', true, false, false},     {WM_SYSKEYUP, 'F', true, true, true},
        {WM_SYSKEYUP, VK_MENU, false, true, true},    {WM_SYSKEYDOWN, VK_F10, false, false, false},
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].message, expected[i].message) << i;
        EXPECT_EQ(keys[i].wParam, expected[i].key) << i;
        EXPECT_EQ((keys[i].lParam & KF_ALTDOWN_BIT) != 0, expected[i].context) << i;
        EXPECT_EQ((keys[i].lParam & KF_REPEAT_BIT) != 0, expected[i].previous) << i;
        EXPECT_EQ((keys[i].lParam & KF_UP_BIT) != 0, expected[i].up) << i;
        // The repeat count stays 1 even for the held key; a repeat shows only in the
        // previous-state bit.
        EXPECT_EQ(LOWORD(static_cast<DWORD_PTR>(keys[i].lParam)), 1) << i;
        // Bits 16 to 23 hold the scan code; one value is expected for all eight messages, whatever
        // the key.
        EXPECT_EQ((keys[i].lParam >> 16) & 0xFF, 0x21) << i;
    }
}

// Alt+F4 that reaches the default handling closes the top-level window of the key's window; F4
// alone, or Alt with another function key, closes nothing.
TEST_F(Keyboard, AltF4ClosesTheTopLevelWindowOfTheFocus)
{
    const struct {
        const char* name;
        std::vector<UINT> keys;
        bool closed;
    } cases[] = {
        {"Alt+F4", {VK_LMENU, VK_F4}, true},
        {"F4 alone", {VK_F4}, false},
        {"Alt+F5", {VK_LMENU, VK_F5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND window = Popup({100, 100, 300, 300});
        const HWND child = Child(window, {10, 10, 100, 100});
        // The focus is on a child, so the close has to climb from the key's window to its
        // top-level window.
        SetFocus(child);
        Forget();
        DWORD time = 100;
        for (const UINT key : c.keys)
            Key(key, true, time += 10);
        // Keys are released in reverse order, which keeps Alt down for the whole press of the
        // function key.
        for (auto key = c.keys.rbegin(); key != c.keys.rend(); ++key)
            Key(*key, false, time += 10);
        Pump();
        EXPECT_EQ(IsWindow(window) == FALSE, c.closed);
        // A window that survived its case is removed, so the next case starts without it.
        if (IsWindow(window) != FALSE)
            DestroyWindow(window);
    }
}

TEST_F(Keyboard, TranslationPostsTheTypedCharactersOfTheLastKeyOnly)
{
    const HWND window = Popup({100, 100, 300, 300});
    SetFocus(window);
    Forget();
    Key('A', true, 100, L"a");
    // The character is posted while the key press is translated, and the same pump goes on to
    // dispatch it.
    Pump();
    auto chars = Of(window);
    std::erase_if(chars, [](const Seen& seen) { return seen.message != WM_CHAR; });
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(L'a'));

    // A key that a pre-translation consumes is never translated and so types nothing.
    Forget();
    Key('A', true, 200, L"a");
    MSG message;
    // Takes the press of A out of the queue without translating it, as a consumer of the message
    // would.
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    Key('B', true, 210, L"b");
    Pump(false);
    // The press of B has been retrieved since, so the characters of A are no longer held: the late
    // translation reports failure and posts nothing.
    EXPECT_FALSE(TranslateMessage(&message));
    Pump();
    EXPECT_EQ(Count(MessagesOf(window), WM_CHAR), 0u);
}

TEST_F(Keyboard, TranslatedCharactersCarryTheTimeAndPlaceOfTheirKey)
{
    const HWND window = Popup({100, 100, 300, 300});
    SetFocus(window);
    Forget();
    // Times far from the tick count now: a character stamped at translation would show it.
    Key('A', true, 4242, L"ab");
    std::vector<MSG> characters;
    MSG key{};
    MSG message;
    // The loop is written out because the recorded messages keep neither time nor position; only
    // the MSG itself shows them.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_KEYDOWN)
            key = message;
        if (message.message == WM_CHAR) {
            characters.push_back(message);
            EXPECT_EQ(static_cast<DWORD>(GetMessageTime()), 4242u);
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // One key press may type several characters; "ab" must give two messages, each with the time,
    // place and lParam of that press.
    ASSERT_EQ(characters.size(), 2u);
    for (const MSG& character : characters) {
        EXPECT_EQ(character.time, 4242u);
        EXPECT_EQ(character.pt.x, key.pt.x);
        EXPECT_EQ(character.pt.y, key.pt.y);
        EXPECT_EQ(character.lParam, key.lParam);
    }
}

TEST_F(Keyboard, FunctionKeypadAndCommandKeysArriveUnderThePlatformsNumbers)
{
    // The numbers as the platform's keyboard tables give them; a stored accelerator or a key
    // map written elsewhere holds these numbers.
    struct Case {
        int key;
        WPARAM number;
    };
    // The right-hand numbers are written as literals: comparing a key constant with itself would
    // pass even if the constant had a wrong value.
    const Case cases[] = {
        {VK_F2, 0x71},      {VK_F5, 0x74},      {VK_F9, 0x78},      {VK_F12, 0x7B},  {VK_F13, 0x7C},
        {VK_F23, 0x86},     {VK_NUMPAD1, 0x61}, {VK_NUMPAD8, 0x68}, {VK_SELECT, 0x29}, {VK_PRINT, 0x2A},
        {VK_EXECUTE, 0x2B}, {VK_SLEEP, 0x5F},
    };
    const HWND window = Popup({100, 100, 300, 300});
    SetFocus(window);
    DWORD time = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        Forget();
        Key(static_cast<UINT>(c.key), true, time += 10);
        Key(static_cast<UINT>(c.key), false, time += 10);
        Pump();
        const auto seen = Of(window);
        ASSERT_TRUE(Last(seen, WM_KEYDOWN));
        EXPECT_EQ(Last(seen, WM_KEYDOWN)->wParam, c.number);
    }
}

TEST_F(Keyboard, TextWithoutAKeyReachesTheFocusWindowAsCharacters)
{
    const HWND window = Popup({100, 100, 300, 300});
    SetFocus(window);
    Forget();
    // An input method's text: no key messages, one WM_CHAR a character, in order.
    platform::InputRecord text;
    text.kind = platform::InputKind::Text;
    text.characters = L"\u00e9t\u00e9";
    text.time = 100;
    EXPECT_TRUE(platform::DeliverInput(text));
    text.characters.clear();
    // Empty text is refused and queues nothing, so the list below holds only the three characters
    // of the first record.
    EXPECT_FALSE(platform::DeliverInput(text));
    Pump();
    std::vector<WPARAM> typed;
    for (const Seen& seen : Of(window)) {
        EXPECT_FALSE(seen.message == WM_KEYDOWN || seen.message == WM_KEYUP);
        if (seen.message == WM_CHAR)
            typed.push_back(seen.wParam);
    }
    // The whole sequence is compared, so a lost, doubled or reordered character fails.
    EXPECT_EQ(typed, (std::vector<WPARAM>{0xE9, L't', 0xE9}));
}

TEST_F(Keyboard, GetKeyStateFollowsRetrievalAndGetAsyncKeyStateFollowsDelivery)
{
    const HWND window = Popup({100, 100, 300, 300});
    SetFocus(window);
    Key(VK_LSHIFT, true, 100);
    // Delivery alone changes the asynchronous state, and the left key also counts for the general
    // VK_SHIFT. GetKeyState still shows the key up until its message is retrieved.
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    Pump();
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    BYTE keys[256]{};
    ASSERT_TRUE(GetKeyboardState(keys));
    EXPECT_NE(keys[VK_LSHIFT] & 0x80, 0);
    EXPECT_EQ(keys[VK_RSHIFT] & 0x80, 0);
    Key(VK_LSHIFT, false, 110);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
    // The opposite gap on release: the key is already up for GetAsyncKeyState but down for the
    // thread until the pump.
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    Pump();
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 1, 1);   // toggled by the one press

    // Mouse buttons share the key table and follow the same two steps.
    Press({150, 150}, 200, MouseButton::Right);
    EXPECT_NE(GetAsyncKeyState(VK_RBUTTON) & 0x8000, 0);
    Pump();
    ASSERT_TRUE(GetKeyboardState(keys));
    EXPECT_NE(keys[VK_RBUTTON] & 0x80, 0);
    // An unknown key is dropped, not guessed.
    EXPECT_FALSE(Key(0, true, 300));
    // The key state table has 256 entries, so 0x1FF lies beyond it and must be refused before it
    // could serve as an index.
    EXPECT_FALSE(Key(0x1FF, true, 300));
}
