// The "msctls_trackbar32" control: the scroll codes and positions of drags, channel presses and
// keys, its thumb and channel rectangles worked by hand, the fixed thumb length, the vertical
// form and its accessible object.
#include "ParentWindowLog.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/access/Bstr.h"
#include "platform/access/Variant.h"

#include "platform/controls/TrackbarControl.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <ostream>
#include <vector>

namespace {

using controltest::Heard;
using controltest::ParentedControlTest;

// A scroll message reduced to what the tests compare.
struct Scroll {
    // The sender in lParam is left out, since it differs from window to window; the drag test
    // checks it separately.
    UINT message;
    WORD code;
    WORD position;
    // Lets whole lists of messages be compared in one expectation, order and number included.
    bool operator==(const Scroll&) const = default;
};

// Gives readable lists when an expectation fails: a horizontal TB_THUMBTRACK at 20 prints as
// H5@20.
std::ostream& operator<<(std::ostream& out, const Scroll& scroll)
{
    return out << (scroll.message == WM_VSCROLL ? "V" : "H") << scroll.code << "@" << scroll.position;
}

class TrackbarTest : public ParentedControlTest {
protected:
    // 119 x 30 (30 x 119 when vertical), range 0..100: with ticks the thumb is 20 long across
    // and 11 wide, the channel runs from 4 to 115 in the horizontal form, at 11..15 across, and
    // the thumb's left edge travels 100 pixels: position p puts it at 4 + p.
    HWND Trackbar(DWORD style = 0)
    {
        const bool vertical = (style & TBS_VERT) != 0;
        // The helpers below speak to the trackbar made last. A test that creates a second one
        // through this method switches At, Position and ThumbRect over to it.
        m_trackbar = Child(L"msctls_trackbar32", style, 10, 10, vertical ? 30 : 119, vertical ? 119 : 30);
        return m_trackbar;
    }
    // The point at `along` on the channel's line, in client coordinates.
    POINT At(int along) const
    {
        // 13 is the middle of the channel's 11..15. The direction is read from the window's style,
        // so one test body can drive both forms.
        return (GetWindowLongPtrW(m_trackbar, GWL_STYLE) & TBS_VERT) != 0 ? POINT{13, along} : POINT{along, 13};
    }
    // Keeps the scroll messages of what the parent heard, in their order. Tests that run several
    // steps clear the parent's list in between, or earlier messages would be counted again.
    static std::vector<Scroll> Scrolls()
    {
        std::vector<Scroll> scrolls;
        for (const Heard& heard : controltest::Parent().heard) {
            if (heard.message == WM_HSCROLL || heard.message == WM_VSCROLL)
                scrolls.push_back({heard.message, heard.low, heard.high});
        }
        return scrolls;
    }
    int Position() const { return static_cast<int>(SendMessageW(m_trackbar, TBM_GETPOS, 0, 0)); }
    RECT ThumbRect() const
    {
        RECT rect{};
        SendMessageW(m_trackbar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }

    HWND m_trackbar = nullptr;
};

using controltest::Sides;
using controltest::SidesOf;

TEST_F(TrackbarTest, RangeSizesAndPositionFollowTheirRules)
{
    const HWND trackbar = Trackbar();
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETRANGEMAX, 0, 0), 100);
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETPAGESIZE, 0, 0), 20) << "a fifth of the range";
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETLINESIZE, 0, 0), 1);
    // The ends travel as 16-bit halves, so -10 must come back as a signed number. The page size
    // follows the new range: 50 / 5 = 10.
    SendMessageW(trackbar, TBM_SETRANGE, TRUE, MAKELONG(static_cast<WORD>(-10), 40));
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETRANGEMIN, 0, 0), -10);
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETPAGESIZE, 0, 0), 10);
    // Answers the size it replaces. From here on the size is the program's own and no longer a
    // fifth of the range.
    EXPECT_EQ(SendMessageW(trackbar, TBM_SETPAGESIZE, 0, 1), 10);
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETPAGESIZE, 0, 0), 1);
    // A maximum below the minimum is taken with the ends swapped.
    SendMessageW(trackbar, TBM_SETRANGEMAX, TRUE, -30);
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETRANGEMIN, 0, 0), -30);
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETRANGEMAX, 0, 0), -10);
    EXPECT_EQ(Position(), -10) << "the position stays inside the range";
    SendMessageW(trackbar, TBM_SETPOS, TRUE, -100);
    EXPECT_EQ(Position(), -30);
    EXPECT_TRUE(controltest::Parent().heard.empty()) << "what the program sets is not told";
}

TEST_F(TrackbarTest, TheThumbRectMovesWithThePositionAndTheFixedLengthIsTheProgramsOnlyWhenAskedFor)
{
    const HWND trackbar = Trackbar();
    EXPECT_EQ(SidesOf(ThumbRect()), (Sides{4, 3, 15, 23}));
    SendMessageW(trackbar, TBM_SETPOS, TRUE, 37);
    // The left edge is 4 + 37 = 41 and the right edge 41 + 11 = 52; the other two sides do not
    // move.
    EXPECT_EQ(SidesOf(ThumbRect()), (Sides{41, 3, 52, 23}));
    RECT channel{};
    SendMessageW(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    EXPECT_EQ(SidesOf(channel), (Sides{4, 11, 115, 15}));

    SendMessageW(trackbar, TBM_SETTHUMBLENGTH, 18, 0);
    EXPECT_EQ(SendMessageW(trackbar, TBM_GETTHUMBLENGTH, 0, 0), 20) << "ignored without TBS_FIXEDLENGTH";
    // This trackbar becomes the current one, so ThumbRect below measures it and not the first.
    const HWND fixed = Trackbar(TBS_FIXEDLENGTH);
    SendMessageW(fixed, TBM_SETTHUMBLENGTH, 18, 0);
    EXPECT_EQ(SendMessageW(fixed, TBM_GETTHUMBLENGTH, 0, 0), 18);
    const RECT thumb = ThumbRect();
    EXPECT_EQ(thumb.bottom - thumb.top, 18);
    // The width follows the length: a thumb 20 long is 11 wide, one of 18 is 10 wide.
    EXPECT_EQ(thumb.right - thumb.left, 10);
}

TEST_F(TrackbarTest, ADragTracksEachNewPositionThenEndsWithThePositionAndTheEnd)
{
    for (const DWORD style : {TBS_HORZ, TBS_VERT}) {
        // Both styles run through the same parent, so the messages of the first pass would
        // otherwise count in the second.
        controltest::Parent().heard.clear();
        const HWND trackbar = Trackbar(style);
        const UINT message = style == TBS_VERT ? WM_VSCROLL : WM_HSCROLL;
        // The offset of 5 is kept for the whole drag. The pointer at 29 puts the thumb's edge at
        // 24 and the position at 24 - 4 = 20; at 39 it is 30.
        MouseDown(trackbar, At(9));   // the thumb's middle: held 5 pixels into it
        MouseMove(trackbar, At(29));
        // The same point again leaves the position as it is, so the expected list has no second
        // message for 20.
        MouseMove(trackbar, At(29));
        MouseMove(trackbar, At(39));
        // Far beyond the channel: the position stops at the maximum, 100, and the button's release
        // still reaches the trackbar.
        MouseMove(trackbar, At(500));
        MouseUp(trackbar, At(500));
        const std::vector<Scroll> expected{{message, TB_THUMBTRACK, 20}, {message, TB_THUMBTRACK, 30},
                                           {message, TB_THUMBTRACK, 100}, {message, TB_THUMBPOSITION, 100},
                                           {message, TB_ENDTRACK, 0}};
        EXPECT_EQ(Scrolls(), expected) << "style " << style;
        EXPECT_EQ(Position(), 100);
        for (const Heard& heard : controltest::Parent().heard)
            EXPECT_EQ(heard.lParam, reinterpret_cast<LPARAM>(trackbar));
        DestroyWindow(trackbar);
    }
}

TEST_F(TrackbarTest, AHeldPressOnTheChannelPagesTowardsThePointerAndStopsThere)
{
    const HWND trackbar = Trackbar();
    // The thumb covers 4..15, so 80 lies beyond it and the press moves one page of 20 at once,
    // before any repeat.
    MouseDown(trackbar, At(80));
    EXPECT_EQ(Position(), 20);
    // Five repeats are sent but three are enough to reach the pointer. The other two must neither
    // move the thumb nor send a message.
    for (int tick = 0; tick < 5; ++tick)
        SendMessageW(trackbar, WM_TIMER, platform::kTrackbarRepeatTimer, 0);
    MouseUp(trackbar, At(80));
    // 20, 40, 60, 80: the thumb then covers 84..95 and the pointer is behind it.
    const std::vector<Scroll> down{{WM_HSCROLL, TB_PAGEDOWN, 0}, {WM_HSCROLL, TB_PAGEDOWN, 0}, {WM_HSCROLL, TB_PAGEDOWN, 0},
                                   {WM_HSCROLL, TB_PAGEDOWN, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}};
    EXPECT_EQ(Scrolls(), down);
    EXPECT_EQ(Position(), 80);

    controltest::Parent().heard.clear();
    // The thumb now starts at 84, so a press at 5 pages back once, from 80 to 60.
    MouseDown(trackbar, At(5));
    MouseUp(trackbar, At(5));
    EXPECT_EQ(Scrolls(), (std::vector<Scroll>{{WM_HSCROLL, TB_PAGEUP, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}}));
    EXPECT_EQ(Position(), 60);
    // A late timer message after the release must have no effect.
    SendMessageW(trackbar, WM_TIMER, platform::kTrackbarRepeatTimer, 0);
    EXPECT_EQ(Position(), 60) << "the release ended the repeats";
}

TEST_F(TrackbarTest, KeysStepAndEachReleaseEndsTheTrack)
{
    const HWND trackbar = Trackbar();
    SendMessageW(trackbar, TBM_SETRANGE, FALSE, MAKELONG(0, 10));
    SendMessageW(trackbar, TBM_SETPAGESIZE, 0, 1);
    SendMessageW(trackbar, TBM_SETPOS, FALSE, 5);
    SetFocus(trackbar);
    struct Case {
        UINT key;
        WORD code;
        int position;
    };
    // The rows build on each other, starting from 5. After VK_END and VK_HOME the next key pushes
    // against the end: the position stays, but the scroll message is still sent.
    const Case cases[] = {
        {VK_RIGHT, TB_LINEDOWN, 6}, {VK_DOWN, TB_LINEDOWN, 7}, {VK_LEFT, TB_LINEUP, 6}, {VK_UP, TB_LINEUP, 5},
        {VK_NEXT, TB_PAGEDOWN, 6},  {VK_PRIOR, TB_PAGEUP, 5},  {VK_END, TB_BOTTOM, 10}, {VK_RIGHT, TB_LINEDOWN, 10},
        {VK_HOME, TB_TOP, 0},       {VK_LEFT, TB_LINEUP, 0},
    };
    for (const Case& item : cases) {
        controltest::Parent().heard.clear();
        Key(item.key);
        EXPECT_EQ(Scrolls(), (std::vector<Scroll>{{WM_HSCROLL, item.code, 0}, {WM_HSCROLL, TB_ENDTRACK, 0}}))
            << "key " << item.key;
        EXPECT_EQ(Position(), item.position) << "key " << item.key;
    }
}

TEST_F(TrackbarTest, AVerticalTrackbarAnswersItsChannelInTheHorizontalForm)
{
    const HWND trackbar = Trackbar(TBS_VERT);
    SendMessageW(trackbar, TBM_SETPOS, TRUE, 50);
    RECT channel{};
    SendMessageW(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // The same sides as in the horizontal form, with the length in left and right, so a caller has
    // to swap the axes itself. The thumb's rectangle, by contrast, is given as it lies: 4 + 50 =
    // 54 is its top.
    EXPECT_EQ(SidesOf(channel), (Sides{4, 11, 115, 15}));
    EXPECT_EQ(SidesOf(ThumbRect()), (Sides{3, 54, 23, 65})) << "the minimum is at the top";
    SetFocus(trackbar);
    Key(VK_DOWN);
    EXPECT_EQ(Scrolls(), (std::vector<Scroll>{{WM_VSCROLL, TB_LINEDOWN, 0}, {WM_VSCROLL, TB_ENDTRACK, 0}}));
}

TEST_F(TrackbarTest, ThePaintedThumbSitsWhereItsRectSays)
{
    const HWND horizontal = Trackbar(TBS_AUTOTICKS);
    SendMessageW(horizontal, TBM_SETRANGE, TRUE, MAKELONG(0, 10));
    SendMessageW(horizontal, TBM_SETPOS, TRUE, 5);
    // Made with Child and not Trackbar, so it can stand beside the first one in the same picture.
    const HWND vertical = Child(L"msctls_trackbar32", TBS_VERT, 150, 10, 30, 119);
    SendMessageW(vertical, TBM_SETPOS, TRUE, 75);
    UpdateWindow(m_parent);
    SaveParent("trackbar.png");
    // Position 5 of 10: the thumb's left edge at 4 + 50; its raised frame starts with the light.
    EXPECT_EQ(Pixel(horizontal, POINT{54, 10}), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(Pixel(horizontal, POINT{59, 10}), GetSysColor(COLOR_BTNFACE));
    // The thumb covers columns 54 to 64, as its right side of 65 is exclusive, so 64 is its last
    // column and carries the dark edge.
    EXPECT_EQ(Pixel(horizontal, POINT{64, 10}), GetSysColor(COLOR_3DDKSHADOW));
    // Position 75 of 100 puts the top at 4 + 75 = 79 and the last row at 89.
    EXPECT_EQ(Pixel(vertical, POINT{13, 79}), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(Pixel(vertical, POINT{13, 89}), GetSysColor(COLOR_3DDKSHADOW));
}

TEST_F(TrackbarTest, TheBackgroundIsTheParentsStaticColour)
{
    const HWND trackbar = Trackbar(TBS_NOTICKS);
    const HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
    // Set after the trackbar exists, so it has to be invalidated to be painted again with this
    // brush.
    controltest::Parent().staticBrush = red;
    InvalidateRect(trackbar, nullptr, TRUE);
    UpdateWindow(m_parent);
    EXPECT_EQ(Pixel(trackbar, POINT{1, 1}), RGB(200, 0, 0));
    // Close to the corner opposite (1, 1) in a window of 119 by 30, so the colour must fill the
    // whole area.
    EXPECT_EQ(Pixel(trackbar, POINT{117, 28}), RGB(200, 0, 0));
    // The order matters: the parent forgets the brush and the trackbar goes before the brush is
    // deleted, so nothing can paint with a deleted handle.
    controltest::Parent().staticBrush = nullptr;
    DestroyWindow(trackbar);
    DeleteObject(red);
}

TEST_F(TrackbarTest, ItsAccessibleObjectIsASliderWithItsPositionAsValue)
{
    const HWND trackbar = Trackbar();
    SendMessageW(trackbar, TBM_SETRANGEMIN, FALSE, -10);
    SendMessageW(trackbar, TBM_SETRANGEMAX, FALSE, 10);
    IAccessible* object = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(trackbar, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                         reinterpret_cast<void**>(&object)),
              S_OK);
    ASSERT_NE(object, nullptr);
    const VARIANT self = platform::VariantOfLong(CHILDID_SELF);
    VARIANT role;
    ASSERT_EQ(object->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_SLIDER);
    // A negative number, zero and the maximum: the sign must appear in the text, and 0 must give
    // "0" and not an empty value.
    for (const int position : {-7, 0, 10}) {
        SCOPED_TRACE(position);
        SendMessageW(trackbar, TBM_SETPOS, TRUE, position);
        BSTR value = nullptr;
        ASSERT_EQ(object->get_accValue(self, &value), S_OK);
        ASSERT_NE(value, nullptr);
        // A BSTR carries its own length, which is used here in place of looking for a terminator.
        EXPECT_EQ(std::wstring(value, SysStringLen(value)), std::to_wstring(position));
        SysFreeString(value);
    }
    object->Release();
}
}

// Automatic ticks every `frequency` positions from the minimum, and always one at the maximum:
// counted as the separate inked columns of the row below the thumb.
TEST_F(TrackbarTest, AutomaticTicksStandAtTheirFrequencyAndAtTheMaximum)
{
    const HWND trackbar = Trackbar(TBS_AUTOTICKS);
    SendMessageW(trackbar, TBM_SETRANGE, TRUE, MAKELONG(10, 90));
    // On 10..90, a frequency of 30 gives 10, 40, 70 and the maximum 90, so 4 ticks. With 80 the
    // last step falls on the maximum, which is not counted twice. With 200 only the two ends
    // remain.
    const struct {
        WPARAM frequency;
        int ticks;
    } cases[] = {{10, 9}, {30, 4}, {80, 2}, {200, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frequency);
        SendMessageW(trackbar, TBM_SETTICFREQ, c.frequency, 0);
        UpdateWindow(m_parent);
        const RECT thumb = ThumbRect();
        int ticks = 0;
        bool inked = false;
        for (int x = 0; x < 119; ++x) {
            // The row lies below the thumb, so neither the thumb nor the channel can add ink to
            // it.
            const bool ink = Pixel(trackbar, POINT{x, thumb.bottom + 2}) == GetSysColor(COLOR_BTNTEXT);
            if (ink && !inked)
                ++ticks;
            // Remembering the column before counts a tick where ink begins, so a tick wider than
            // one pixel still counts once.
            inked = ink;
        }
        EXPECT_EQ(ticks, c.ticks);
    }
}
