// The "msctls_updown32" control: what each half proposes and how the parent's answer changes it,
// the range's ends and wrapping, held presses with their accelerations, the buddy's text and
// keys, the buddy's placement and its end.
#include "ParentWindowLog.h"

#include "platform/controls/UpDownControl.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using controltest::ParentedControlTest;

// A notification or scroll message reduced to what the tests compare.
struct Told {
    // The UDN_DELTAPOS code for a notification, otherwise WM_VSCROLL or WM_HSCROLL, so one list
    // keeps notifications and scrolls in the order they came.
    UINT message;
    int first;    // UDN_DELTAPOS: iPos; scroll: the code
    int second;   // UDN_DELTAPOS: iDelta; scroll: the position
    bool operator==(const Told&) const = default;
};

// gtest finds this overload and prints a failed comparison as "message:first,second" instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Told& told)
{
    return out << told.message << ":" << told.first << "," << told.second;
}

// At namespace scope because the watch lambda captures nothing. The list outlives each test, so
// SetUp empties it.
std::vector<Told> g_told;

// Puts up-down controls and edits on the fixture's parent window and records what that parent is
// told. Tests clear g_told midway when they compare only the later messages.
class UpDownTest : public ParentedControlTest {
protected:
    void SetUp() override
    {
        ParentedControlTest::SetUp();
        g_told.clear();
        controltest::Parent().watch = [](UINT message, WPARAM wParam, LPARAM lParam) {
            // The code is read through the NMHDR that every notification starts with. Only after
            // it matches is lParam treated as an NMUPDOWN.
            if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == UDN_DELTAPOS) {
                const auto* record = reinterpret_cast<const NMUPDOWN*>(lParam);
                g_told.push_back({UDN_DELTAPOS, record->iPos, record->iDelta});
            } else if (message == WM_VSCROLL || message == WM_HSCROLL) {
                // The cast to SHORT restores the sign of the 16-bit position, so a high word of
                // 0xFFFF is recorded as -1 and not 65535.
                g_told.push_back({message, LOWORD(wParam), static_cast<SHORT>(HIWORD(wParam))});
            }
        };
    }
    // 16 x 30: the up half is rows 0..14, the down half 15..29.
    HWND UpDown(DWORD style = 0) { return Child(L"msctls_updown32", style, 150, 10, 16, 30); }
    HWND Edit() { return Child(L"Edit", WS_BORDER, 10, 10, 100, 24); }
    // Row 5 is in the upper half of the 30-row control and also of one shrunk to a 24-row buddy.
    // The press makes the step, the release sends SB_ENDSCROLL.
    void ClickUp(HWND upDown)
    {
        MouseDown(upDown, POINT{8, 5});
        MouseUp(upDown, POINT{8, 5});
    }
    static std::vector<Told> Heard() { return g_told; }
    static int Position(HWND upDown, BOOL* error = nullptr)
    {
        // A non-null error receives TRUE when the position could not be read. With UDS_SETBUDDYINT
        // the answer comes from the buddy's text, not just from the stored number.
        return static_cast<int>(SendMessageW(upDown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
    }
    static std::wstring Text(HWND window)
    {
        wchar_t text[64] = {};
        GetWindowTextW(window, text, 64);
        return text;
    }
};

TEST_F(UpDownTest, TheDefaultRangeRunsDownSoTheUpHalfProposesMinusOne)
{
    const HWND upDown = UpDown();
    // The low word is the upper end and the high word the lower end, so the range goes from 100 to
    // 0 and "up" means towards 0.
    EXPECT_EQ(SendMessageW(upDown, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));
    ClickUp(upDown);
    // The step from 0 to -1 is proposed to the parent before it is limited to the range, so the
    // position sent afterwards is still 0.
    EXPECT_EQ(Heard(), (std::vector<Told>{{UDN_DELTAPOS, 0, -1}, {WM_VSCROLL, SB_THUMBPOSITION, 0},
                                          {WM_VSCROLL, SB_ENDSCROLL, 0}}));
    g_told.clear();
    // Row 20 is in the lower half, which moves towards the lower end of 100, hence +1.
    MouseDown(upDown, POINT{8, 20});
    MouseUp(upDown, POINT{8, 20});
    EXPECT_EQ(Heard(), (std::vector<Told>{{UDN_DELTAPOS, 0, 1}, {WM_VSCROLL, SB_THUMBPOSITION, 1},
                                          {WM_VSCROLL, SB_ENDSCROLL, 1}}));
    EXPECT_EQ(Position(upDown), 1);
}

TEST_F(UpDownTest, StepsStopAtTheEndOrWrapAndEqualEndsNeverStep)
{
    struct Case {
        DWORD style;
        int clicks;
        int position;
    };
    // From 1 in the range 1..8.
    const Case cases[] = {{0, 3, 4}, {0, 20, 8}, {UDS_WRAP, 7, 8}, {UDS_WRAP, 8, 1}, {UDS_WRAP, 10, 3}};
    for (const Case& item : cases) {
        const HWND upDown = UpDown(item.style);
        // Here the upper end is 8 and the lower 1, so the up half adds 1, unlike in the default
        // range. The initial 0 lies outside and becomes 1.
        SendMessageW(upDown, UDM_SETRANGE, 0, MAKELONG(8, 1));
        EXPECT_EQ(Position(upDown), 1) << "the position moved into the range";
        // Without wrapping, 20 clicks from 1 stay at 8. With UDS_WRAP the eighth click goes from 8
        // to 1, and the tenth therefore reaches 3.
        for (int click = 0; click < item.clicks; ++click)
            ClickUp(upDown);
        EXPECT_EQ(Position(upDown), item.position) << "style " << item.style << ", " << item.clicks << " clicks";
        DestroyWindow(upDown);
    }
    // The log has been growing since the first case, so its front is that case's first click: at
    // 1, proposing +1.
    EXPECT_EQ(Heard().front(), (Told{UDN_DELTAPOS, 1, 1}));

    g_told.clear();
    const HWND flat = UpDown();
    // With both ends at 5 the press proposes nothing and sends no UDN_DELTAPOS. The release still
    // reports the end of the scroll, at position 5.
    SendMessageW(flat, UDM_SETRANGE32, 5, 5);
    ClickUp(flat);
    EXPECT_EQ(Heard(), (std::vector<Told>{{WM_VSCROLL, SB_ENDSCROLL, 5}})) << "no step between equal ends";
}

TEST_F(UpDownTest, TheParentMayRefuseOrRewriteAStep)
{
    const HWND edit = Edit();
    const HWND upDown = UpDown(UDS_SETBUDDYINT);
    // This control has no UDS_AUTOBUDDY, so its buddy must be set by message before a position can
    // appear in the edit.
    SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    // The 32-bit message takes the lower end first, in wParam, and the upper in lParam. The range
    // 0 to 10 makes the up half add 1.
    SendMessageW(upDown, UDM_SETRANGE32, 0, 10);
    // The return value is the position before the change, which is 0 here.
    EXPECT_EQ(SendMessageW(upDown, UDM_SETPOS32, 0, 4), 0);
    EXPECT_EQ(Text(edit), L"4");

    // A nonzero answer to UDN_DELTAPOS refuses the step: position and text stay at 4 and no
    // SB_THUMBPOSITION follows, but SB_ENDSCROLL still comes with the release.
    controltest::Parent().answer = [](UINT message, WPARAM, LPARAM) -> LRESULT { return message == WM_NOTIFY; };
    ClickUp(upDown);
    EXPECT_EQ(Position(upDown), 4);
    EXPECT_EQ(Text(edit), L"4");
    EXPECT_EQ(Heard(), (std::vector<Told>{{UDN_DELTAPOS, 4, 1}, {WM_VSCROLL, SB_ENDSCROLL, 4}}));

    controltest::Parent().answer = [](UINT message, WPARAM, LPARAM lParam) -> LRESULT {
        if (message == WM_NOTIFY) {
            auto* record = reinterpret_cast<NMUPDOWN*>(lParam);
            // Both fields must be read back after the parent returns: the new position is 0 + 1 =
            // 1, where the untouched proposal would have given 4 + 1 = 5.
            record->iPos = 0;
            record->iDelta = 1;
        }
        return 0;
    };
    ClickUp(upDown);
    EXPECT_EQ(Position(upDown), 1);
    EXPECT_EQ(Text(edit), L"1");
}

TEST_F(UpDownTest, AHeldHalfRepeatsAtEachTimerMessageFasterAsTheAccelerationsSay)
{
    const HWND upDown = UpDown();
    SendMessageW(upDown, UDM_SETRANGE32, 0, 1000);
    // Each entry is seconds held, then step size: steps of 1 from the start, steps of 10 once the
    // half has been held for a second.
    UDACCEL accelerations[] = {{0, 1}, {1, 10}};
    EXPECT_TRUE(SendMessageW(upDown, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(accelerations)));
    MouseDown(upDown, POINT{8, 5});
    // The press itself already makes one step, so the list starts at 1 and not at 0.
    std::vector<int> positions{Position(upDown)};
    // The repeats come at 500 ms, then every 100: the sixth is at one second.
    for (int tick = 0; tick < 7; ++tick) {
        // Sending the timer message by hand avoids real waiting. The seven ticks stand for 500,
        // 600, 700, 800, 900, 1000 and 1100 ms, so the first five add 1 and the last two add 10.
        SendMessageW(upDown, WM_TIMER, platform::kUpDownRepeatTimer, 0);
        positions.push_back(Position(upDown));
    }
    MouseUp(upDown, POINT{8, 5});
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6, 16, 26}));
    SendMessageW(upDown, WM_TIMER, platform::kUpDownRepeatTimer, 0);
    EXPECT_EQ(Position(upDown), 26) << "the release ended the repeats";

    UDACCEL read[4] = {};
    // The return value is the number of entries the control has, 2, although the array has room
    // for 4.
    EXPECT_EQ(SendMessageW(upDown, UDM_GETACCEL, 4, reinterpret_cast<LPARAM>(read)), 2);
    EXPECT_EQ(read[1].nInc, 10u);
    // A second control shows that the accelerations set above belong to one control alone. The
    // defaults are three entries, with steps of 5 after two seconds and 20 after five.
    const HWND fresh = UpDown();
    EXPECT_EQ(SendMessageW(fresh, UDM_GETACCEL, 4, reinterpret_cast<LPARAM>(read)), 3);
    EXPECT_EQ(read[1].nSec, 2u);
    EXPECT_EQ(read[1].nInc, 5u);
    EXPECT_EQ(read[2].nSec, 5u);
    EXPECT_EQ(read[2].nInc, 20u);
}

TEST_F(UpDownTest, TheBuddyShowsThePositionLendsItsKeysAndIsReadBack)
{
    const HWND edit = Edit();
    // UDS_AUTOBUDDY takes the window before the control in z-order, so the edit has to be created
    // first.
    const HWND upDown = UpDown(UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(upDown, UDM_GETBUDDY, 0, 0)), edit);
    SendMessageW(upDown, UDM_SETRANGE, 0, MAKELONG(8, 1));
    SendMessageW(upDown, UDM_SETPOS, 0, MAKELONG(5, 0));
    EXPECT_EQ(Text(edit), L"5");
    SetFocus(edit);
    // The key goes to the focused edit, yet UDS_ARROWKEYS makes the up-down control step. The
    // parent hears the same three messages as for a click.
    Key(VK_UP);
    EXPECT_EQ(Text(edit), L"6");
    EXPECT_EQ(Heard(), (std::vector<Told>{{UDN_DELTAPOS, 5, 1}, {WM_VSCROLL, SB_THUMBPOSITION, 6},
                                          {WM_VSCROLL, SB_ENDSCROLL, 6}}));
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(Text(edit), L"4");

    // The user's own number is taken; text that is no number is reported and changes nothing.
    SetWindowTextW(edit, L"7");
    // Preset to TRUE so that the EXPECT_FALSE below proves the control wrote the flag.
    BOOL error = TRUE;
    EXPECT_EQ(Position(upDown, &error), 7);
    EXPECT_FALSE(error);
    SetWindowTextW(edit, L"seven");
    // The last number that could be read, 7, is still returned, and only the flag tells that the
    // text "seven" was not used.
    EXPECT_EQ(Position(upDown, &error), 7);
    EXPECT_TRUE(error);
    // The 16-bit message has no error pointer and reports the same failure by a nonzero high word.
    EXPECT_EQ(HIWORD(static_cast<DWORD>(SendMessageW(upDown, UDM_GETPOS, 0, 0))), 1);

    // Without UDS_SETBUDDYINT the buddy's text is left alone.
    SetWindowLongPtrW(upDown, GWL_STYLE, GetWindowLongPtrW(upDown, GWL_STYLE) & ~static_cast<LONG_PTR>(UDS_SETBUDDYINT));
    // With the style gone neither direction touches the edit: the text stays "seven", and reading
    // gives the stored 2 without an error.
    SendMessageW(upDown, UDM_SETPOS32, 0, 2);
    EXPECT_EQ(Text(edit), L"seven");
    BOOL error2 = TRUE;
    EXPECT_EQ(Position(upDown, &error2), 2);
    EXPECT_FALSE(error2);
}

TEST_F(UpDownTest, LargeNumbersAreGroupedUnlessAskedNotTo)
{
    // The minus sign does not count towards a group of three, so -1234567 becomes -1,234,567. The
    // plain flag leaves the separators out.
    const struct {
        int position;
        bool plain;
        const wchar_t* text;
    } cases[] = {{0, false, L"0"}, {999, false, L"999"}, {1000, false, L"1,000"}, {-1234567, false, L"-1,234,567"},
                 {1234567, true, L"1234567"}};
    for (const auto& item : cases)
        EXPECT_EQ(platform::UpDownControl::FormatPosition(item.position, item.plain), item.text);
    // Group separators and surrounding spaces are accepted. Empty text, trailing letters and
    // numbers too large for an int are refused. The lowest int is written as a subtraction because
    // 2147483648 does not fit an int literal.
    const struct {
        const wchar_t* text;
        bool valid;
        int position;
    } reads[] = {{L"1,234", true, 1234}, {L" -12 ", true, -12}, {L"", false, 0}, {L"12a", false, 0},
                 {L"99999999999", false, 0}, {L"-2147483648", true, -2147483647 - 1}};
    for (const auto& item : reads) {
        int position = 0;
        EXPECT_EQ(platform::UpDownControl::ParsePosition(item.text, position), item.valid) << "text " << item.text;
        // The output is compared only after a successful parse, so these cases fix no value for a
        // refused text.
        if (item.valid) {
            EXPECT_EQ(position, item.position) << "text " << item.text;
        }
    }
}

TEST_F(UpDownTest, AnAlignedControlTakesItsPlaceInsideTheBuddysEdgeAndForgetsABuddyThatEnds)
{
    const HWND edit = Edit();
    // The edit covers 10 to 110. The 16-wide control takes 94 to 110 of it, leaves the edit 84
    // wide, and changes its own height from 30 to the edit's 24.
    const HWND right = UpDown(UDS_AUTOBUDDY | UDS_ALIGNRIGHT);
    RECT rect{};
    GetWindowRect(right, &rect);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points makes it
    // relative to the parent, like the numbers given at creation.
    MapWindowPoints(nullptr, m_parent, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 94);
    EXPECT_EQ(rect.right, 110);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.bottom, 34);
    GetWindowRect(edit, &rect);
    EXPECT_EQ(rect.right - rect.left, 84);

    const HWND other = Edit();
    const HWND left = Child(L"msctls_updown32", UDS_ALIGNLEFT, 200, 200, 16, 30);
    // Setting a buddy by message aligns the control as well. On the left the control takes 10 to
    // 26, and the edit starts at 26 but keeps its right edge at 110.
    SendMessageW(left, UDM_SETBUDDY, reinterpret_cast<WPARAM>(other), 0);
    GetWindowRect(left, &rect);
    MapWindowPoints(nullptr, m_parent, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 10);
    GetWindowRect(other, &rect);
    MapWindowPoints(nullptr, m_parent, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 26);
    EXPECT_EQ(rect.right, 110);

    // The control must drop the handle when its buddy is destroyed, otherwise the click below
    // would work on a dead window.
    DestroyWindow(edit);
    EXPECT_EQ(SendMessageW(right, UDM_GETBUDDY, 0, 0), 0);
    ClickUp(right);   // nothing left to write to
    EXPECT_EQ(Position(right), 0);
}

TEST_F(UpDownTest, AHorizontalControlTellsItsParentWithHorizontalScrolls)
{
    // With UDS_HORZ the 30-wide control is split at its middle: the right half steps up, the left
    // half down. Two clicks at x 25 and one at x 5 give 0, 1, 2, 1.
    const HWND upDown = Child(L"msctls_updown32", UDS_HORZ, 150, 10, 30, 16);
    SendMessageW(upDown, UDM_SETRANGE32, 0, 10);
    MouseDown(upDown, POINT{25, 8});
    MouseUp(upDown, POINT{25, 8});
    MouseDown(upDown, POINT{25, 8});
    MouseUp(upDown, POINT{25, 8});
    MouseDown(upDown, POINT{5, 8});
    MouseUp(upDown, POINT{5, 8});
    EXPECT_EQ(Position(upDown), 1);
    EXPECT_EQ(Heard().back(), (Told{WM_HSCROLL, SB_ENDSCROLL, 1}));
    SaveParent("updown.png");
}

}

namespace {

TEST_F(UpDownTest, InADialogTheBuddyIsTheControlBeforeItAndTheOthersKeepTheirPlaces)
{
    // Two edits stand before the control so that the test can tell the nearest one, id 11, from
    // the first one, id 10.
    const HWND dialog =
        Dialog(Template()
                   .Add({L"Edit", L"", 10, WS_BORDER, 10, 10, 60, 12})
                   .Add({L"Edit", L"3", 11, WS_BORDER, 10, 30, 60, 12})
                   .Add({L"msctls_updown32", L"", 12, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT, 0, 0, 10, 12}));
    const HWND first = GetDlgItem(dialog, 10);
    const HWND second = GetDlgItem(dialog, 11);
    const HWND upDown = GetDlgItem(dialog, 12);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(upDown, UDM_GETBUDDY, 0, 0)), second);
    RECT firstRect{};
    RECT secondRect{};
    RECT own{};
    GetWindowRect(first, &firstRect);
    GetWindowRect(second, &secondRect);
    GetWindowRect(upDown, &own);
    // Both edits have the same width in the template, so a difference can come only from the
    // alignment.
    EXPECT_GT(firstRect.right - firstRect.left, secondRect.right - secondRect.left) << "only the buddy made room";
    EXPECT_EQ(own.left, secondRect.right);
    EXPECT_EQ(own.top, secondRect.top);
    // No position was ever set: the 3 is read from the text the template gave the buddy.
    EXPECT_EQ(Position(upDown), 3) << "the buddy's number";
}

}
