// Skinned statics and group boxes: what attaching makes of the window, labels drawn with their
// ampersands and the parent's background, the natively drawn types left alone, repainting at
// once with the parent told, group-box frames and caption gaps from a style or etched without
// one, and the class library's static with its owner-drawn group box.
#include "ui/controls/CSubclassStatic.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/StaticMessages.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/WindowStyleBits.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/CStaticEx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::StyleOf;
using styletest::Program;

// Two ring colours that share no channel, so a single frame pixel tells which of the two group-box
// styles was drawn. The caption colours used below are red, green or the button text colour, so a
// ring pixel is not taken for text either.
constexpr COLORREF kRing = RGB(0, 0, 128);
constexpr COLORREF kDarkRing = RGB(128, 128, 0);

// A group-box style as the shipped ones are shaped, one state of 4 x 4 with margins 1, 1, 2, 2:
// a one-pixel ring in `ring`, clear inside.
styletest::Bytes GroupBoxStyle(COLORREF ring)
{
    Program program;
    program.SetColor(true, 100, GetRValue(ring), GetGValue(ring), GetBValue(ring), 255);
    program.Shade(0xFFFF, 0, 100, 100, 0, 0, styletest::Wide(0), styletest::High(0));
    // Works one pixel in from each side of the first shade, so of the 4 x 4 frame only the middle
    // 2 x 2 is cleared and the outer ring keeps its colour.
    program.Shade(0xFFFF, 0, styletest::White(0), styletest::White(0), 1, 1, styletest::Wide(-1), styletest::High(-1));
    return styletest::Style({1, 4, 4, 1, 1, 2, 2}, program.ToStrip(0, 0xFFFF).End());
}

std::vector<platform::PackResource> GroupBoxStyles()
{
    // Both styles are in the module at once, so the ring found on screen shows which name the skin
    // asked for: the first under a light look, the _BW one under a dark look.
    return {styletest::StyleResource(L"GROUP_BOX_METRO", GroupBoxStyle(kRing)),
            styletest::StyleResource(L"GROUP_BOX_METRO_BW", GroupBoxStyle(kDarkRing))};
}

// A subclass under the skin that records what reaches it, so a test sees what the skin passed
// on to the window's own procedure.
class PassedOn : public CSubclassWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Noted before it is forwarded, so messages that the window's procedure sends in turn come
        // later in the list than the one that caused them. Passing it on unchanged keeps the
        // native behaviour intact.
        seen.push_back(message);
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
    bool Saw(UINT message) const { return std::find(seen.begin(), seen.end(), message) != seen.end(); }
    std::vector<UINT> seen;
};

// What the pixels of a label are nearest to: its text colours or its ground.
struct Inks {
    int first = 0;
    int second = 0;
};
// Smoothed glyphs are mostly blends, so each pixel goes to the colour it is nearest to. With blue
// and red inks on a ground of 240, 240, 240, the pixel 60, 60, 250 lies 7225 from blue, 64900 from
// the ground and 104125 from red, and counts as first. A tie counts for neither ink, and neither
// does a pixel nearest to the ground.
Inks CountInks(const std::vector<COLORREF>& pixels, COLORREF first, COLORREF second, COLORREF ground)
{
    const auto distance = [](COLORREF a, COLORREF b) {
        // GetRValue yields a BYTE, which is promoted to int before the subtraction, so a negative
        // difference survives until it is squared.
        const int r = GetRValue(a) - GetRValue(b);
        const int g = GetGValue(a) - GetGValue(b);
        const int bl = GetBValue(a) - GetBValue(b);
        return r * r + g * g + bl * bl;
    };
    Inks inks;
    for (const COLORREF pixel : pixels) {
        const int toFirst = distance(pixel, first);
        const int toSecond = distance(pixel, second);
        const int toGround = distance(pixel, ground);
        if (toFirst < toGround && toFirst < toSecond)
            ++inks.first;
        else if (toSecond < toGround && toSecond < toFirst)
            ++inks.second;
    }
    return inks;
}

// The squared distance from `colour` to the nearest of `pixels`.
int NearestDistance(const std::vector<COLORREF>& pixels, COLORREF colour)
{
    // One more than the largest squared distance two colours can have, 195075 between black and
    // white. The first pixel therefore replaces it, and an empty list returns 195076.
    int nearest = 3 * 255 * 255 + 1;
    for (const COLORREF pixel : pixels) {
        const int r = GetRValue(pixel) - GetRValue(colour);
        const int g = GetGValue(pixel) - GetGValue(colour);
        const int b = GetBValue(pixel) - GetBValue(colour);
        nearest = std::min(nearest, r * r + g * g + b * b);
    }
    return nearest;
}

class StaticSkin : public skintest::SkinnedControlTest {
protected:
    // A window with its skin, shown and painted.
    HWND Skinned(LPCWSTR className, DWORD style, const RECT& place, LPCWSTR text)
    {
        const HWND window = Child(className, style, place, text);
        // Attached while the window is still hidden, so the first painting already goes through
        // the skin. The check is an EXPECT because ASSERT macros return without a value and cannot
        // stand in a function that returns a window.
        m_skin = CSubclassStatic::Subclass(window);
        EXPECT_NE(m_skin, nullptr);
        ShowWindow(window, SW_SHOW);
        Paint();
        return window;
    }
    HWND GroupBox(DWORD style, LPCWSTR caption)
    {
        // The box is 200 x 100, so in its own coordinates the frame's right column is 199 and its
        // bottom row 99, which the tests below probe.
        return Skinned(L"Button", BS_GROUPBOX | style, RECT{20, 20, 220, 120}, caption);
    }
    // The row of the frame's top line: half a line of the box's font down, less one.
    static int FrameTop(HWND box)
    {
        // A window that was given no font answers WM_GETFONT with null, and the DC's default font
        // is then measured. With a height of 16 the frame's top line is row 16 / 2 - 1 = 7. The
        // previous font goes back before the DC is released.
        const HDC dc = GetDC(box);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0));
        const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        if (previous != nullptr)
            SelectObject(dc, previous);
        ReleaseDC(box, dc);
        return metrics.tmHeight / 2 - 1;
    }

    // The skin of the window that Skinned made last. Each further call replaces it, and it is used
    // only while that window exists.
    CSubclassStatic* m_skin = nullptr;
};

TEST_F(StaticSkin, AttachingDecidesBetweenGroupBoxAndStatic)
{
    struct Case {
        const char* what;
        LPCWSTR className;
        DWORD style;
        bool groupBox;
        // The low word holds the control's own style bits; the high word holds the WS_ bits, which
        // change when the window is shown. The label goes from 0x101 to 0x181 with SS_NOPREFIX.
        // For the group box only the type changes, 0x307 to 0x30B, and BS_CENTER (0x300) stays for
        // the caption's alignment.
        DWORD styleAfter; // the low 16 style bits
    };
    const Case cases[] = {
        {"label", L"Static", SS_CENTER | SS_NOTIFY, false, SS_CENTER | SS_NOTIFY | SS_NOPREFIX},
        {"icon static", L"Static", SS_ICON, false, SS_ICON | SS_NOPREFIX},
        {"group box", L"Button", BS_GROUPBOX | BS_CENTER, true, BS_OWNERDRAW | BS_CENTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND window = Skinned(c.className, c.style, RECT{10, 10, 110, 40}, L"Text");
        EXPECT_EQ(m_skin->IsGroupBox(), c.groupBox);
        EXPECT_EQ(StyleOf(window) & 0xFFFF, c.styleAfter);
        // Offered again, the window keeps its one skin and the style it was given.
        EXPECT_EQ(CSubclassStatic::Subclass(window), m_skin);
        EXPECT_EQ(m_skin->GetNextSubclass(), nullptr);
        // The type bits now read BS_OWNERDRAW and no longer tell a group box from a push button,
        // so the skin has to keep the answer it found at the first attaching.
        EXPECT_EQ(m_skin->IsGroupBox(), c.groupBox);
        EXPECT_EQ(StyleOf(window) & 0xFFFF, c.styleAfter);
        DestroyWindow(window);
    }
}

TEST_F(StaticSkin, AmpersandsShowAsWrittenWithoutMnemonic)
{
    // The three labels have the same size, so their pixels can be compared one by one, and they
    // stand 30 rows apart so that none covers another.
    const HWND skinned = Skinned(L"Static", SS_LEFT, RECT{10, 10, 110, 30}, L"A&B");
    const HWND asWritten = Child(L"Static", WS_VISIBLE | SS_LEFT | SS_NOPREFIX, RECT{10, 40, 110, 60}, L"A&B");
    const HWND mnemonic = Child(L"Static", WS_VISIBLE | SS_LEFT, RECT{10, 70, 110, 90}, L"A&B");
    Paint();
    EXPECT_EQ(Pixels(skinned), Pixels(asWritten));
    // Without SS_NOPREFIX the native static takes the ampersand as a prefix and does not draw it,
    // which makes this text narrower than the other two.
    EXPECT_NE(Pixels(skinned), Pixels(mnemonic));
    Save("static-ampersand.png");
}

TEST_F(StaticSkin, EachTextTypeLaysOutItsTextAsTheNativeStatic)
{
    // The native static of the same type with SS_NOPREFIX lays out the same, but for SS_SIMPLE,
    // which the skin centres vertically: the native single line with SS_CENTERIMAGE shows that.
    // A 100 x 40 label: room for two lines, too narrow for the wrapping text on one.
    constexpr wchar_t kWrapping[] = L"Tab\there and words that wrap";
    struct Case {
        const char* what;
        DWORD skinned;
        DWORD native;
        LPCWSTR text;
    };
    // The wrapping text also holds a tab, so the expansion of tabs has to match as well as the
    // line breaks. In the simple case the two styles differ on purpose, and its short text fits on
    // one line.
    const Case cases[] = {
        {"left", SS_LEFT, SS_LEFT, kWrapping},
        {"centre", SS_CENTER, SS_CENTER, kWrapping},
        {"right", SS_RIGHT, SS_RIGHT, kWrapping},
        {"left without wrapping", SS_LEFTNOWORDWRAP, SS_LEFTNOWORDWRAP, kWrapping},
        {"simple", SS_SIMPLE, SS_LEFT | SS_CENTERIMAGE, L"Simple"},
        {"right, centred image", SS_RIGHT | SS_CENTERIMAGE, SS_RIGHT | SS_CENTERIMAGE, L"Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND skinned = Skinned(L"Static", c.skinned, RECT{10, 10, 110, 50}, c.text);
        const HWND native = Child(L"Static", WS_VISIBLE | c.native | SS_NOPREFIX, RECT{10, 60, 110, 100}, c.text);
        Paint();
        EXPECT_EQ(Pixels(skinned), Pixels(native));
        if (c.skinned == SS_CENTER)
            Save("static-centred-wrapping.png");
        // Every case reuses the same two places, so the old pair has to go before the next one is
        // made.
        DestroyWindow(skinned);
        DestroyWindow(native);
    }
}

TEST_F(StaticSkin, NativelyDrawnTypesPassTheirPaintingOn)
{
    const mfctest::TestIcon icon;
    struct Case {
        const char* what;
        DWORD style;
        bool native;
    };
    const Case cases[] = {
        {"icon", SS_ICON, true},
        {"etched frame", SS_ETCHEDFRAME, true},
        {"label", SS_LEFT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Created hidden, unlike its unskinned twin: nothing may be painted before the recorder
        // and the skin are both in place.
        const HWND window = Child(L"Static", c.style, RECT{10, 10, 60, 60});
        const HWND unskinned = Child(L"Static", c.style | WS_VISIBLE, RECT{70, 10, 120, 60});
        if (c.style == SS_ICON) {
            SendMessageW(window, STM_SETICON, reinterpret_cast<WPARAM>(icon.icon), 0);
            SendMessageW(unskinned, STM_SETICON, reinterpret_cast<WPARAM>(icon.icon), 0);
        }
        // Attached before the skin and therefore beneath it. A message reaches the recorder only
        // if the skin hands it on; one that the skin handles itself stops above it.
        PassedOn below;
        ASSERT_TRUE(below.Attach(window));
        ASSERT_NE(CSubclassStatic::Subclass(window), nullptr);
        ShowWindow(window, SW_SHOW);
        // Erasing is asked for as well, so that both WM_ERASEBKGND and WM_PAINT are due and a
        // missing one means that the skin kept it.
        InvalidateRect(window, nullptr, TRUE);
        Paint();
        EXPECT_EQ(below.Saw(WM_PAINT), c.native);
        EXPECT_EQ(below.Saw(WM_ERASEBKGND), c.native);
        if (c.native) {
            EXPECT_EQ(Pixels(window), Pixels(unskinned));
        }
        // The recorder is a local of this pass, so it leaves the window's chain while both it and
        // the window still exist.
        below.Attach(nullptr);
        DestroyWindow(window);
        DestroyWindow(unskinned);
    }
}

TEST_F(StaticSkin, EnablingRepaintsAtOnceAndTellsTheParentOfANotifyingLabel)
{
    // Pure blue and pure red lie far apart and far from the usual grey ground, so even smoothed
    // glyph pixels fall clearly to one of them.
    constexpr COLORREF kEnabled = RGB(0, 0, 255);
    constexpr COLORREF kDisabled = RGB(255, 0, 0);
    m_parent->enabledText = kEnabled;
    m_parent->disabledText = kDisabled;
    const COLORREF ground = GetSysColor(COLOR_BTNFACE);
    struct Case {
        const char* what;
        DWORD style;
        bool notifies;
    };
    const Case cases[] = {
        {"with SS_NOTIFY", SS_NOTIFY, true},
        {"without", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parent outlives the cases, and without this the second case would still find the two
        // notifications of the first.
        m_parent->commands.clear();
        const HWND label = Skinned(L"Static", SS_LEFT | c.style, RECT{10, 10, 110, 30}, L"Label");
        Inks inks = CountInks(Pixels(label), kEnabled, kDisabled, ground);
        EXPECT_GT(inks.first, 0);
        EXPECT_EQ(inks.second, 0);

        // EnableWindow sends WM_ENABLE before it returns. There is deliberately no Paint() from
        // here to the last count: the new colour must be on screen through the skin's own drawing.
        EnableWindow(label, FALSE);
        // Drawn already: nothing waits to be painted.
        RECT update{};
        EXPECT_FALSE(GetUpdateRect(label, &update, FALSE));
        inks = CountInks(Pixels(label), kEnabled, kDisabled, ground);
        EXPECT_EQ(inks.first, 0);
        EXPECT_GT(inks.second, 0);
        EnableWindow(label, TRUE);
        inks = CountInks(Pixels(label), kEnabled, kDisabled, ground);
        EXPECT_GT(inks.first, 0);
        EXPECT_EQ(inks.second, 0);

        // Stays empty for the label without SS_NOTIFY, which must tell its parent nothing. With
        // it, the order matters too: disabled first, then enabled.
        std::vector<skintest::Command> expected;
        if (c.notifies)
            expected = {{kChildId, STN_DISABLE, label}, {kChildId, STN_ENABLE, label}};
        // An ASSERT, because the loop below indexes both lists by the expected size.
        ASSERT_EQ(m_parent->commands.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(m_parent->commands[i].id, expected[i].id);
            EXPECT_EQ(m_parent->commands[i].code, expected[i].code);
            EXPECT_EQ(m_parent->commands[i].from, expected[i].from);
        }
        DestroyWindow(label);
    }
}

TEST_F(StaticSkin, NewTextIsDrawnAtOnce)
{
    const HWND changed = Skinned(L"Static", SS_LEFT, RECT{10, 10, 110, 30}, L"One");
    // Making the reference also paints whatever is pending, so the pixels kept next are those of a
    // finished label.
    const HWND reference = Skinned(L"Static", SS_LEFT, RECT{10, 40, 110, 60}, L"Two");
    const std::vector<COLORREF> before = Pixels(changed);
    EXPECT_EQ(SendMessageW(changed, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Two")), TRUE);
    // Read without a Paint() in between: the text must have been drawn while WM_SETTEXT was
    // handled.
    EXPECT_NE(Pixels(changed), before);
    EXPECT_EQ(Pixels(changed), Pixels(reference));
}

TEST_F(StaticSkin, AHollowBrushInTransparentModeShowsTheParentsBackground)
{
    // The parent's client area: red left of x = 150, green from there.
    m_parent->erase = [this](HDC dc) {
        // The label starts at the parent's x = 100, so the colour change at 150 falls on its
        // column 50. If the parent drew without that shift, the label's columns 0 to 99 would all
        // be red.
        mfctest::FillSolid(dc, RECT{0, 0, 150, 300}, RGB(200, 0, 0));
        mfctest::FillSolid(dc, RECT{150, 0, 400, 300}, RGB(0, 200, 0));
    };
    m_parent->ctlColorStatic = [](HDC dc) {
        // A hollow brush fills nothing, so the colours seen in the label can come only from the
        // parent's own drawing. The label's text is empty to keep glyphs off the probed points.
        SetBkMode(dc, TRANSPARENT);
        return reinterpret_cast<LRESULT>(GetStockObject(HOLLOW_BRUSH));
    };
    const HWND label = Skinned(L"Static", SS_LEFT, RECT{100, 10, 200, 30}, L"");
    InvalidateRect(label, nullptr, TRUE);
    Paint();
    // Painted over what the parent drew: the label's own repaint shows the same.
    SendMessageW(label, WM_ENABLE, TRUE, 0);
    // The two corners and the two columns on either side of the change: 0 and 49 must be red, 50
    // and 99 green.
    for (const POINT at : {POINT{0, 0}, POINT{49, 19}, POINT{50, 0}, POINT{99, 19}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        EXPECT_EQ(Pixel(label, at), at.x < 50 ? RGB(200, 0, 0) : RGB(0, 200, 0));
    }
}

TEST_F(StaticSkin, GroupBoxCaptionsBreakTheFrameWhereTheyStand)
{
    const styletest::CurrentModule styles(GroupBoxStyles());
    // Renderers are found again by style name and parameters, the background among them. Each test
    // that brings its own styles therefore takes a surface colour of its own, or it could be
    // handed a renderer built from another test's module.
    m_parent->surface = RGB(1, 2, 3);
    m_parent->enabledText = RGB(200, 0, 0);
    const COLORREF ground = m_parent->Background();
    constexpr int kWidth = 200;
    struct Case {
        const char* what;
        DWORD alignment;
        LPCWSTR caption;
    };
    const Case cases[] = {
        {"no caption", 0, L""},          {"left", BS_LEFT, L"Caption"},
        {"default", 0, L"Caption"},      {"centred", BS_CENTER, L"Caption"},
        {"right", BS_RIGHT, L"Caption"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND box = GroupBox(c.alignment, c.caption);
        const int top = FrameTop(box);
        // The sides and the bottom are the style's ring.
        EXPECT_EQ(Pixel(box, {0, 60}), kRing);
        EXPECT_EQ(Pixel(box, {kWidth - 1, 60}), kRing);
        EXPECT_EQ(Pixel(box, {100, 99}), kRing);
        EXPECT_EQ(Pixel(box, {100, 60}), ground) << "the inside is the parent's";
        // The top line, with the gap the caption box leaves, one pixel wider on each side.
        std::vector<int> gap;
        // Every column of the top line that is not ring colour belongs to the gap, whether it
        // shows the ground or a piece of a glyph.
        for (int x = 0; x < kWidth; ++x) {
            if (Pixel(box, {x, top}) != kRing)
                gap.push_back(x);
        }
        if (c.caption[0] == L'\0') {
            EXPECT_TRUE(gap.empty()) << "the frame is unbroken";
            DestroyWindow(box);
            continue;
        }
        ASSERT_FALSE(gap.empty());
        const int first = gap.front();
        const int end = gap.back() + 1;
        // The span equals the number of columns only if no ring pixel lies between them. Columns 7
        // to 49 give 50 - 7 = 43, which matches 43 entries.
        EXPECT_EQ(end - first, static_cast<int>(gap.size())) << "one gap";
        CSize text;
        {
            // A fresh DC has the system font selected, so the width measured here fits a box that
            // was given no font.
            const HDC dc = GetDC(box);
            GetTextExtentPoint32W(dc, c.caption, static_cast<int>(std::wcslen(c.caption)), &text);
            ReleaseDC(box, dc);
        }
        // The caption box is the text's width plus one, and the gap adds a pixel on each side. A
        // text 40 wide gives 43 columns: 7 to 49 on the left, 150 to 192 on the right.
        EXPECT_EQ(end - first, text.cx + 3);
        if (c.alignment == BS_CENTER) {
            // Centred between the points 7 pixels inside the box's edges.
            EXPECT_LE(std::abs((first + end) - kWidth), 2) << first << ".." << end;
        } else if (c.alignment == BS_RIGHT) {
            EXPECT_EQ(end, kWidth - 7);
        } else {
            EXPECT_EQ(first, 7);
        }
        // The ring is passed as the second ink so that its pixels are not counted as caption.
        const Inks inks = CountInks(Pixels(box), RGB(200, 0, 0), kRing, ground);
        EXPECT_GT(inks.first, 0) << "the caption is drawn in the look's colour";
        if (c.alignment == BS_CENTER)
            Save("group-box-centred.png");
        DestroyWindow(box);
    }
}

TEST_F(StaticSkin, ANewCaptionLeavesNothingOfTheOldOne)
{
    const styletest::CurrentModule styles(GroupBoxStyles());
    m_parent->surface = RGB(1, 2, 5);
    m_parent->enabledText = RGB(200, 0, 0);
    struct Case {
        const char* what;
        DWORD alignment;
        LPCWSTR before;
        LPCWSTR after;
    };
    const Case cases[] = {
        {"shorter, left", 0, L"A much longer caption", L"Hi"},
        {"shorter, centred", BS_CENTER, L"A much longer caption", L"Hi"},
        {"shorter, right", BS_RIGHT, L"A much longer caption", L"Hi"},
        {"none", 0, L"Caption", L""},
        {"longer", 0, L"Hi", L"A much longer caption"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drawn fresh with the new caption, the box shows what the changed one must show.
        const HWND fresh = GroupBox(c.alignment, c.after);
        // Copied before the box is destroyed. Both boxes use the same place, and the Paint() after
        // it lets the parent redraw that place, so the second box starts on the same ground as the
        // first.
        const std::vector<COLORREF> expected = Pixels(fresh);
        DestroyWindow(fresh);
        Paint();
        const HWND box = GroupBox(c.alignment, c.before);
        // Only the caption changes here. The frame must close where the old gap was wider or stood
        // elsewhere, and open further for a longer text.
        SetWindowTextW(box, c.after);
        Paint();
        EXPECT_EQ(Pixels(box), expected);
        if (c.alignment == BS_RIGHT)
            Save("group-box-shorter-caption.png");
        DestroyWindow(box);
    }
}

TEST_F(StaticSkin, GroupBoxCaptionsTakeTheLooksColourOfTheirState)
{
    const styletest::CurrentModule styles(GroupBoxStyles());
    m_parent->surface = RGB(1, 2, 4);
    constexpr COLORREF kEnabled = RGB(200, 0, 0);
    constexpr COLORREF kDisabled = RGB(0, 160, 0);
    struct Case {
        const char* what;
        COLORREF enabledText;
        bool enabled;
        COLORREF ink;
    };
    // The last case gives the look no colour for enabled text, and the caption then falls back to
    // the system's button text colour.
    const Case cases[] = {
        {"enabled", kEnabled, true, kEnabled},
        {"disabled", kEnabled, false, kDisabled},
        {"no colour of the look", kNoControlColor, true, GetGlobalData().clrBtnText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_parent->enabledText = c.enabledText;
        m_parent->disabledText = kDisabled;
        // The disabled box is created disabled rather than switched by EnableWindow, so its very
        // first painting must already use the disabled colour.
        const HWND box = GroupBox(c.enabled ? 0 : WS_DISABLED, L"Caption");
        // Smoothed glyphs hold few pixels of the text colour itself, but their darkest ones come
        // nearer to it than any pixel comes to the other colour.
        const COLORREF other = c.ink == kDisabled ? kEnabled : kDisabled;
        std::vector<COLORREF> pixels = Pixels(box);
        // The ring must not stand in for glyph pixels. From black, for instance, it is only 128² =
        // 16384 away, against 160² + 128² = 41984 from the green.
        std::erase(pixels, kRing);
        EXPECT_LT(NearestDistance(pixels, c.ink), NearestDistance(pixels, other));
        // The comparison above is only relative and could hold for pixels far from both colours.
        // This one demands a pixel within a distance of 100 of the expected ink.
        EXPECT_LT(NearestDistance(pixels, c.ink), 100 * 100);
        DestroyWindow(box);
    }
}

TEST_F(StaticSkin, GroupBoxFramesFollowTheLookAndFallBackToAnEtchedEdge)
{
    struct Case {
        const char* what;
        bool withStyles;
        bool dark;
        COLORREF surface; // a colour of this case alone, so that no other case's renderer is used
    };
    const Case cases[] = {
        {"light look", true, false, RGB(4, 5, 6)},
        {"dark look", true, true, RGB(4, 5, 7)},
        {"no style", false, false, RGB(4, 5, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew in each pass, before the box, because the box looks for its style as soon as
        // it is painted. The module of the last case is valid but holds neither group-box name,
        // which brings out the fallback.
        const styletest::CurrentModule styles(c.withStyles
                                                  ? GroupBoxStyles()
                                                  : std::vector<platform::PackResource>{styletest::StyleResource(
                                                        L"UNRELATED", styletest::Style({1, 1, 1}, Program().End()))});
        m_parent->surface = c.surface;
        m_parent->dark = c.dark;
        // With no caption the top line is unbroken, so column 100 can be probed for the frame.
        const HWND box = GroupBox(0, L"");
        const int top = FrameTop(box);
        if (c.withStyles) {
            EXPECT_EQ(Pixel(box, {100, top}), c.dark ? kDarkRing : kRing);
        } else {
            // An etched edge: the shadow line with the light line inside it.
            EXPECT_EQ(Pixel(box, {100, top}), GetSysColor(COLOR_BTNSHADOW));
            EXPECT_EQ(Pixel(box, {100, top + 1}), GetSysColor(COLOR_BTNHIGHLIGHT));
            EXPECT_EQ(Pixel(box, {0, 60}), GetSysColor(COLOR_BTNSHADOW));
            EXPECT_EQ(Pixel(box, {1, 60}), GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        DestroyWindow(box);
    }
}

TEST_F(StaticSkin, TheOwnerDrawnGroupBoxLetsTheMouseThrough)
{
    const HWND box = GroupBox(0, L"Group");
    // A native group box answers this by itself, but the window's type is now BS_OWNERDRAW, which
    // the button class treats as clickable, so the skin has to give the answer. Windows then
    // offers the mouse to the window beneath, here the parent.
    EXPECT_EQ(SendMessageW(box, WM_NCHITTEST, 0, 0), HTTRANSPARENT);
    POINT inside{100, 60};
    ClientToScreen(box, &inside);
    // Press and release are each handled before the next step, and together they must reach the
    // parent as one click.
    for (const platform::InputKind kind : {platform::InputKind::ButtonDown, platform::InputKind::ButtonUp}) {
        uitest::DeliverMouse(kind, inside);
        qvtest::DrainQueue();
    }
    EXPECT_EQ(m_parent->clicks, 1);
}

TEST_F(StaticSkin, TheLibrarysStaticCarriesTheSkinAndDrawsItsGroupBox)
{
    const styletest::CurrentModule styles(GroupBoxStyles());
    m_parent->surface = RGB(7, 8, 9);

    CStaticEx label;
    ASSERT_TRUE(label.Create(L"A&B", WS_CHILD | WS_VISIBLE | SS_LEFT, RECT{10, 10, 110, 30}, m_parent.get(), 52));
    ASSERT_NE(label.GetSubclass(), nullptr);
    EXPECT_FALSE(label.GetSubclass()->IsGroupBox());
    EXPECT_NE(label.GetStyle() & SS_NOPREFIX, 0u);

    const HWND box = Child(L"Button", WS_VISIBLE | BS_GROUPBOX, RECT{20, 40, 220, 140}, L"");
    CStaticEx group;
    // Here the library object takes over an existing window instead of creating one, and the skin
    // must be attached on this way too.
    ASSERT_TRUE(group.SubclassWindow(box));
    ASSERT_NE(group.GetSubclass(), nullptr);
    EXPECT_TRUE(group.GetSubclass()->IsGroupBox());

    // The parent reflects the owner-drawn box's record to the box's object.
    mfctest::SurfaceDC target(200, 100);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = kChildId;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = box;
    item.hDC = target.dc.GetSafeHdc();
    item.rcItem = RECT{0, 0, 200, 100};
    // The record names a DC that is not the window's, so the ring can appear on the surface only
    // if the reflected message reached the box's object and was drawn into that DC.
    SendMessageW(m_parent->GetSafeHwnd(), WM_DRAWITEM, kChildId, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(target.surface.At(0, 60), kRing);
    EXPECT_EQ(target.surface.At(100, 99), kRing);

    group.DestroyWindow();
    // The object outlives its window, so it must not keep a pointer to the skin of a window that
    // is gone.
    EXPECT_EQ(group.GetSubclass(), nullptr);
}

}
