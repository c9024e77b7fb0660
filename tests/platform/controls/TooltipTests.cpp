// The tooltip control: tools and their records, relayed tips with their delays run by sending the
// control its timer messages, tracking tips, texts asked of the tool's window, and the look.
#include "ControlTestSupport.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/controls/TooltipControl.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/SystemColors.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"
#include "tests/TestProgramPaths.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::TooltipControl;

// What the tool window heard from the tooltip, and how it answers a text request.
struct ToolWindowLog {
    // Each header is copied in order of arrival, so a test can ask both what came first (front)
    // and how often a code came (NoticeCount).
    std::vector<NMHDR> notices;
    // Used when answerPointer is null. Left empty, it makes the text request come back with an
    // empty string.
    std::wstring answerBuffer;   // szText's answer
    // Takes precedence over answerBuffer. The pointer itself is handed to the tooltip, so what it
    // points to must outlive the message; the callback test uses a static array for that.
    const wchar_t* answerPointer = nullptr;   // lpszText's answer, when set
    LRESULT showAnswer = 0;   // TTN_SHOW's answer
    std::function<void(HWND tip)> onShow;
};

// One log serves the window procedure and the tests alike, because a window procedure has no
// fixture to reach. Windows of the test class all write to it, so SetUp and TearDown replace its
// contents to keep one test's notices out of the next.
ToolWindowLog& ToolLog()
{
    static ToolWindowLog log;
    return log;
}

// Stands in for the program's window that owns the tools. It records notifications and answers the
// text request; other messages get the default handling, so the window otherwise behaves normally.
LRESULT ToolWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_NOTIFY)
        return DefWindowProcW(window, message, wParam, lParam);
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Copied by value and before any answer is given, since the structure behind lParam belongs to
    // the sender and lasts only as long as the message.
    ToolLog().notices.push_back(*header);
    if (header->code == TTN_GETDISPINFOW) {
        // A text request can be answered in two ways, and both are covered: by pointing lpszText
        // at a string of the program, or by filling szText in the structure. The latter holds 80
        // characters, so at most 79 are copied.
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        if (ToolLog().answerPointer != nullptr)
            info->lpszText = const_cast<wchar_t*>(ToolLog().answerPointer);
        else
            std::wcsncpy(info->szText, ToolLog().answerBuffer.c_str(), std::size(info->szText) - 1);
    }
    if (header->code == TTN_SHOW) {
        if (ToolLog().onShow)
            ToolLog().onShow(header->hwndFrom);
        return ToolLog().showAnswer;
    }
    return 0;
}

LPARAM PointParameter(int x, int y)
{
    // Packs x in the low word and y in the high word, as mouse messages and TTM_TRACKPOSITION
    // carry them. The casts to WORD keep a negative coordinate from spilling into the other half.
    // (300, 200) becomes 200 * 65536 + 300 = 13107500.
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// Builds a record whose tool is a rectangle in the client area of `window`. The window and the id
// together name the tool, so the same pair later finds it again for reading, changing or deleting.
// Callers set uFlags or cbSize afterwards where they need something else.
TOOLINFOW RectTool(HWND window, UINT_PTR id, RECT rect, const wchar_t* text)
{
    // Zeroing leaves uFlags at 0, which makes uId a plain number and not a window handle, and
    // hinst at null.
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = window;
    info.uId = id;
    info.rect = rect;
    // The member is not const because the same structure also serves to receive text. The record
    // refers to the string without copying it, so the string must live at least until the message
    // has been sent.
    info.lpszText = const_cast<wchar_t*>(text);
    return info;
}

std::wstring WindowText(HWND window)
{
    // Holds up to 255 characters and the terminator; longer text would be cut. The test with 400
    // characters therefore reads its text through TTM_GETTEXTW.
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

RECT WindowBounds(HWND window)
{
    // Screen coordinates, so a client point of the tool window has to be shifted by that window's
    // origin before it is compared with these.
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return bounds;
}

// Gives a test an active tool window and one tooltip owned by it. Tests do not wait for delays:
// they relay a mouse message, then send the timer message that would have followed, which keeps
// the outcome independent of the clock.
class Tooltip : public controltest::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ToolLog() = ToolWindowLog{};
        // A static initialiser runs once in the process, while SetUp runs for each test.
        // Registering the same class name a second time would fail.
        static const bool registered = [] {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = &ToolWindowProcedure;
            windowClass.lpszClassName = L"TooltipTestTools";
            // A class may name a system colour in place of a brush by giving its index plus one,
            // so that index 0 can be told from no brush.
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
            return RegisterClassW(&windowClass) != 0;
        }();
        ASSERT_TRUE(registered);
        // A popup without border or caption, so its client origin is its screen position (100,
        // 100). Client point (20, 20) is therefore screen point (120, 120), which the placement
        // test counts on.
        m_tools = CreateWindowExW(0, L"TooltipTestTools", L"Tools", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                                  nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_tools, nullptr);
        m_windows.push_back(m_tools);
        // A tip without TTS_ALWAYSTIP shows only while the tools' top-level window is active, so
        // the tests start with it active.
        SetActiveWindow(m_tools);
        m_tip = Tip(TTS_ALWAYSTIP | TTS_NOPREFIX);
        Pump(nullptr);
    }

    void TearDown() override
    {
        ControlTest::TearDown();
        // Done after the base teardown, so notices logged while windows go away are dropped too.
        ToolLog() = ToolWindowLog{};
    }

    HWND Tip(DWORD style)
    {
        // For a popup the parent argument names the owner, so the tip goes when m_tools is
        // destroyed. The size of zero is enough here, as the control sizes itself to its text when
        // it shows.
        const HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | style, 0, 0, 0, 0, m_tools, nullptr,
                                         nullptr, nullptr);
        EXPECT_NE(tip, nullptr);
        // Put ahead of m_tools in the list, so that a tip stands before the window that owns it.
        m_windows.insert(m_windows.begin(), tip);
        // Sets known delays in milliseconds in place of those derived from the user's double-click
        // time.
        SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 300);
        SendMessageW(tip, TTM_SETDELAYTIME, TTDT_RESHOW, 10);
        return tip;
    }

    // Takes the record by value, so the caller's copy is not touched. A null `tip` means m_tip,
    // because a default argument cannot name a member; Relay and Rest do the same.
    BOOL Add(TOOLINFOW info, HWND tip = nullptr)
    {
        return static_cast<BOOL>(SendMessageW(tip != nullptr ? tip : m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
    }

    // A mouse message of `window` at its client point, relayed as a message loop would.
    void Relay(HWND window, UINT message, POINT client, HWND tip = nullptr)
    {
        // The message is only shown to the tooltip and never dispatched to `window`. Its point is
        // in the client coordinates of `window`, which matters when that is a child and not
        // m_tools.
        MSG relayed{};
        relayed.hwnd = window;
        relayed.message = message;
        relayed.lParam = PointParameter(client.x, client.y);
        SendMessageW(tip != nullptr ? tip : m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }

    // Plays the end of the initial delay by sending its timer message. It is sent whether or not a
    // tool is waiting, so tests also use it to show that nothing appears when nothing should.
    void Rest(HWND tip = nullptr)
    {
        SendMessageW(tip != nullptr ? tip : m_tip, WM_TIMER, TooltipControl::kInitialTimer, 0);
    }

    // Saves the tip's window as a PNG beside the test program, for a look at what was drawn.
    void SaveTip(const char* name) const
    {
        // Paints what is still pending, so the picture does not show a stale or empty tip.
        UpdateWindow(m_tip);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(m_tip, qvtest::BesideThisProgram(name), error)) << error;
    }

    int NoticeCount(UINT code) const
    {
        int count = 0;
        for (const NMHDR& notice : ToolLog().notices)
            count += notice.code == code ? 1 : 0;
        return count;
    }

    HWND m_tools = nullptr;
    HWND m_tip = nullptr;
};

TEST_F(Tooltip, DelaysDefaultFromTheDoubleClickTimeAndSettersAnswerWhatTheyReplaced)
{
    // Created directly and not through Tip, which would overwrite the very defaults this test
    // reads.
    const HWND tip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, m_tools, nullptr, nullptr, nullptr);
    m_windows.insert(m_windows.begin(), tip);
    const auto delay = [tip](WPARAM which) { return SendMessageW(tip, TTM_GETDELAYTIME, which, 0); };
    // Read at run time because it is a user setting. With 500 ms the expected delays are 500 to
    // show, 100 to reshow and 5000 until the tip hides.
    const int click = static_cast<int>(GetDoubleClickTime());
    EXPECT_EQ(delay(TTDT_INITIAL), click);
    EXPECT_EQ(delay(TTDT_RESHOW), click / 5);
    EXPECT_EQ(delay(TTDT_AUTOPOP), click * 10);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 700);
    EXPECT_EQ(delay(TTDT_AUTOPOP), 700);
    // TTDT_AUTOMATIC sets all three delays from one number, in the same proportions as the
    // defaults: 1000, 1000 / 5 = 200 and 1000 * 10 = 10000. It also replaces the 700 set just
    // above.
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 1000);
    EXPECT_EQ(delay(TTDT_INITIAL), 1000);
    EXPECT_EQ(delay(TTDT_RESHOW), 200);
    EXPECT_EQ(delay(TTDT_AUTOPOP), 10000);

    EXPECT_EQ(SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), -1);
    // The setter answers the width it replaces, and -1 stands for no limit. The first call thus
    // still gets -1, and the second gets the 300 that the first one stored.
    EXPECT_EQ(SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 300), -1);
    EXPECT_EQ(SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, -1), 300);

    RECT margin{1, 2, 3, 4};
    SendMessageW(tip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
    RECT read{};
    SendMessageW(tip, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(&read));
    // The first and last members are compared, which shows that the rectangle came back from end
    // to end.
    EXPECT_EQ(read.left, 1);
    EXPECT_EQ(read.bottom, 4);

    // The status font, not the system font.
    EXPECT_NE(SendMessageW(tip, WM_GETFONT, 0, 0), 0);
    // HTTRANSPARENT lets the mouse through to the window of the same thread beneath, so a tip that
    // lies under the pointer does not take the tool's mouse messages.
    EXPECT_EQ(SendMessageW(tip, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
}

TEST_F(Tooltip, ToolRecordsOfTheThreeSizesAreTakenAndBadOnesChangeNothing)
{
    struct Case {
        const char* name;
        UINT size;
        bool taken;
    };
    // The sizes are those of the 64-bit layout. 56 bytes end after lpszText, 64 add lParam and 72
    // add the reserved pointer. 48 would end before the text.
    const Case cases[] = {{"whole", 72, true}, {"without reserved", 64, true}, {"without lParam", 56, true},
                          {"short", 48, false}, {"long", 80, false}, {"zero", 0, false}};
    UINT_PTR id = 1;
    LRESULT expected = 0;
    for (const Case& each : cases) {
        // The id advances for refused records too, so no case can replace the tool of an earlier
        // one and hide a wrong count.
        TOOLINFOW info = RectTool(m_tools, id++, RECT{0, 0, 10, 10}, L"Tool");
        info.cbSize = each.size;
        EXPECT_EQ(SendMessageW(m_tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)), each.taken ? TRUE : FALSE)
            << each.name;
        // A running total checks both outcomes: it rises with a record that is taken and must
        // stand still with one that is refused. It ends at 3.
        expected += each.taken ? 1 : 0;
        EXPECT_EQ(SendMessageW(m_tip, TTM_GETTOOLCOUNT, 0, 0), expected) << each.name;
    }
    // A null record must be refused without being read.
    EXPECT_EQ(SendMessageW(m_tip, TTM_ADDTOOLW, 0, 0), FALSE);
    EXPECT_EQ(SendMessageW(m_tip, TTM_GETTOOLINFOW, 0, 0), FALSE);

    // A tool added twice is replaced.
    EXPECT_TRUE(Add(RectTool(m_tools, 1, RECT{0, 0, 20, 20}, L"Again")));
    EXPECT_EQ(SendMessageW(m_tip, TTM_GETTOOLCOUNT, 0, 0), expected);
    TOOLINFOW read = RectTool(m_tools, 1, RECT{}, nullptr);
    wchar_t text[32] = {};
    read.lpszText = text;
    // For TTM_GETTEXTW, wParam is the room in the buffer in characters, here 32.
    SendMessageW(m_tip, TTM_GETTEXTW, std::size(text), reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(std::wstring(text), L"Again");
    ASSERT_TRUE(SendMessageW(m_tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&read)));
    EXPECT_EQ(read.rect.right, 20);

    // A new rectangle; deleting an unknown tool does nothing; deleting a known one removes it.
    read.rect = RECT{5, 5, 50, 50};
    // `read` still carries the window and id of tool 1, which is how the control finds the tool
    // whose rectangle is to change.
    SendMessageW(m_tip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&read));
    TOOLINFOW check = RectTool(m_tools, 1, RECT{}, nullptr);
    SendMessageW(m_tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&check));
    EXPECT_EQ(check.rect.right, 50);
    TOOLINFOW unknown = RectTool(m_tools, 99, RECT{}, nullptr);
    SendMessageW(m_tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&unknown));
    EXPECT_EQ(SendMessageW(m_tip, TTM_GETTOOLCOUNT, 0, 0), expected);
    SendMessageW(m_tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&check));
    EXPECT_EQ(SendMessageW(m_tip, TTM_GETTOOLCOUNT, 0, 0), expected - 1);
    EXPECT_FALSE(SendMessageW(m_tip, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&check)));
}

TEST_F(Tooltip, ARestOnAToolShowsItsTipBelowThePointerWithoutActivatingIt)
{
    ASSERT_TRUE(Add(RectTool(m_tools, 1, RECT{10, 10, 60, 40}, L"Open series")));
    Relay(m_tools, WM_MOUSEMOVE, POINT{20, 20});
    // The move alone only starts the initial delay.
    EXPECT_FALSE(IsWindowVisible(m_tip));
    Rest();
    ASSERT_TRUE(IsWindowVisible(m_tip));
    EXPECT_EQ(WindowText(m_tip), L"Open series");
    EXPECT_EQ(GetActiveWindow(), m_tools);
    const RECT bounds = WindowBounds(m_tip);
    // The tip starts at the pointer's x: 100 for the window's origin plus 20 for the client point.
    // Its top lies one cursor height lower, so the cursor does not cover the text; with a cursor
    // height of 32 that is 152.
    EXPECT_EQ(bounds.left, 120);
    EXPECT_EQ(bounds.top, 120 + GetSystemMetrics(SM_CYCURSOR));
    EXPECT_EQ(NoticeCount(TTN_SHOW), 1);
    // With a null record the message merely answers whether there is a current tool.
    EXPECT_TRUE(SendMessageW(m_tip, TTM_GETCURRENTTOOLW, 0, 0));
    TOOLINFOW current{};
    // The size must be filled in even for a record that is only read into, as it tells the control
    // how much it may write. lpszText is null in this first call, so no text is asked for.
    current.cbSize = sizeof current;
    ASSERT_TRUE(SendMessageW(m_tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)));
    EXPECT_EQ(current.uId, 1U);
    // A buffer given with the record receives the text, as TTM_GETTEXTW fills it.
    std::wstring buffer(100, L'#');
    current.lpszText = buffer.data();
    ASSERT_TRUE(SendMessageW(m_tip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current)));
    // The pointer must stay the caller's own: the text is copied into the buffer, not handed back
    // as a pointer to the control's string.
    EXPECT_EQ(current.lpszText, buffer.data());
    EXPECT_STREQ(buffer.c_str(), L"Open series");
    // The filler leaves no terminator within the 100 characters, so the comparison succeeds only
    // if the control wrote one.
    std::wstring viaText(100, L'#');
    current.lpszText = viaText.data();
    SendMessageW(m_tip, TTM_GETTEXTW, viaText.size(), reinterpret_cast<LPARAM>(&current));
    EXPECT_STREQ(viaText.c_str(), buffer.c_str());

    // The auto-pop delay hides it.
    SendMessageW(m_tip, WM_TIMER, TooltipControl::kAutoPopTimer, 0);
    EXPECT_FALSE(IsWindowVisible(m_tip));
    EXPECT_EQ(NoticeCount(TTN_POP), 1);
}

TEST_F(Tooltip, MovingOffAPressAndPopHideTheTip)
{
    struct Case {
        const char* name;
        std::function<void()> hide;
    };
    const Case cases[] = {
        {"moving off", [this] { Relay(m_tools, WM_MOUSEMOVE, POINT{200, 150}); }},
        {"a press", [this] { Relay(m_tools, WM_LBUTTONDOWN, POINT{20, 20}); }},
        {"a right press", [this] { Relay(m_tools, WM_RBUTTONDOWN, POINT{20, 20}); }},
        {"TTM_POP", [this] { SendMessageW(m_tip, TTM_POP, 0, 0); }},
    };
    ASSERT_TRUE(Add(RectTool(m_tools, 1, RECT{10, 10, 60, 40}, L"Zoom")));
    for (const Case& each : cases) {
        // Resets what the previous case left. Moving off the tool ends the silence that follows a
        // press, and the reshow timer ends the period in which a tool would show at once, so each
        // case starts with a full initial delay.
        Relay(m_tools, WM_MOUSEMOVE, POINT{200, 150});
        SendMessageW(m_tip, WM_TIMER, TooltipControl::kReshowTimer, 0);
        Relay(m_tools, WM_MOUSEMOVE, POINT{20, 20});
        Rest();
        ASSERT_TRUE(IsWindowVisible(m_tip)) << each.name;
        // Cleared once the tip is up, so the one TTN_POP counted below can only come from the
        // action under test.
        ToolLog().notices.clear();
        each.hide();
        EXPECT_FALSE(IsWindowVisible(m_tip)) << each.name;
        EXPECT_EQ(NoticeCount(TTN_POP), 1) << each.name;
    }
    // After a press the same tool stays quiet while the pointer rests on it.
    Relay(m_tools, WM_LBUTTONDOWN, POINT{20, 20});
    // The pointer does move, but stays on the same tool; leaving the tool is what would let the
    // tip show again.
    Relay(m_tools, WM_MOUSEMOVE, POINT{21, 21});
    Rest();
    EXPECT_FALSE(IsWindowVisible(m_tip));
}

TEST_F(Tooltip, AnotherToolWithinTheReshowDelayShowsAtOnceAndAfterItWaits)
{
    ASSERT_TRUE(Add(RectTool(m_tools, 1, RECT{10, 10, 60, 40}, L"First")));
    ASSERT_TRUE(Add(RectTool(m_tools, 2, RECT{100, 10, 160, 40}, L"Second")));
    Relay(m_tools, WM_MOUSEMOVE, POINT{20, 20});
    Rest();
    // x = 80 lies in the gap between the tools, which end at 60 and start at 100. Leaving the
    // first tool hides its tip and starts the reshow period.
    Relay(m_tools, WM_MOUSEMOVE, POINT{80, 20});
    EXPECT_FALSE(IsWindowVisible(m_tip));
    // No Rest follows: within the reshow period the second tool must show from the move alone.
    Relay(m_tools, WM_MOUSEMOVE, POINT{110, 20});
    EXPECT_TRUE(IsWindowVisible(m_tip));
    EXPECT_EQ(WindowText(m_tip), L"Second");

    Relay(m_tools, WM_MOUSEMOVE, POINT{80, 20});
    // Ends the reshow period, so the next move has to wait for the initial delay like a first one.
    SendMessageW(m_tip, WM_TIMER, TooltipControl::kReshowTimer, 0);
    Relay(m_tools, WM_MOUSEMOVE, POINT{20, 20});
    EXPECT_FALSE(IsWindowVisible(m_tip));
    Rest();
    EXPECT_TRUE(IsWindowVisible(m_tip));
    EXPECT_EQ(WindowText(m_tip), L"First");
}

TEST_F(Tooltip, CallbackToolsAskTheirWindowBeforeEachShow)
{
    // The child uses the same class, so its notices would reach the same log. For a child window
    // the menu argument carries its id.
    const HWND child = CreateWindowExW(0, L"TooltipTestTools", L"", WS_CHILD | WS_VISIBLE, 150, 100, 80, 40, m_tools,
                                       reinterpret_cast<HMENU>(5), nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(Add(RectTool(m_tools, 7, RECT{10, 10, 60, 40}, LPSTR_TEXTCALLBACKW)));
    // With TTF_IDISHWND the id is a window handle and the tool is that whole window, so the empty
    // rectangle does not matter. hwnd is still the window named to receive the notices.
    TOOLINFOW byWindow = RectTool(m_tools, reinterpret_cast<UINT_PTR>(child), RECT{}, LPSTR_TEXTCALLBACKW);
    byWindow.uFlags = TTF_IDISHWND;
    ASSERT_TRUE(Add(byWindow));

    ToolLog().answerBuffer = L"Window level";
    Relay(m_tools, WM_MOUSEMOVE, POINT{20, 20});
    Rest();
    ASSERT_FALSE(ToolLog().notices.empty());
    // The request has to be the first notice, ahead of TTN_SHOW, because the text decides whether
    // the tip shows and how large it is.
    EXPECT_EQ(ToolLog().notices.front().code, TTN_GETDISPINFOW);
    EXPECT_EQ(ToolLog().notices.front().idFrom, 7U);
    EXPECT_EQ(ToolLog().notices.front().hwndFrom, m_tip);
    EXPECT_TRUE(IsWindowVisible(m_tip));
    EXPECT_EQ(WindowText(m_tip), L"Window level");

    // The window itself as the tool: its whole area, asked with its handle as the id.
    Relay(m_tools, WM_MOUSEMOVE, POINT{200, 150});
    SendMessageW(m_tip, WM_TIMER, TooltipControl::kReshowTimer, 0);
    // Needed because front() is read again below and must belong to the child's tool.
    ToolLog().notices.clear();
    static const wchar_t kPointed[] = L"Measure distance";
    ToolLog().answerPointer = kPointed;
    // The point is in the child's own client coordinates, as the message names the child.
    Relay(child, WM_MOUSEMOVE, POINT{5, 5});
    Rest();
    ASSERT_FALSE(ToolLog().notices.empty());
    EXPECT_EQ(ToolLog().notices.front().idFrom, reinterpret_cast<UINT_PTR>(child));
    EXPECT_TRUE(IsWindowVisible(m_tip));
    EXPECT_EQ(WindowText(m_tip), L"Measure distance");

    // An empty answer shows nothing.
    Relay(child, WM_MOUSEMOVE, POINT{200, 150});
    // Without this the next tool would fall in the reshow period and ask for its text on the move,
    // not on the rest.
    SendMessageW(m_tip, WM_TIMER, TooltipControl::kReshowTimer, 0);
    // Both answers are taken away: with the pointer null the empty buffer is used.
    ToolLog().answerPointer = nullptr;
    ToolLog().answerBuffer.clear();
    Relay(m_tools, WM_MOUSEMOVE, POINT{20, 20});
    Rest();
    EXPECT_FALSE(IsWindowVisible(m_tip));
}

TEST_F(Tooltip, NothingShowsWhenInactiveOrForAnInactiveTopLevelWithoutAlwaysTip)
{
    ASSERT_TRUE(Add(RectTool(m_tools, 1, RECT{10, 10, 60, 40}, L"Pan")));
    SendMessageW(m_tip, TTM_ACTIVATE, FALSE, 0);
    Relay(m_tools, WM_MOUSEMOVE, POINT{20, 20});
    Rest();
    EXPECT_FALSE(IsWindowVisible(m_tip));
    // Activating does not bring the tip up by itself; the pointer has to move and rest again.
    SendMessageW(m_tip, TTM_ACTIVATE, TRUE, 0);
    Relay(m_tools, WM_MOUSEMOVE, POINT{21, 20});
    Rest();
    EXPECT_TRUE(IsWindowVisible(m_tip));
    SendMessageW(m_tip, TTM_POP, 0, 0);

    // This tip lacks TTS_ALWAYSTIP, so the active window now matters. The same tool id can be
    // added again because a tip keeps its own list of tools.
    const HWND plain = Tip(TTS_NOPREFIX);
    ASSERT_TRUE(Add(RectTool(m_tools, 1, RECT{10, 10, 60, 40}, L"Pan"), plain));
    const HWND other = CreateWindowExW(0, L"TooltipTestTools", L"Other", WS_POPUP | WS_VISIBLE, 500, 400, 100, 100,
                                       nullptr, nullptr, nullptr, nullptr);
    m_windows.push_back(other);
    // Activating another top-level window leaves m_tools inactive though still visible, which is
    // the state that must keep the plain tip hidden.
    SetActiveWindow(other);
    Relay(m_tools, WM_MOUSEMOVE, POINT{20, 20}, plain);
    Rest(plain);
    EXPECT_FALSE(IsWindowVisible(plain));
    SetActiveWindow(m_tools);
    Relay(m_tools, WM_MOUSEMOVE, POINT{22, 20}, plain);
    Rest(plain);
    EXPECT_TRUE(IsWindowVisible(plain));
}

TEST_F(Tooltip, BadRelaysAreIgnoredAndATipGoesWithItsOwner)
{
    ASSERT_TRUE(Add(RectTool(m_tools, 1, RECT{10, 10, 60, 40}, L"Pan")));
    // A tool without a rectangle never matches.
    ASSERT_TRUE(Add(RectTool(m_tools, 2, RECT{}, L"Nowhere")));
    SendMessageW(m_tip, TTM_RELAYEVENT, 0, 0);
    // A key message carries no pointer position, so it must not be taken for a move.
    MSG keyboard{m_tools, WM_KEYDOWN, 'A', 0, 0, {}};
    SendMessageW(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&keyboard));
    // Lies outside tool 1, and no point can lie in the empty rectangle of tool 2, so the rest
    // finds no tool.
    Relay(m_tools, WM_MOUSEMOVE, POINT{100, 100});
    Rest();
    EXPECT_FALSE(IsWindowVisible(m_tip));

    // Relays for a destroyed window do nothing.
    const HWND child = CreateWindowExW(0, L"TooltipTestTools", L"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 40, m_tools,
                                       nullptr, nullptr, nullptr);
    TOOLINFOW byWindow = RectTool(m_tools, reinterpret_cast<UINT_PTR>(child), RECT{}, L"Gone");
    byWindow.uFlags = TTF_IDISHWND;
    ASSERT_TRUE(Add(byWindow));
    // The tool stays registered with a handle that no longer names a window, and the message
    // relayed next carries that dead handle too.
    DestroyWindow(child);
    Relay(child, WM_MOUSEMOVE, POINT{5, 5});
    Rest();
    EXPECT_FALSE(IsWindowVisible(m_tip));

    // Windows destroys owned windows together with their owner, so the tip needs no call of its
    // own.
    DestroyWindow(m_tools);
    EXPECT_FALSE(IsWindow(m_tip));
}

TEST_F(Tooltip, PrefixesAreStrippedUnlessNoPrefixAndTheTipIsAnAccessibleTooltip)
{
    const HWND plain = Tip(TTS_ALWAYSTIP);
    // Without TTS_NOPREFIX a single & marks a shortcut letter and is dropped, while && stands for
    // one literal &. Both are in this text.
    ASSERT_TRUE(Add(RectTool(m_tools, 1, RECT{10, 10, 60, 40}, L"&Save && close"), plain));
    Relay(m_tools, WM_MOUSEMOVE, POINT{20, 20}, plain);
    Rest(plain);
    EXPECT_EQ(WindowText(plain), L"Save & close");

    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(plain, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object)), S_OK);
    // CHILDID_SELF in a VT_I4 asks about the object itself and not one of its children.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    EXPECT_EQ(object->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_TOOLTIP);
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(self, &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"Save & close");
    // The name is handed over to the caller, who has to free it, just as the object's reference
    // has to be released.
    SysFreeString(name);
    object->Release();
}

// For tips that the program places and switches itself. No mouse messages are relayed and no timer
// messages sent here: TTM_TRACKPOSITION gives the place and TTM_TRACKACTIVATE shows or hides.
class TrackingTip : public Tooltip {
protected:
    TOOLINFOW TrackTool(UINT flags)
    {
        // The tool is the whole tool window, named by its handle. Records made here share window
        // and id, so adding a second one replaces the first.
        TOOLINFOW info = RectTool(m_tools, reinterpret_cast<UINT_PTR>(m_tools), RECT{}, const_cast<wchar_t*>(L"Level 40 / Width 400"));
        info.uFlags = TTF_IDISHWND | TTF_TRACK | flags;
        return info;
    }
    void Track(TOOLINFOW& info, bool on)
    {
        SendMessageW(m_tip, TTM_TRACKACTIVATE, on ? TRUE : FALSE, reinterpret_cast<LPARAM>(&info));
    }
};

TEST_F(TrackingTip, ShowsExactlyAtThePointMovesWithItAndHides)
{
    TOOLINFOW info = TrackTool(TTF_ABSOLUTE);
    ASSERT_EQ(info.cbSize, 72U);
    ASSERT_TRUE(Add(info));
    // The place, in screen coordinates, is set before the tip is activated, so it appears there at
    // once. TTF_ABSOLUTE asks for exactly this point.
    SendMessageW(m_tip, TTM_TRACKPOSITION, 0, PointParameter(300, 200));
    Track(info, true);
    ASSERT_TRUE(IsWindowVisible(m_tip));
    EXPECT_EQ(WindowBounds(m_tip).left, 300);
    EXPECT_EQ(WindowBounds(m_tip).top, 200);
    EXPECT_EQ(WindowText(m_tip), L"Level 40 / Width 400");
    SaveTip("tooltip-tracking.png");

    ToolLog().notices.clear();
    SendMessageW(m_tip, TTM_TRACKPOSITION, 0, PointParameter(310, 220));
    EXPECT_TRUE(IsWindowVisible(m_tip));
    // A move must shift the visible tip without hiding it first, which would flicker and send a
    // needless TTN_POP.
    EXPECT_EQ(NoticeCount(TTN_POP), 0);
    EXPECT_EQ(WindowBounds(m_tip).left, 310);
    EXPECT_EQ(WindowBounds(m_tip).top, 220);

    // Relayed moves and pops leave a tracking tip alone.
    SendMessageW(m_tip, TTM_POP, 0, 0);
    EXPECT_TRUE(IsWindowVisible(m_tip));

    info.lpszText = const_cast<wchar_t*>(L"Level 50 / Width 350");
    SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(WindowText(m_tip), L"Level 50 / Width 350");
    EXPECT_TRUE(IsWindowVisible(m_tip));

    Track(info, false);
    EXPECT_FALSE(IsWindowVisible(m_tip));
    EXPECT_EQ(NoticeCount(TTN_POP), 1);
}

TEST_F(TrackingTip, AMaximumWidthWrapsTheTextAndTheTipStaysOnTheMonitor)
{
    TOOLINFOW info = TrackTool(TTF_ABSOLUTE);
    ASSERT_TRUE(Add(info));
    SendMessageW(m_tip, TTM_TRACKPOSITION, 0, PointParameter(100, 100));
    Track(info, true);
    // The height of a single line, kept for comparison with the wrapped tip.
    const int oneLine = WindowBounds(m_tip).bottom - WindowBounds(m_tip).top;

    info.lpszText = const_cast<wchar_t*>(L"Hounsfield units of the pixel under the pointer, with the level and "
                                         L"window of the series shown in the viewer");
    SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    // Shows that the text is wider than the limit set next, without which the wrapping check would
    // prove nothing.
    EXPECT_GT(WindowBounds(m_tip).right - WindowBounds(m_tip).left, 200);
    SendMessageW(m_tip, TTM_SETMAXTIPWIDTH, 0, 200);
    // The same text is sent again so that the tip is measured under the new width.
    SendMessageW(m_tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    const RECT wrapped = WindowBounds(m_tip);
    // 200 pixels of text, the padding and the frame on each side, no margins.
    EXPECT_LE(wrapped.right - wrapped.left, 200 + 2 * 3);
    EXPECT_GT(wrapped.bottom - wrapped.top, oneLine);
    SaveTip("tooltip-wrapped.png");

    // Without TTF_ABSOLUTE a point at the work area's bottom-right keeps the tip on it.
    Track(info, false);
    // Has the same window and id as `info`, so this replaces the absolute tool and does not add a
    // second one.
    TOOLINFOW loose = TrackTool(0);
    ASSERT_TRUE(Add(loose));
    // The last pixel of an 800 by 600 screen. A tip that started here would run off both edges, so
    // it has to be moved back.
    SendMessageW(m_tip, TTM_TRACKPOSITION, 0, PointParameter(799, 599));
    Track(loose, true);
    const RECT kept = WindowBounds(m_tip);
    EXPECT_TRUE(IsWindowVisible(m_tip));
    EXPECT_LE(kept.right, 800);
    EXPECT_LE(kept.bottom, 600);
    EXPECT_GE(kept.left, 0);
    EXPECT_GE(kept.top, 0);
}

TEST_F(TrackingTip, TheTipIsPaleWithAFrameAndItsText)
{
    TOOLINFOW info = TrackTool(TTF_ABSOLUTE);
    info.lpszText = const_cast<wchar_t*>(L"WWWWWWWW");
    ASSERT_TRUE(Add(info));
    SendMessageW(m_tip, TTM_TRACKPOSITION, 0, PointParameter(200, 150));
    Track(info, true);
    UpdateWindow(m_tip);
    const RECT bounds = WindowBounds(m_tip);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const auto pixel = [this](POINT point) { return Pixel(m_tip, point); };
    // The first and the last pixel belong to the frame, which is drawn in the text colour. (1, 1)
    // is already background, so the frame is one pixel thick.
    EXPECT_EQ(pixel(POINT{0, 0}), GetSysColor(COLOR_INFOTEXT));
    EXPECT_EQ(pixel(POINT{width - 1, height - 1}), GetSysColor(COLOR_INFOTEXT));
    EXPECT_EQ(pixel(POINT{1, 1}), GetSysColor(COLOR_INFOBK));
    int textPixels = 0;
    // The inset of 3 leaves out the frame and the padding, so only ink of the text itself is
    // counted.
    for (int x = 3; x < width - 3; ++x) {
        for (int y = 3; y < height - 3; ++y)
            textPixels += controltest::MostlyInk(pixel(POINT{x, y}), GetSysColor(COLOR_INFOTEXT), GetSysColor(COLOR_INFOBK)) ? 1 : 0;
    }
    // Only a lower bound, since the exact number depends on the font and its smoothing.
    EXPECT_GT(textPixels, 20);
    std::string error;
    EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("tooltip-screen.png"), error)) << error;
}

}

namespace {

TEST_F(TrackingTip, ABalloonHasAStemPointingAtThePlace)
{
    // The fixture's m_tip is not a balloon, so this test sends its messages to the new tip
    // directly and does not use Track.
    const HWND balloon = Tip(TTS_ALWAYSTIP | TTS_BALLOON);
    TOOLINFOW info = TrackTool(0);
    ASSERT_TRUE(Add(info, balloon));
    SendMessageW(balloon, TTM_TRACKPOSITION, 0, PointParameter(300, 200));
    SendMessageW(balloon, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
    ASSERT_TRUE(IsWindowVisible(balloon));
    UpdateWindow(balloon);
    const RECT bounds = WindowBounds(balloon);
    // The stem's point is the tip's top row, right above the place.
    const POINT stemPoint{300 - bounds.left, 0};
    EXPECT_EQ(Pixel(balloon, stemPoint), GetSysColor(COLOR_INFOTEXT));
    EXPECT_EQ(Pixel(balloon, POINT{stemPoint.x + 1, 5}), GetSysColor(COLOR_INFOBK));   // inside the stem
    // The corner beside the stem lies outside the balloon's shape, so it has the background colour
    // of the tool window and not that of the tip.
    EXPECT_EQ(Pixel(balloon, POINT{2, 2}), GetSysColor(COLOR_WINDOW));                 // beside it
    // The place is at y = 200, and the tip of the stem starts one row below it.
    EXPECT_EQ(bounds.top, 201);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(balloon, qvtest::BesideThisProgram("tooltip-balloon.png"), error)) << error;
}

TEST_F(TrackingTip, AMissingStringShowsNothingAndAHugeTipIsCutToTheWorkArea)
{
    TOOLINFOW missing = TrackTool(0);
    // The text is given as a string resource number in place of a pointer. No string is found for
    // it, so there is nothing to show even though the tool is activated.
    missing.lpszText = MAKEINTRESOURCEW(60000);
    ASSERT_TRUE(Add(missing));
    Track(missing, true);
    EXPECT_FALSE(IsWindowVisible(m_tip));
    Track(missing, false);

    const std::wstring huge(400, L'W');
    TOOLINFOW wide = RectTool(m_tools, 9, RECT{}, huge.c_str());
    // TTF_IDISHWND is left out, so 9 is a plain id and this tool is separate from the one before.
    wide.uFlags = TTF_TRACK;
    ASSERT_TRUE(Add(wide));
    SendMessageW(m_tip, TTM_TRACKPOSITION, 0, PointParameter(100, 100));
    Track(wide, true);
    ASSERT_TRUE(IsWindowVisible(m_tip));
    const RECT bounds = WindowBounds(m_tip);
    // Although the place is x = 100, the tip is wider than the screen and must be cut to its full
    // width, 0 to 800.
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.right, 800);
    TOOLINFOW read = RectTool(m_tools, 9, RECT{}, nullptr);
    std::wstring text(512, L'\0');
    read.lpszText = text.data();
    SendMessageW(m_tip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&read));
    // The string has 512 characters including the unused zeros; going through c_str cuts it at the
    // terminator, so the comparison sees the 400 that were stored.
    EXPECT_EQ(std::wstring(text.c_str()), huge);   // stored whole
}

}
