// The edit's view: margins from the font, a line that does not scroll, the frame around it, the
// scroll codes and the wheel, scrolling while the mouse selects beyond the edges, and the keys a
// multi-line edit leaves to its dialog.
#include "EditTestSupport.h"

#include "platform/controls/EditControl.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/ScrollBarFunctions.h"
#include "platform/window/WindowGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace edittest;
using controltest::Log;

// The tests end this timer with KillTimer and send WM_TIMER with the same id, so it has to be the
// very id the edit starts its timer with.
constexpr UINT_PTR kDragTimer = platform::EditControl::kDragScrollTimer;

// The height is negated because a negative lfHeight asks for the height of the characters, while a
// positive one asks for the height of the whole cell. The caller owns the font and deletes it once
// no edit uses it.
HFONT FontOfHeight(int height)
{
    LOGFONTW description{};
    description.lfHeight = -height;
    return CreateFontIndirectW(&description);
}

// What the edit's font measures, read here rather than from the edit.
TEXTMETRICW MetricsOf(HWND edit)
{
    // The metrics belong to whatever font is selected into the DC, so the edit's font goes in for
    // the measurement and the previous one goes back before the DC is released.
    const HDC dc = GetDC(edit);
    // A null answer means the edit uses the system font. A fresh DC already has that one selected,
    // so there is nothing to select and nothing to restore.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    if (previous != nullptr)
        SelectObject(dc, previous);
    ReleaseDC(edit, dc);
    return metrics;
}

// The width in pixels of `text` as one unbroken line in the edit's own font. Margins are not part
// of it, so it compares directly with ViewWidth.
int WidthIn(HWND edit, const std::wstring& text)
{
    const HDC dc = GetDC(edit);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (previous != nullptr)
        SelectObject(dc, previous);
    ReleaseDC(edit, dc);
    return size.cx;
}

// Client coordinates of the character at `index`. Both halves of the answer go through SHORT
// because a character scrolled out to the left or the top has a negative position: -20 comes back
// as 0xFFEC and would read as 65516 without the cast.
POINT PositionOf(HWND edit, int index)
{
    const auto packed = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0));
    return POINT{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))};
}

// The left margin comes first and the right one second, as the low and high words of the answer.
std::pair<int, int> Margins(HWND edit)
{
    const auto packed = static_cast<DWORD>(SendMessageW(edit, EM_GETMARGINS, 0, 0));
    return {LOWORD(packed), HIWORD(packed)};
}

// The pixels left for text between the two margins. A client rectangle starts at 0, so its right
// edge is also its width.
int ViewWidth(HWND edit)
{
    RECT client{};
    GetClientRect(edit, &client);
    const auto [left, right] = Margins(edit);
    return client.right - left - right;
}

TEST_F(EditTest, MarginsFromTheFontAreAThirdOfItsAverageCharacterAndFollowIt)
{
    const HFONT small = FontOfHeight(12);
    const HFONT large = FontOfHeight(40);
    const HWND edit = Edit(0, L"text");
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(small), TRUE);
    // The division drops the remainder, so an average width of 8 gives 2, and the lower bound of 1
    // covers fonts narrower than three pixels. The expectation is worked out from the measured
    // font because the font that CreateFontIndirectW picks may differ between machines.
    const int smallMargin = std::max(1, static_cast<int>(MetricsOf(edit).tmAveCharWidth) / 3);

    // EC_USEFONTINFO as the whole wParam sets both margins from the font, and the lParam plays no
    // part.
    SendMessageW(edit, EM_SETMARGINS, EC_USEFONTINFO, 0);
    EXPECT_EQ(Margins(edit), std::make_pair(smallMargin, smallMargin));
    EXPECT_EQ(PositionOf(edit, 0).x, smallMargin);

    // They follow a new font until the program sets them itself.
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(large), TRUE);
    const int largeMargin = std::max(1, static_cast<int>(MetricsOf(edit).tmAveCharWidth) / 3);
    // If both fonts gave the same margin, the checks below would pass even for an edit that
    // ignores the new font.
    ASSERT_GT(largeMargin, smallMargin);
    EXPECT_EQ(Margins(edit), std::make_pair(largeMargin, largeMargin));
    EXPECT_EQ(PositionOf(edit, 0).x, largeMargin);

    // One margin from the font, the other given.
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(5, EC_USEFONTINFO));
    // The low word is the left margin, a plain 5 pixels. The high word holds EC_USEFONTINFO, so
    // the right margin still comes from the large font.
    EXPECT_EQ(Margins(edit), std::make_pair(5, largeMargin));
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(small), TRUE);
    // Following the font is a property of each margin by itself: the small font changes the right
    // one and leaves the given 5 alone.
    EXPECT_EQ(Margins(edit), std::make_pair(5, smallMargin));
    // The flags name the right margin alone, so the 0 in the low word is ignored and the left
    // margin stays 5. With both margins now given, the next font change moves neither.
    SendMessageW(edit, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELONG(0, 7));
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(large), TRUE);
    EXPECT_EQ(Margins(edit), std::make_pair(5, 7));

    // The edit goes before the fonts, since it holds one of their handles until it is destroyed.
    DestroyWindow(edit);
    DeleteObject(small);
    DeleteObject(large);
}

// Runs the same 26 letters into an edit 60 pixels wide, typed and pasted, with and without
// ES_AUTOHSCROLL. Where the line cannot scroll, the text has to stop at the last character that
// fits; where it can, the whole alphabet goes in and the view moves.
TEST_F(EditTest, ALineThatDoesNotScrollTakesOnlyWhatItCanShow)
{
    const std::wstring alphabet = L"abcdefghijklmnopqrstuvwxyz";
    struct Case {
        const char* name;
        DWORD style;
        bool paste;
        bool cut;   // only a part of the alphabet goes in
    };
    const Case cases[] = {
        {"typed", 0, false, true},
        {"pasted", 0, true, true},
        {"typed into a password", ES_PASSWORD, false, true},
        {"typed where the line scrolls", ES_AUTOHSCROLL, false, false},
        {"pasted where the line scrolls", ES_AUTOHSCROLL, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND edit = Edit(c.style, L"", 60);
        if (c.paste) {
            ASSERT_TRUE(platform::PutClipboardText(m_parent, alphabet));
            // The paste goes through the keyboard, Ctrl+V with its control character, so that it
            // meets the same limit as a user's paste.
            KeyWith(VK_CONTROL, 'V', L"\x16");
        } else {
            Type(alphabet.c_str());
        }
        const std::wstring text = TextOf(edit);
        const int maxText = static_cast<int>(std::count(g_editParent.commands.begin(), g_editParent.commands.end(),
                                                        EN_MAXTEXT));
        if (!c.cut) {
            EXPECT_EQ(text, alphabet);
            EXPECT_EQ(maxText, 0);
            // The first letter now lies left of the client area, which shows that the line
            // scrolled to make room.
            EXPECT_LT(PositionOf(edit, 0).x, 0);
            DestroyWindow(edit);
            continue;
        }
        // Without this the checks below would say nothing, because text that fits completely was
        // not cut.
        ASSERT_LT(text.size(), alphabet.size());
        EXPECT_EQ(alphabet.compare(0, text.size(), text), 0);
        // What is shown fits between the margins, and one character more would not.
        const wchar_t shown = (c.style & ES_PASSWORD) != 0 ? L'\u25CF' : L'\0';
        // A password edit shows a bullet for each character, so the fit has to be measured in
        // bullets and not in the letters that TextOf returns.
        const auto asShown = [&](std::size_t count) {
            return shown != L'\0' ? std::wstring(count, shown) : alphabet.substr(0, count);
        };
        EXPECT_LE(WidthIn(edit, asShown(text.size())), ViewWidth(edit));
        // Together with the check before it this pins the exact cut. If nine characters are in,
        // nine fit and ten would not.
        EXPECT_GT(WidthIn(edit, asShown(text.size() + 1)), ViewWidth(edit));
        // The line stayed at its left margin, so the room was not gained by scrolling.
        EXPECT_EQ(PositionOf(edit, 0).x, Margins(edit).first);
        // Each refused keystroke says so; a paste says it once, after the part that fitted.
        if (c.paste) {
            EXPECT_EQ(g_editParent.commands, (std::vector<UINT>{EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
        } else {
            // With 9 of the 26 letters accepted, the other 17 keystrokes give 17 notifications.
            EXPECT_EQ(maxText, static_cast<int>(alphabet.size() - text.size()));
        }
        DestroyWindow(edit);
    }

    // The program's text is the program's: neither setting nor replacing it is held to the width.
    const HWND edit = Edit(0, L"", 60);
    SetWindowTextW(edit, alphabet.c_str());
    EXPECT_EQ(TextOf(edit), alphabet);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    // Twice the alphabet, 52 letters, goes in through EM_REPLACESEL although far fewer fit in the
    // 60 pixels.
    SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>((alphabet + alphabet).c_str()));
    EXPECT_EQ(TextOf(edit), alphabet + alphabet);
    // Typing over a selection is measured without the selected text.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    // The 52 selected letters already overfill the view. The "x" gets in because those letters are
    // about to go and do not count towards the width.
    Type(L"x");
    EXPECT_EQ(TextOf(edit), L"x");
}

// The limit on height works like the one on width: without ES_AUTOVSCROLL or a vertical bar, a
// line that would not be visible is refused and reported with EN_MAXTEXT. The cases with either
// style take everything without a notification.
TEST_F(EditTest, LinesThatDoNotScrollTakeOnlyAsManyLinesAsTheViewShows)
{
    const struct {
        const char* name;
        DWORD style;
        bool paste;
        const wchar_t* text;
        int maxText;
    } cases[] = {
        {"typed", 0, false, L"a\r\nb\r\ncd", 1},
        {"pasted", 0, true, L"1\r\n2\r\n3", 1},
        {"typed where the lines scroll", ES_AUTOVSCROLL, false, L"a\r\nb\r\nc\r\nd", 0},
        {"typed where a bar scrolls them", WS_VSCROLL, false, L"a\r\nb\r\nc\r\nd", 0},
        {"pasted where the lines scroll", ES_AUTOVSCROLL, true, L"1\r\n2\r\n3\r\n4\r\n5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Three lines high.
        const HWND probe = Edit(ES_MULTILINE);
        // The edit's height is built from the line height of the font an edit starts with, so a
        // throwaway edit is measured first.
        const int lineHeight = MetricsOf(probe).tmHeight;
        DestroyWindow(probe);
        // The extra half line keeps the count clear of rounding. With lines of 16 pixels the edit
        // is 56 high: three lines need 48 and fit, a fourth would need 64.
        const HWND edit = Edit(ES_MULTILINE | ES_WANTRETURN | c.style, L"", 160, 3 * lineHeight + lineHeight / 2);
        if (c.paste) {
            // Five lines are offered. The edit that does not scroll keeps "1", "2" and "3",
            // without the break after the 3, and reports the loss once.
            ASSERT_TRUE(platform::PutClipboardText(m_parent, L"1\r\n2\r\n3\r\n4\r\n5"));
            KeyWith(VK_CONTROL, 'V', L"\x16");
        } else {
            // The third Enter would open a fourth line; the last letter still fits the third.
            for (const wchar_t* key : {L"a", L"\r", L"b", L"\r", L"c", L"\r", L"d"})
                Key(*key == L'\r' ? VK_RETURN : static_cast<UINT>(std::towupper(*key)), key);
        }
        // In the typed case the refused Enter leaves the caret behind the "c", so the "d" joins it
        // and the third line reads "cd".
        EXPECT_EQ(TextOf(edit), c.text);
        EXPECT_EQ(std::count(g_editParent.commands.begin(), g_editParent.commands.end(), EN_MAXTEXT), c.maxText);
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, TheEdgeOrBorderFramesTheTextWhichPaintsOnlyInside)
{
    // Green occurs in none of the expected frame colours, so a green pixel can be taken for the
    // edit's background.
    g_editParent.editColour = CreateSolidBrush(RGB(0, 160, 0));
    struct Case {
        const char* name;
        DWORD exStyle;
        DWORD style;
        int frame;                       // pixels on each side
        std::vector<COLORREF> rings;     // the frame's top-left colours, from the outside in
    };
    const Case cases[] = {
        {"client edge", WS_EX_CLIENTEDGE, 0, 2, {GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DDKSHADOW)}},
        {"border", 0, WS_BORDER, 1, {GetSysColor(COLOR_BTNSHADOW)}},
        {"none", 0, 0, 0, {}},
    };
    // The edits are 24 high and placed 34 apart, at 10, 44 and 78, so none covers another's frame
    // and the saved picture shows the three together.
    int y = 10;
    std::vector<HWND> edits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND edit = CreateWindowExW(c.exStyle, L"Edit", L"framed", WS_CHILD | WS_VISIBLE | c.style, 10, y, 160,
                                          24, m_parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), nullptr,
                                          nullptr);
        ASSERT_NE(edit, nullptr);
        edits.push_back(edit);
        y += 34;
        UpdateWindow(m_parent);
        Pump(nullptr);
        RECT client{};
        GetClientRect(edit, &client);
        // The frame takes its width from both sides: the client edge leaves 156 by 20 of the 160
        // by 24, the border 158 by 22.
        EXPECT_EQ(client.right, 160 - 2 * c.frame);
        EXPECT_EQ(client.bottom, 24 - 2 * c.frame);
        for (std::size_t ring = 0; ring < c.rings.size(); ++ring) {
            // The frame lies outside the client area, so its coordinates are negative. For the
            // client edge, ring 0 is at (-2, -2) and ring 1 at (-1, -1); for the one-pixel border,
            // ring 0 is at (-1, -1).
            const int at = static_cast<int>(ring) - c.frame;   // client coordinates of the ring
            EXPECT_EQ(Pixel(edit, POINT{at, at}), c.rings[ring]) << ring;
        }
        // The background reaches the client area's corners and no further.
        EXPECT_EQ(Pixel(edit, POINT{client.right - 1, client.bottom - 1}), RGB(0, 160, 0));
        EXPECT_EQ(Pixel(edit, POINT{0, client.bottom - 1}), RGB(0, 160, 0));
        // Without a frame the next pixel is no longer the edit's, and there is nothing to check
        // there.
        if (c.frame > 0) {
            EXPECT_NE(Pixel(edit, POINT{client.right, client.bottom}), RGB(0, 160, 0));
        }
    }
    Save("edit-frames.png");
}

TEST_F(EditTest, AFramePainterCanKeepTheEdgeWhileTheBarsArePaintedByDefault)
{
    // A painter of its own frame hands the default painting the window less its edge: the bar
    // is painted, the edge left as the painter drew it.
    std::wstring text;
    // Twelve lines are more than an edit 60 pixels high can show, which gives the vertical bar
    // something to scroll.
    for (int line = 0; line < 12; ++line)
        text += L"line\r\n";
    const HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", text.c_str(),
                                      WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_VSCROLL, 10, 10, 160, 60, m_parent,
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    UpdateWindow(m_parent);
    Pump(nullptr);
    RECT window{};
    GetWindowRect(edit, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    // A window DC covers the frame and the bars as well, with its origin at the window's corner
    // instead of the client area's. That is why the rectangle to fill starts at (0, 0).
    const HDC dc = GetWindowDC(edit);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT whole{0, 0, width, height};
    // Red over the whole window plays the part of the painter's own frame. Whatever is still red
    // later was left alone by the default painting.
    FillRect(dc, &whole, red);
    ReleaseDC(edit, dc);
    DeleteObject(red);

    RECT client{};
    GetClientRect(edit, &client);
    const POINT edge{-2, -2};                                // the window's top-left pixel
    const POINT bar{client.right + 4, client.bottom / 2};    // in the vertical bar, left of the edge
    // The bar has to be red beforehand, or its change of colour below would prove nothing.
    ASSERT_EQ(Pixel(edit, bar), RGB(255, 0, 0));
    // WM_NCPAINT takes its region in screen coordinates, hence the window rectangle. Two pixels
    // less on each side leave out exactly the client edge.
    const HRGN inner = CreateRectRgn(window.left + 2, window.top + 2, window.right - 2, window.bottom - 2);
    SendMessageW(edit, WM_NCPAINT, reinterpret_cast<WPARAM>(inner), 0);
    // The sender of the message still owns the region and deletes it.
    DeleteObject(inner);
    EXPECT_EQ(Pixel(edit, edge), RGB(255, 0, 0));
    EXPECT_NE(Pixel(edit, bar), RGB(255, 0, 0));

    // A wParam of 1 stands for the whole window instead of a region, so this time the edge is
    // painted over the red too.
    SendMessageW(edit, WM_NCPAINT, 1, 0);
    EXPECT_EQ(Pixel(edit, edge), GetSysColor(COLOR_3DSHADOW));
}

// Vertical positions count lines and horizontal ones count pixels. Each table below is one
// continuous walk: a step starts where the one before it left the view, so the order of the rows
// matters.
TEST_F(EditTest, ScrollCodesAndTheWheelMoveAMultiLineView)
{
    std::wstring text;
    const std::wstring longest = L"a line long enough to scroll sideways well past the view, twice its width over";
    for (int line = 0; line < 30; ++line)
        text += (line == 4 ? longest : L"line " + std::to_wstring(line)) + L"\r\n";
    const HWND edit = Edit(ES_MULTILINE | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL, text.c_str(), 160, 100);
    ASSERT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 31);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &info));
    // For the vertical bar a page is the number of lines in view. The furthest top line is
    // therefore 31 less the page.
    const int page = static_cast<int>(info.nPage);
    // With a page of one line, the page codes could not be told from the line codes.
    ASSERT_GT(page, 1);
    const int lineHeight = MetricsOf(edit).tmHeight;
    const int lines = 31;

    // The top line follows every code, from the edit's bar or from anyone.
    const struct {
        // With a page of 6, for example, the top line goes 1, 2, 1, 7, 1, then 25 for the bottom,
        // where a further line down stays at 25. After the return to 0, a line up stays at 0.
        WORD code;
        WORD position;
        int top;
    } vertical[] = {{SB_LINEDOWN, 0, 1},   {SB_LINEDOWN, 0, 2},           {SB_LINEUP, 0, 1},
                    {SB_PAGEDOWN, 0, 1 + page}, {SB_PAGEUP, 0, 1},        {SB_BOTTOM, 0, lines - page},
                    {SB_LINEDOWN, 0, lines - page}, {SB_TOP, 0, 0},       {SB_LINEUP, 0, 0},
                    {SB_THUMBPOSITION, 12, 12}, {SB_THUMBTRACK, 7, 7},    {SB_ENDSCROLL, 0, 7}};
    for (const auto& step : vertical) {
        SCOPED_TRACE(testing::Message() << "code " << step.code << " to " << step.top);
        // The thumb codes carry their position in the high word; the other codes leave it 0.
        SendMessageW(edit, WM_VSCROLL, MAKELONG(step.code, step.position), 0);
        EXPECT_EQ(GetScrollPos(edit, SB_VERT), step.top);
        const auto lineStart = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(step.top), 0));
        // The top line starts exactly at the upper edge, so the view moves by whole lines.
        EXPECT_EQ(PositionOf(edit, lineStart).y, 0);
        EXPECT_EQ(PositionOf(edit, 0).y, -step.top * lineHeight);
    }

    // A notch is three lines; half notches add up.
    SendMessageW(edit, WM_VSCROLL, SB_TOP, 0);
    const struct {
        short delta;
        int top;
    } wheel[] = {{-WHEEL_DELTA, 3}, {-WHEEL_DELTA / 2, 3}, {-WHEEL_DELTA / 2, 6}, {WHEEL_DELTA, 3}, {2 * WHEEL_DELTA, 0}};
    for (const auto& step : wheel) {
        // The wheel's turn is a signed number in the high word. The cast to WORD keeps its bit
        // pattern, so a negative turn arrives intact.
        SendMessageW(edit, WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(step.delta)), 0);
        EXPECT_EQ(GetScrollPos(edit, SB_VERT), step.top) << step.delta;
    }

    // Sideways in pixels: a line is an average character, a page the view, the right end shows
    // the end of the widest line at the view's right edge.
    const int character = MetricsOf(edit).tmAveCharWidth;
    const int view = ViewWidth(edit);
    const int left = Margins(edit).first;
    // This is the index just behind the last letter of the longest line, so its position is where
    // that line ends.
    const int widestEnd = static_cast<int>(text.find(longest) + longest.size());
    const int rightmost = WidthIn(edit, longest) - view;
    ASSERT_GT(rightmost, view);
    // With a character of 6 and a view of 130, the scroll goes 6, 136, 130, 0 and stays at 0. Then
    // it goes to the right end and stays there, moves to 20, and finally the thumb's 9999 is held
    // to the right end.
    const struct {
        WORD code;
        WORD position;
        int scroll;
    } horizontal[] = {{SB_LINERIGHT, 0, character},  {SB_PAGERIGHT, 0, character + view}, {SB_LINELEFT, 0, view},
                      {SB_LEFT, 0, 0},               {SB_LINELEFT, 0, 0},                 {SB_RIGHT, 0, rightmost},
                      {SB_LINERIGHT, 0, rightmost},  {SB_THUMBPOSITION, 20, 20},          {SB_THUMBTRACK, 9999, rightmost}};
    for (const auto& step : horizontal) {
        SCOPED_TRACE(testing::Message() << "code " << step.code << " to " << step.scroll);
        SendMessageW(edit, WM_HSCROLL, MAKELONG(step.code, step.position), 0);
        EXPECT_EQ(GetScrollPos(edit, SB_HORZ), step.scroll);
        EXPECT_EQ(PositionOf(edit, 0).x, left - step.scroll);
    }
    // The last step left the view at its right end, so the end of the longest line sits on the
    // view's right edge.
    EXPECT_EQ(PositionOf(edit, widestEnd).x, left + view);
    SendMessageW(edit, WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, 3), 0);
    // Text scrolled out of the view stays out of the margins.
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(8, 8));
    // Thirty pixels of scroll put text beyond both edges of the view, so either margin would show
    // it if painting were not held to the space between them.
    SendMessageW(edit, WM_HSCROLL, MAKELONG(SB_THUMBPOSITION, 30), 0);
    UpdateWindow(edit);
    Save("edit-scrolled.png");
    RECT client{};
    GetClientRect(edit, &client);
    int inked = 0;
    for (int y = lineHeight; y < 2 * lineHeight; ++y) {   // the longest line, one below the top
        for (int x = 0; x < 8; ++x) {
            inked += Pixel(edit, POINT{x, y}) != GetSysColor(COLOR_WINDOW) ? 1 : 0;
            // The mirrored column: x from 0 to 7 covers the right margin from its outer edge
            // inwards.
            inked += Pixel(edit, POINT{client.right - 1 - x, y}) != GetSysColor(COLOR_WINDOW) ? 1 : 0;
        }
    }
    EXPECT_EQ(inked, 0);
    // The counterpart to the empty margins: without text between them, a row that was never
    // painted would pass as well.
    int ink = 0;
    for (int x = 8; x < client.right - 8; ++x) {
        for (int y = lineHeight; y < 2 * lineHeight; ++y)
            ink += Pixel(edit, POINT{x, y}) != GetSysColor(COLOR_WINDOW) ? 1 : 0;
    }
    EXPECT_GT(ink, 0);
}

TEST_F(EditTest, AHorizontalBarKeepsTheLinesWhole)
{
    const std::wstring text = L"one line much wider than the edit that would otherwise wrap";
    // There is no ES_AUTOHSCROLL here, so the bar's style by itself keeps the line from wrapping.
    // The same text and size without the bar wrap into several lines.
    const HWND barred = Edit(ES_MULTILINE | WS_HSCROLL, text.c_str(), 100, 60);
    EXPECT_EQ(SendMessageW(barred, EM_GETLINECOUNT, 0, 0), 1);
    const HWND wrapped = Edit(ES_MULTILINE, text.c_str(), 100, 60);
    EXPECT_GT(SendMessageW(wrapped, EM_GETLINECOUNT, 0, 0), 1);
    // A single line is not a multi-line view: the wheel leaves it, scroll codes still move it.
    const HWND single = Edit(ES_AUTOHSCROLL, text.c_str(), 100);
    SendMessageW(single, WM_HSCROLL, SB_RIGHT, 0);
    EXPECT_LT(PositionOf(single, 0).x, 0);
}

TEST_F(EditTest, SelectingBeyondTheEdgesScrollsTheViewOnItsTimer)
{
    const std::wstring text = L"a single line far longer than the sixty pixels of this edit";
    const HWND edit = Edit(ES_AUTOHSCROLL, text.c_str(), 60);
    // Client coordinate of the view's right edge, where text has to end.
    const int right = 60 - Margins(edit).second;
    // One pixel into character 1 is still in its left half, so the caret lands before it and the
    // selection is anchored at 1.
    MouseDown(edit, POINT{PositionOf(edit, 1).x + 1, 5});
    ASSERT_EQ(Selection(edit), std::make_pair(1, 1));

    // Beyond the right edge the selection reaches the last character in view, and the view waits
    // for the timer.
    MouseMove(edit, POINT{200, 5});
    auto [start, end] = Selection(edit);
    EXPECT_EQ(start, 1);
    EXPECT_LE(PositionOf(edit, end).x, right);
    // The end is the last position that still fits: one character further would lie past the edge.
    EXPECT_GT(PositionOf(edit, end + 1).x, right);
    EXPECT_EQ(PositionOf(edit, 0).x, Margins(edit).first);
    // The edit's timer runs; the test sends its ticks itself.
    ASSERT_TRUE(KillTimer(edit, kDragTimer));
    for (int tick = 0; tick < 4; ++tick) {
        const int before = PositionOf(edit, 0).x;
        const int endBefore = Selection(edit).second;
        SendMessageW(edit, WM_TIMER, kDragTimer, 0);
        // A falling position of the first character means that the view moves on to the right. The
        // selection's end has to move with it while its start stays at 1.
        EXPECT_LT(PositionOf(edit, 0).x, before) << tick;
        EXPECT_GT(Selection(edit).second, endBefore) << tick;
        EXPECT_EQ(Selection(edit).first, 1) << tick;
        EXPECT_LE(PositionOf(edit, Selection(edit).second).x, right) << tick;
    }
    // Back inside, the timer stops; beyond the left edge it runs again and scrolls back.
    MouseMove(edit, POINT{30, 5});
    // Here the failure is the expected result: no timer is running once the pointer is back inside
    // the edit.
    EXPECT_FALSE(KillTimer(edit, kDragTimer));
    MouseMove(edit, POINT{-40, 5});
    ASSERT_TRUE(KillTimer(edit, kDragTimer));
    const int scrolled = PositionOf(edit, 0).x;
    SendMessageW(edit, WM_TIMER, kDragTimer, 0);
    EXPECT_GT(PositionOf(edit, 0).x, scrolled);

    // Once the button is up, a late tick changes nothing.
    MouseUp(edit, POINT{-40, 5});
    // The state after the release is kept so that the late tick can be compared with it.
    const auto done = Selection(edit);
    const int resting = PositionOf(edit, 0).x;
    SendMessageW(edit, WM_TIMER, kDragTimer, 0);
    EXPECT_EQ(Selection(edit), done);
    EXPECT_EQ(PositionOf(edit, 0).x, resting);
    EXPECT_NE(GetCapture(), edit);

    // A multi-line edit scrolls its lines below the bottom edge.
    std::wstring lines;
    for (int line = 0; line < 20; ++line)
        lines += L"line " + std::to_wstring(line) + L"\r\n";
    const HWND many = Edit(ES_MULTILINE | WS_VSCROLL, lines.c_str(), 120, 50);
    MouseDown(many, POINT{5, 2});
    // The pointer is far below the edit, which is 50 pixels high, while the button stays down.
    MouseMove(many, POINT{5, 200});
    ASSERT_TRUE(KillTimer(many, kDragTimer));
    // The line the selection reaches before any tick, the last one in view. A tick then moves both
    // the top line and this one by one, so after three ticks the top is 3 and the selection ends
    // at `visible` + 3.
    const int visible = static_cast<int>(SendMessageW(many, EM_LINEFROMCHAR, static_cast<WPARAM>(Selection(many).second), 0));
    for (int tick = 1; tick <= 3; ++tick) {
        SendMessageW(many, WM_TIMER, kDragTimer, 0);
        EXPECT_EQ(GetScrollPos(many, SB_VERT), tick);
        EXPECT_EQ(SendMessageW(many, EM_LINEFROMCHAR, static_cast<WPARAM>(Selection(many).second), 0), visible + tick);
    }
    MouseUp(many, POINT{5, 200});
}

class EditInADialog : public controltest::ControlTest {
protected:
    // The control classes have to be registered before a test builds its dialog, since the
    // template names "Edit" and "Button" by class.
    void SetUp() override
    {
        ControlTest::SetUp();
        platform::RegisterControlClasses();
    }
    // An edit (1) with `style`, a check box (2) after it, OK the default button and Cancel.
    HWND Form(DWORD style)
    {
        // The order of the entries is the tab order, so Tab from the edit leads to the check box.
        return Dialog(Template()
                          .Add({L"Edit", L"", 1, style | WS_TABSTOP | WS_BORDER, 5, 5, 100, 40})
                          .Add({L"Button", L"Check", 2, BS_AUTOCHECKBOX | WS_TABSTOP, 5, 50, 60, 12})
                          .Add({L"Button", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 70, 50, 14})
                          .Add({L"Button", L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 60, 70, 50, 14}));
    }
};

TEST_F(EditInADialog, EnterEscAndTabGoToTheDialogUnlessTheEditHasAUseForThem)
{
    // Where a key ends up: as a click on one of the two buttons, as a move of the focus, or as
    // text in the edit.
    enum class Goes { OK, Cancel, NextControl, IntoTheText };
    struct Case {
        const char* name;
        DWORD style;
        UINT key;
        UINT modifier;   // 0: none
        const wchar_t* character;
        Goes goes;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"enter in a line", 0, VK_RETURN, 0, L"\r", Goes::OK, L""},
        {"enter in lines that do not want it", ES_MULTILINE, VK_RETURN, 0, L"\r", Goes::OK, L""},
        {"enter in lines that want it", ES_MULTILINE | ES_WANTRETURN, VK_RETURN, 0, L"\r", Goes::IntoTheText, L"\r\n"},
        {"enter in read-only lines", ES_MULTILINE | ES_WANTRETURN | ES_READONLY, VK_RETURN, 0, L"\r", Goes::OK, L""},
        {"esc in lines", ES_MULTILINE | ES_WANTRETURN, VK_ESCAPE, 0, L"\x1B", Goes::Cancel, L""},
        {"tab in a line", 0, VK_TAB, 0, L"\t", Goes::NextControl, L""},
        {"tab in lines", ES_MULTILINE, VK_TAB, 0, L"\t", Goes::IntoTheText, L"\t"},
        {"ctrl+tab in lines", ES_MULTILINE, VK_TAB, VK_CONTROL, L"\t", Goes::NextControl, L""},
        {"tab in read-only lines", ES_MULTILINE | ES_READONLY, VK_TAB, 0, L"\t", Goes::NextControl, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND dialog = Form(c.style);
        const HWND edit = GetDlgItem(dialog, 1);
        SetFocus(edit);
        Pump(dialog);
        // Notices from creating the dialog and setting the focus must not count as results of the
        // key.
        Log().notices.clear();
        // The modifier goes down before the key and comes up after it, so that it is held during
        // the key and does not reach into the next case.
        if (c.modifier != 0)
            KeyDown(c.modifier);
        Key(c.key, c.character);
        if (c.modifier != 0)
            KeyUp(c.modifier);
        EXPECT_EQ(Count(IDOK, BN_CLICKED), c.goes == Goes::OK ? 1 : 0);
        EXPECT_EQ(Count(IDCANCEL, BN_CLICKED), c.goes == Goes::Cancel ? 1 : 0);
        // Unless the key moves on, the focus stays in the edit, also when OK or Cancel was
        // clicked.
        EXPECT_EQ(GetFocus(), c.goes == Goes::NextControl ? GetDlgItem(dialog, 2) : edit);
        wchar_t buffer[16] = {};
        GetWindowTextW(edit, buffer, 16);
        // For a key the dialog takes, the empty text shows that no character slipped into the edit
        // as well.
        EXPECT_STREQ(buffer, c.text);
        DestroyWindow(dialog);
    }
}

}
