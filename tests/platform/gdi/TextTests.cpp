/*
 * Draws and measures text through GDI calls on in-memory surfaces and judges the result from
 * pixels, returned sizes and error codes. Most tests follow one path: make a surface, select a
 * font for the scope, set colours and background mode, call a text function, then count colours or
 * find the inked box. Expected sizes mostly come from measuring with the same font, so layout is
 * checked against the measuring calls; a few are worked out by hand. The font must go out of scope
 * before the surface whose DC it is selected into, hence the order of declarations throughout. The
 * last tests cover failing calls, text turned into a region, and drawing from several threads at
 * once.
 */
#include "platform/gdi/Text.h"

#include "GdiTestSupport.h"
#include "platform/base/LastError.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/PathFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <thread>
#include <string>

// Named rather than anonymous: the test sources are compiled together in batches.
namespace texttest {

// Tests fill this by position, as in {"Arial", -12, FW_BOLD}, so the order of the members matters.
// Face and height must be given and the rest have defaults. As in LOGFONTW, a negative height asks
// for a character height and a positive one for a cell height that includes the internal leading.
struct FontSpec {
    const char* face;
    LONG height;
    LONG weight = FW_NORMAL;
    BYTE quality = DEFAULT_QUALITY;
    BYTE charSet = DEFAULT_CHARSET;
    BYTE underline = 0;
};

LOGFONTW Describe(const FontSpec& spec)
{
    // Everything the spec does not carry, such as width, escapement and italic, stays zero.
    LOGFONTW font{};
    font.lfHeight = spec.height;
    font.lfWeight = spec.weight;
    font.lfQuality = spec.quality;
    font.lfCharSet = spec.charSet;
    font.lfUnderline = spec.underline;
    platform::SetFaceName(font, spec.face);
    return font;
}

// A font selected into a DC for the scope, then put back and deleted.
class SelectedFont {
public:
    // Remembers what the DC held before, so that scopes can follow one another on one DC. The DC
    // is only borrowed and has to outlive this object.
    SelectedFont(HDC dc, const FontSpec& spec) : m_dc(dc)
    {
        const LOGFONTW description = Describe(spec);
        m_font = CreateFontIndirectW(&description);
        m_previous = SelectObject(dc, m_font);
    }
    ~SelectedFont()
    {
        // The order matters: a font that is still selected cannot be deleted, so the earlier
        // object goes back into the DC first.
        SelectObject(m_dc, m_previous);
        DeleteObject(m_font);
    }
    // A copy would restore the DC and delete the same font a second time.
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC m_dc;
    HFONT m_font = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// A surface made without a fill colour starts out in kBlank, and a DC's initial text colour is
// kInk. Tests that set no colours of their own rely on both.
constexpr COLORREF kBlank = RGB(255, 255, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

// Right and bottom are exclusive, as in all GDI rectangles: {0, 0, 160, 40} covers x from 0 to 159
// and y from 0 to 39.
std::set<COLORREF> ColoursWithin(const gditest::MemorySurface& surface, const RECT& area)
{
    std::set<COLORREF> colours;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            colours.insert(surface.At(x, y));
    return colours;
}

// Shared edges count as within, so a rectangle lies within itself.
bool Within(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The length comes from wcslen, so a text holding a zero character is measured only up to it;
// tests of such texts call GetTextExtentPoint32W with an explicit count instead.
SIZE Extent(HDC dc, const wchar_t* text)
{
    // A negative start value cannot be mistaken for a real extent if the call fails without
    // writing.
    SIZE size{-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size));
    return size;
}

TEXTMETRICW Metrics(HDC dc)
{
    TEXTMETRICW metrics{};
    // EXPECT rather than ASSERT, since the fatal assertions of GoogleTest only work in functions
    // returning void.
    EXPECT_TRUE(GetTextMetricsW(dc, &metrics));
    return metrics;
}

}

using namespace texttest;

TEST(TextQuality, NonAntialiasedTextLeavesOnlyTheTextAndBackgroundColours)
{
    // Text, background and fill all differ, so a pixel's colour tells whether it belongs to a
    // glyph, to the opaque cell or to the untouched surface.
    const COLORREF text = RGB(200, 30, 40);
    const COLORREF background = RGB(10, 120, 250);
    const COLORREF fill = RGB(250, 250, 200);
    struct Case {
        const char* face;
        int mode;
        BYTE quality;
        // False is a demand as well: the drawing must then contain at least one colour outside the
        // permitted set, which proves that smoothing took place.
        bool onlyTwoColours;
    };
    const Case cases[] = {
        {"Arial", OPAQUE, NONANTIALIASED_QUALITY, true},
        {"Segoe UI", TRANSPARENT, NONANTIALIASED_QUALITY, true},
        {"MS Shell Dlg", OPAQUE, NONANTIALIASED_QUALITY, true},
        {"Courier New", TRANSPARENT, NONANTIALIASED_QUALITY, true},
        // Other qualities smooth the edges with grey levels between the two colours.
        {"Arial", OPAQUE, ANTIALIASED_QUALITY, false},
        {"Segoe UI", TRANSPARENT, DEFAULT_QUALITY, false},
    };
    for (const Case& c : cases) {
        // to_string turns the BYTE into a number; appended directly, it would become a character.
        SCOPED_TRACE(std::string(c.face) + (c.mode == OPAQUE ? " opaque" : " transparent") + " quality " +
                     std::to_string(c.quality));
        gditest::MemorySurface surface(160, 40, fill);
        SelectedFont font(surface.Dc(), {c.face, -13, FW_NORMAL, c.quality});
        SetTextColor(surface.Dc(), text);
        SetBkColor(surface.Dc(), background);
        SetBkMode(surface.Dc(), c.mode);
        RECT rect{4, 4, 156, 36};
        EXPECT_GT(DrawTextW(surface.Dc(), L"Quality &Wg 0123 ()", -1, &rect, DT_SINGLELINE | DT_VCENTER), 0);

        const std::set<COLORREF> colours = ColoursWithin(surface, RECT{0, 0, 160, 40});
        EXPECT_TRUE(colours.count(text));
        // Checked both ways: the background colour has to appear in opaque mode and must be absent
        // in transparent mode.
        EXPECT_EQ(colours.count(background) != 0, c.mode == OPAQUE);
        // The fill is always permitted because the surface around the text keeps it. An opaque
        // case may therefore show three colours in all, a transparent one two.
        std::set<COLORREF> allowed{text, fill};
        if (c.mode == OPAQUE)
            allowed.insert(background);
        bool onlyAllowed = true;
        for (const COLORREF colour : colours)
            onlyAllowed = onlyAllowed && allowed.count(colour) != 0;
        EXPECT_EQ(onlyAllowed, c.onlyTwoColours);
    }
}

TEST(TextLayout, EllipsisShortensALineToFitItsRectangle)
{
    struct Case {
        const char* what;
        UINT format;
    };
    // The caption of a layout preview, and the same without clipping, which shows that the
    // shortened text itself fits rather than being cut by the clip.
    const Case cases[] = {
        {"end, clipped", DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER},
        {"end, not clipped", DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP},
        {"word, not clipped", DT_WORD_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP},
        {"several lines, not clipped", DT_END_ELLIPSIS | DT_NOCLIP},
    };
    const wchar_t* caption = L"Two screens side by side with a long caption\nSecond line that is long as well";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gditest::MemorySurface surface(200, 60);
        SelectedFont font(surface.Dc(), {"Arial", -12, FW_NORMAL, NONANTIALIASED_QUALITY});
        SetBkMode(surface.Dc(), TRANSPARENT);
        // 100 pixels wide and 40 high, with surface left free on all sides, so text that runs over
        // an edge leaves ink where the test can find it.
        const RECT target{20, 10, 120, 50};
        // Only the first line of the caption is measured. Being more than twice the target's
        // width, it cannot fit unshortened; without this the checks below could pass with no
        // ellipsis at all.
        ASSERT_GT(Extent(surface.Dc(), L"Two screens side by side with a long caption").cx, 2 * 100)
            << "the text must need shortening";

        // DT_CALCRECT rewrites the rectangle it is given, so measuring works on a copy and the
        // drawing below starts again from the full target.
        RECT measured = target;
        DrawTextW(surface.Dc(), caption, -1, &measured, c.format | DT_CALCRECT);
        // The bounds work as a pair: at most 100 shows that the text fits, more than 80 that it
        // was not cut back much further than necessary.
        EXPECT_LE(measured.right - measured.left, 100);
        EXPECT_GT(measured.right - measured.left, 80) << "as much of the text as fits";

        RECT rect = target;
        EXPECT_GT(DrawTextW(surface.Dc(), caption, -1, &rect, c.format), 0);
        const RECT ink = surface.InkedBox(kBlank);
        EXPECT_TRUE(Within(ink, target)) << ink.left << "," << ink.top << " - " << ink.right << "," << ink.bottom;
        EXPECT_GT(ink.right - ink.left, 80);
        // The last inked columns are the ellipsis' dots, which sit on the baseline.
        const TEXTMETRICW metrics = Metrics(surface.Dc());
        const RECT lastColumns{ink.right - 2, 0, ink.right, 60};
        // The band starts at the first inked row and stops three rows short of a full ascent: with
        // an ascent of 11 it is 8 rows high. A letter in the last two inked columns would put ink
        // into it, while a dot stays underneath.
        const RECT dots = RECT{lastColumns.left, ink.top, lastColumns.right, ink.top + metrics.tmAscent - 3};
        // Count gives the pixels that have the colour, so equality with the band's area means that
        // every pixel in it is blank.
        EXPECT_EQ(surface.Count(kBlank, dots), (dots.right - dots.left) * (dots.bottom - dots.top))
            << "nothing but a dot at the end of the line";
    }
}

TEST(TextLayout, CentredSingleLinesCentreTheirInkWithinAPixel)
{
    struct Case {
        const char* face;
        LONG height;
        const wchar_t* text;
        RECT rect;
    };
    const Case cases[] = {
        {"Arial", -11, L"HHHH", {0, 0, 100, 30}},
        {"Arial", -11, L"HHHH", {13, 7, 88, 40}},
        {"Segoe UI", -12, L"NOMINAL", {5, 3, 150, 26}},
        {"Arial", 24, L"HIM", {10, 10, 131, 71}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.height));
        gditest::MemorySurface surface(160, 80);
        SelectedFont font(surface.Dc(), {c.face, c.height, FW_NORMAL, ANTIALIASED_QUALITY});
        // DrawTextW takes a pointer it may write through, so it gets a copy and c.rect stays
        // intact for the comparison.
        RECT rect = c.rect;
        EXPECT_GT(DrawTextW(surface.Dc(), c.text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE), 0);
        const RECT ink = surface.InkedBox(kBlank);
        // Without ink the sums below would say nothing about centring, so the test stops here.
        ASSERT_GT(ink.right, ink.left);
        // Centres compared at twice the scale, so that half pixels stay whole.
        EXPECT_LE(std::abs((ink.left + ink.right) - (c.rect.left + c.rect.right)), 2) << ink.left << " " << ink.right << " " << Extent(surface.Dc(), c.text).cx;
        EXPECT_LE(std::abs((ink.top + ink.bottom) - (c.rect.top + c.rect.bottom)), 2);
    }
}

TEST(TextLayout, AlignmentPlacesTheTextCellsInTheRectangle)
{
    // An opaque background fills exactly the text's cell, which shows where the line went.
    const COLORREF background = RGB(0, 200, 0);
    gditest::MemorySurface surface(120, 60);
    SelectedFont font(surface.Dc(), {"Arial", -12, FW_NORMAL, NONANTIALIASED_QUALITY});
    SetBkColor(surface.Dc(), background);
    SetBkMode(surface.Dc(), OPAQUE);
    // Liberation Sans at 12 pixels: ascent 1854 / 2048 x 12 and descent 434 / 2048 x 12, each
    // rounded up, give 11 + 3; the advances of A, l, i, g, n round to 8 + 3 + 3 + 7 + 7.
    const SIZE cell = Extent(surface.Dc(), L"Align");
    // All the expected rectangles below are worked out from a 28 x 14 cell. With any other size
    // they would be meaningless, hence ASSERT.
    ASSERT_EQ(cell.cy, 14);
    ASSERT_EQ(cell.cx, 28);
    struct Case {
        const char* what;
        UINT format;
        RECT rect;
        RECT expected;    // the cell worked by hand, or what is left of it within the rectangle
        // What DrawTextW returns: the distance from the rectangle's top to the bottom of the text.
        // Centred in 40 rows, the cell starts at 13 and ends at 27; at the bottom it ends at 40.
        int answer;
    };
    const RECT wide{10, 5, 110, 45};
    const RECT narrow{50, 20, 60, 25};
    // Integer division truncates towards zero, so (5 - 14) / 2 is -4 and the cell in the narrow
    // rectangle starts at row 16. It ends at row 30, which is 10 below the rectangle's top.
    // Clipping removes pixels but leaves that answer at 10.
    const Case cases[] = {
        {"top left", DT_SINGLELINE, wide, {10, 5, 38, 19}, 14},
        {"centred", DT_SINGLELINE | DT_CENTER | DT_VCENTER, wide, {46, 18, 74, 32}, 27},   // (100 - 28) / 2, (40 - 14) / 2
        {"bottom right", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, wide, {82, 31, 110, 45}, 40},
        {"vertical centring needs a single line", DT_CENTER | DT_VCENTER, wide, {46, 5, 74, 19}, 14},
        // Centred in a rectangle smaller than the text: 50 + (10 - 28) / 2 and 20 + (5 - 14) / 2.
        {"unclipped, larger than the rectangle", DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP, narrow,
         {41, 16, 69, 30}, 10},
        {"clipped to the rectangle", DT_SINGLELINE | DT_CENTER | DT_VCENTER, narrow, narrow, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one surface, so each has to start blank or it would count the pixels of
        // the one before.
        surface.Fill(kBlank);
        RECT rect = c.rect;
        EXPECT_EQ(DrawTextW(surface.Dc(), L"Align", 5, &rect, c.format), c.answer);
        const RECT& e = c.expected;
        const int area = (e.right - e.left) * (e.bottom - e.top);
        // The two counts belong together. The first finds as many painted pixels on the whole
        // surface as the expected rectangle holds, the second finds them all inside it. So the
        // rectangle is completely filled and nothing lies outside. This needs a font without
        // smoothing, which adds no further colours.
        EXPECT_EQ(surface.Count(background) + surface.Count(kInk), area);
        EXPECT_EQ(surface.Count(background, e) + surface.Count(kInk, e), area);
    }
}

TEST(TextLayout, LinesBreakAtLineEndsAndStackByTheCellHeight)
{
    gditest::MemorySurface surface(200, 100);
    SelectedFont font(surface.Dc(), {"Arial", -12});
    const TEXTMETRICW metrics = Metrics(surface.Dc());
    const LONG one = Extent(surface.Dc(), L"one").cx;
    const LONG three = Extent(surface.Dc(), L"three").cx;
    // The width expected when a line end or a zero character takes no room: "one\ntwo" on a single
    // line is as wide as "onetwo".
    const LONG joined = Extent(surface.Dc(), L"onetwo").cx;
    struct Case {
        const wchar_t* text;
        UINT format;
        int lines;
        LONG width;
    };
    // A carriage return with a line feed is one break, and either alone is a break too. A break at
    // the very end opens another, empty line, so "one\n" counts two. An empty text still has the
    // height of one line.
    const Case cases[] = {
        {L"one", 0, 1, one},
        {L"one\ntwo\rthree", 0, 3, three},
        {L"three\r\none", 0, 2, three},
        {L"one\n", 0, 2, one},
        {L"", 0, 1, 0},
        {L"one\ntwo", DT_SINGLELINE, 1, joined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        // Starts away from the origin and only 5 x 5 in size. Measuring must keep left and top and
        // derive right and bottom from the text, not from the old values.
        RECT rect{10, 20, 15, 25};
        const int height = DrawTextW(surface.Dc(), c.text, -1, &rect, c.format | DT_CALCRECT);
        // Lines follow each other at exactly tmHeight, with no external leading between them.
        EXPECT_EQ(height, c.lines * metrics.tmHeight);
        EXPECT_EQ(rect.left, 10);
        EXPECT_EQ(rect.top, 20);
        EXPECT_EQ(rect.right, 10 + c.width);
        EXPECT_EQ(rect.bottom, 20 + height);
    }
    EXPECT_EQ(surface.Count(kBlank), 200 * 100) << "measuring draws nothing";
    // A counted text may hold zero characters, which take no room.
    RECT counted{0, 0, 0, 0};
    // The count of 7 is three letters, the zero character and three more letters. With -1 the text
    // would end at the zero.
    EXPECT_EQ(DrawTextW(surface.Dc(), L"one\0two", 7, &counted, DT_CALCRECT), metrics.tmHeight);
    EXPECT_EQ(counted.right, joined);
    EXPECT_EQ(Extent(surface.Dc(), L"one").cx, one);
    SIZE withZero{};
    // Called directly because Extent would stop at the zero character.
    EXPECT_TRUE(GetTextExtentPoint32W(surface.Dc(), L"one\0two", 7, &withZero));
    EXPECT_EQ(withZero.cx, joined);

    // Drawn, each line starts one cell height below the previous one.
    SetBkMode(surface.Dc(), TRANSPARENT);
    RECT rect{0, 0, 200, 100};
    EXPECT_EQ(DrawTextW(surface.Dc(), L"H\nH\nH", -1, &rect, 0), 3 * metrics.tmHeight);
    // A row holds ink when fewer than its 200 pixels are blank. The loop ends at the first such
    // row, and -1 means that none was found.
    int firstInkedRow = -1;
    for (int y = 0; y < 100 && firstInkedRow < 0; ++y)
        firstInkedRow = surface.Count(kBlank, RECT{0, y, 200, y + 1}) < 200 ? y : -1;
    ASSERT_GE(firstInkedRow, 0);
    for (int line = 0; line < 3; ++line) {
        // All three lines hold the same letter, so their topmost ink is exactly one cell height
        // apart. The row has to be inked and the one above it blank, which pins each line to the
        // pixel.
        const int row = firstInkedRow + line * metrics.tmHeight;
        EXPECT_LT(surface.Count(kBlank, RECT{0, row, 200, row + 1}), 200) << "line " << line;
        EXPECT_EQ(surface.Count(kBlank, RECT{0, row - 1, 200, row}), 200) << "line " << line;
    }
}

TEST(TextLayout, AmpersandsMarkTheNextCharacterUnlessPrefixesAreOff)
{
    gditest::MemorySurface surface(200, 40);
    SelectedFont font(surface.Dc(), {"Arial", -14, FW_NORMAL, NONANTIALIASED_QUALITY});
    SetBkMode(surface.Dc(), TRANSPARENT);
    struct Case {
        const wchar_t* text;
        UINT format;
        // The text as it should appear. GetTextExtentPoint32W gives an ampersand no special
        // meaning, so the width of this string is the width that DrawTextW must arrive at.
        const wchar_t* shown;
    };
    // Marks are read from left to right. In "A&&&" the first two make one visible ampersand and
    // the third, with nothing after it, shows as itself, which gives "A&&".
    const Case cases[] = {
        {L"&File", 0, L"File"},
        {L"&File", DT_NOPREFIX, L"&File"},
        {L"Save && exit", 0, L"Save & exit"},
        {L"Trailing&", 0, L"Trailing&"},   // a lone mark at the end marks nothing and shows
        {L"A&&&", 0, L"A&&"},
        {L"&File", DT_HIDEPREFIX, L"File"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        // With the left edge at 0, the right edge is the measured width.
        RECT rect{0, 0, 0, 0};
        DrawTextW(surface.Dc(), c.text, -1, &rect, DT_CALCRECT | c.format);
        EXPECT_EQ(rect.right, Extent(surface.Dc(), c.shown).cx);
    }

    // The marked character is underlined: its extra ink lies below the baseline, under it.
    const TEXTMETRICW metrics = Metrics(surface.Dc());
    // Clears the surface, draws, and returns the number of pixels that are no longer blank. The
    // drawing stays on the surface for later checks.
    const auto inkOf = [&](const wchar_t* text, UINT format) {
        surface.Fill(kBlank);
        RECT rect{0, 0, 200, 40};
        DrawTextW(surface.Dc(), text, -1, &rect, DT_SINGLELINE | format);
        return 200 * 40 - surface.Count(kBlank);
    };
    const int plain = inkOf(L"Fx", DT_NOPREFIX);
    // With the prefix hidden the mark goes and no underline comes, so the ink equals that of the
    // plain text.
    EXPECT_EQ(inkOf(L"&Fx", DT_HIDEPREFIX), plain);
    // This has to stay the last call of inkOf, because the checks below read the underlined
    // drawing it leaves behind.
    const int marked = inkOf(L"&Fx", 0);
    EXPECT_GT(marked, plain);
    const LONG fWidth = Extent(surface.Dc(), L"F").cx;
    // Neither "F" nor "x" reaches below the baseline, so any ink from row tmAscent downwards is
    // the underline.
    EXPECT_LT(surface.Count(kBlank, RECT{0, metrics.tmAscent, fWidth, 40}), fWidth * (40 - metrics.tmAscent));
    // Starts one column past the width of "F", which tolerates an underline that is a pixel longer
    // than its letter.
    EXPECT_EQ(surface.Count(kBlank, RECT{fWidth + 1, metrics.tmAscent, 200, 40}), (200 - fWidth - 1) * (40 - metrics.tmAscent))
        << "nothing under the unmarked character";
}

TEST(TextLayout, WordBreakFillsLinesWithWholeWords)
{
    gditest::MemorySurface surface(200, 100);
    SelectedFont font(surface.Dc(), {"Arial", -12});
    const LONG lineHeight = Metrics(surface.Dc()).tmHeight;
    // Line widths are taken from measured words, so a case can ask for a line that fits to the
    // pixel, whatever the font's advances are.
    const LONG oneTwo = Extent(surface.Dc(), L"one two").cx;
    const LONG three = Extent(surface.Dc(), L"three").cx;
    const LONG th = Extent(surface.Dc(), L"th").cx;
    const LONG zeros = Extent(surface.Dc(), L"00").cx;
    struct Case {
        const char* what;
        const wchar_t* text;
        UINT format;
        LONG width;
        int lines;
        // The width DT_CALCRECT should report, that of the widest line. It can exceed the given
        // width, because a word that cannot be broken sticks out: a line as wide as "th" still
        // reports the width of "three".
        LONG widest;
    };
    // A line break within a word needs DT_EDITCONTROL: six zeros in a line two zeros wide give 6 /
    // 2 = 3 lines. Without that flag a word is kept whole, and DT_SINGLELINE overrides
    // DT_WORDBREAK altogether.
    const Case cases[] = {
        {"two words fit exactly, the third wraps", L"one two three", DT_WORDBREAK, oneTwo, 2, oneTwo},
        {"blanks at the break take no room", L"one two     three", DT_WORDBREAK, oneTwo, 2, oneTwo},
        {"a word wider than the line overhangs", L"one two three", DT_WORDBREAK, th, 3, three},
        // Digits are equally wide.
        {"an edit control breaks the word", L"000000", DT_WORDBREAK | DT_EDITCONTROL, zeros, 3, zeros},
        {"hard breaks still break", L"one\ntwo three", DT_WORDBREAK, 200, 2, Extent(surface.Dc(), L"two three").cx},
        {"without the flag nothing wraps", L"one two three", 0, th, 1, Extent(surface.Dc(), L"one two three").cx},
        {"a single line never wraps", L"one two", DT_WORDBREAK | DT_SINGLELINE, th, 1, oneTwo},
        {"an empty text is one empty line", L"", DT_WORDBREAK, th, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT rect{10, 20, 10 + c.width, 25};
        const int height = DrawTextW(surface.Dc(), c.text, -1, &rect, c.format | DT_CALCRECT);
        EXPECT_EQ(height, c.lines * lineHeight);
        EXPECT_EQ(rect.right, 10 + c.widest);
    }

    // Drawn right-aligned, each wrapped line ends at the rectangle's right edge: the first line's
    // ink reaches closer to it than the width of its last letter, and so does the second's.
    SetBkMode(surface.Dc(), TRANSPARENT);
    // Wide enough for "one two" with 20 pixels to spare; the loop below counts on "three" going to
    // a second line.
    RECT rect{0, 0, oneTwo + 20, 100};
    DrawTextW(surface.Dc(), L"one two three", -1, &rect, DT_WORDBREAK | DT_RIGHT);
    const LONG letter = Extent(surface.Dc(), L"o").cx;
    for (int line = 0; line < 2; ++line) {
        // The band runs across all 200 columns of the surface, beyond the rectangle, so ink past
        // the right edge would be found too.
        const RECT band{0, line * lineHeight, 200, (line + 1) * lineHeight};
        int rightmost = -1;
        for (int x = 0; x < 200; ++x)
            if (surface.Count(kBlank, RECT{x, band.top, x + 1, band.bottom}) < band.bottom - band.top)
                rightmost = x;
        // The right edge is exclusive, so its last column is rect.right - 1. The side bearing of
        // the last letter may keep ink away from it, which is why up to one letter's width is
        // allowed.
        EXPECT_GT(rightmost, rect.right - 1 - letter) << "line " << line;
        EXPECT_LT(rightmost, rect.right) << "line " << line;
    }
}

TEST(TextLayout, ExpandedTabsStopEveryEightAverageCharacters)
{
    gditest::MemorySurface surface(300, 40);
    SelectedFont font(surface.Dc(), {"Arial", -12});
    // A tab moves to the next multiple of this distance rather than adding a fixed width. If the
    // average width were 6, the stops would lie at 48 and 96. A short "a" before the tab therefore
    // changes nothing, and a second tab leads to the second stop.
    const LONG stop = 8 * Metrics(surface.Dc()).tmAveCharWidth;
    const LONG b = Extent(surface.Dc(), L"b").cx;
    const struct {
        const wchar_t* text;
        LONG width;
    } cases[] = {{L"a\tb", stop + b}, {L"\tb", stop + b}, {L"a\t\tb", 2 * stop + b}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        // Tab stops count from the rectangle's left edge, not from the surface's, so starting at 5
        // must not change the widths.
        RECT rect{5, 0, 5, 0};
        DrawTextW(surface.Dc(), c.text, -1, &rect, DT_EXPANDTABS | DT_SINGLELINE | DT_CALCRECT);
        EXPECT_EQ(rect.right - rect.left, c.width);
    }
}

TEST(TextLayout, ModifyStringWritesTheShortenedTextBack)
{
    gditest::MemorySurface surface(200, 40);
    SelectedFont font(surface.Dc(), {"Arial", -12});
    // Exactly the width of the expected result: one more letter before the dots would not fit, and
    // one fewer would waste room.
    const LONG room = Extent(surface.Dc(), L"Hello w...").cx;
    struct Case {
        const char* what;
        const wchar_t* text;
        UINT format;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"shortened", L"Hello world", DT_END_ELLIPSIS | DT_MODIFYSTRING, L"Hello w..."},
        {"the prefix kept", L"&Hello world", DT_END_ELLIPSIS | DT_MODIFYSTRING, L"&Hello w..."},
        {"not shortened: untouched", L"Hello", DT_END_ELLIPSIS | DT_MODIFYSTRING, L"Hello"},
        {"without the flag: untouched", L"Hello world", DT_END_ELLIPSIS, L"Hello world"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring buffer(c.text);
        buffer.push_back(L'\0');
        // The padding behind the terminator leaves room for a function that writes past the
        // original length, and keeps such writes inside the buffer.
        buffer.resize(buffer.size() + 4, L'#');
        RECT rect{0, 0, room, 20};
        EXPECT_GT(DrawTextW(surface.Dc(), buffer.data(), -1, &rect, c.format | DT_SINGLELINE), 0);
        // Going through c_str() cuts the string at its first zero; buffer itself also holds the
        // padding. It checks the new terminator as well: "Hello w..." is one character shorter
        // than "Hello world", so without it the old "d" would follow the dots.
        EXPECT_EQ(std::wstring(buffer.c_str()), c.expected);
    }
}

TEST(TextLayout, AnEditControlDrawsNoLineItsRectangleCuts)
{
    gditest::MemorySurface surface(100, 40);
    SelectedFont font(surface.Dc(), {"Arial", -12});
    SetBkMode(surface.Dc(), TRANSPARENT);
    const LONG lineHeight = Metrics(surface.Dc()).tmHeight;
    // Everything below the first line down to the end of the surface, so the second line is
    // noticed however much of it is drawn.
    const RECT second{0, lineHeight, 100, 40};
    for (const UINT format : {0u, DT_EDITCONTROL}) {
        SCOPED_TRACE(format);
        surface.Fill(kBlank);
        // One and a half lines high, so the second line is cut through the middle.
        RECT rect{0, 0, 100, lineHeight + lineHeight / 2};
        DrawTextW(surface.Dc(), L"HHH\nHHH", -1, &rect, format);
        EXPECT_LT(surface.Count(kBlank, RECT{0, 0, 100, lineHeight}), 100 * lineHeight);
        // By default the cut line is drawn and clipped, leaving its upper part visible.
        // DT_EDITCONTROL drops it entirely.
        const bool drawsCutLine = format == 0;
        EXPECT_EQ(surface.Count(kBlank, second) < 100 * (40 - lineHeight), drawsCutLine);
    }
}

TEST(TextOut, DrawsTheLineFromItsCellsTopLeftCorner)
{
    const COLORREF text = RGB(0, 0, 255);
    const COLORREF background = RGB(255, 255, 0);
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        SCOPED_TRACE(mode == OPAQUE ? "opaque" : "transparent");
        gditest::MemorySurface surface(120, 40);
        SelectedFont font(surface.Dc(), {"Arial", -12, FW_NORMAL, NONANTIALIASED_QUALITY});
        SetTextColor(surface.Dc(), text);
        SetBkColor(surface.Dc(), background);
        SetBkMode(surface.Dc(), mode);
        const SIZE size = Extent(surface.Dc(), L"Hello");
        EXPECT_TRUE(TextOutW(surface.Dc(), 7, 5, L"Hello", 5));
        // The cell is the measured extent placed at the starting point, so drawing and measuring
        // are checked against each other.
        const RECT cell{7, 5, 7 + size.cx, 5 + size.cy};
        const int area = size.cx * size.cy;
        if (mode == OPAQUE) {
            EXPECT_EQ(surface.Count(text, cell) + surface.Count(background, cell), area) << "the cell is filled";
            EXPECT_EQ(surface.InkedBox(kBlank).left, cell.left);
            EXPECT_EQ(surface.InkedBox(kBlank).top, cell.top);
        } else {
            // In transparent mode the background colour is set but must not reach a single pixel.
            EXPECT_EQ(surface.Count(background), 0);
        }
        EXPECT_GT(surface.Count(text, cell), 0);
        EXPECT_TRUE(Within(surface.InkedBox(kBlank), cell));
        // The glyphs stand on the baseline, the ascent below the cell's top; none of them
        // reaches below it.
        const TEXTMETRICW metrics = Metrics(surface.Dc());
        const int baseline = cell.top + metrics.tmAscent;
        // The row just above the baseline must hold text, and from the baseline down there must be
        // none, so the glyphs can be neither higher nor lower than the ascent says.
        EXPECT_GT(surface.Count(text, RECT{cell.left, baseline - 1, cell.right, baseline}), 0);
        EXPECT_EQ(surface.Count(text, RECT{0, baseline, 120, 40}), 0);
    }
}

TEST(TextMetrics, FollowTheSelectedFontsHeightAndWeight)
{
    gditest::MemorySurface surface(8, 8);
    // With no font selected a DC measures with the interface font of height -11.
    const TEXTMETRICW initial = Metrics(surface.Dc());
    // The character height is the cell height less the internal leading, which is what a negative
    // lfHeight specifies.
    EXPECT_EQ(initial.tmHeight - initial.tmInternalLeading, 11);
    EXPECT_EQ(initial.tmAscent + initial.tmDescent, initial.tmHeight);
    {
        SelectedFont font(surface.Dc(), {"MS Shell Dlg", -11});
        const TEXTMETRICW same = Metrics(surface.Dc());
        // The whole record is compared, so every metric has to agree and not just the height.
        EXPECT_EQ(std::memcmp(&same, &initial, sizeof same), 0);
    }

    struct Case {
        FontSpec font;
        // Used for negative heights and cellHeight for positive ones. Each case sets one of the
        // two and leaves the other 0, which skips that check.
        LONG characterHeight;   // 0: not fixed by the description
        LONG cellHeight;        // 0: not fixed
    };
    const Case cases[] = {
        {{"Arial", -11}, 11, 0},
        {{"Arial", -12, FW_BOLD}, 12, 0},
        {{"Segoe UI", -12}, 12, 0},
        {{"Arial", 16}, 0, 16},
        {{"Segoe UI", 20}, 0, 20},
        {{"Arial", -1280, FW_BOLD}, 1280, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font.face) + " " + std::to_string(c.font.height));
        SelectedFont font(surface.Dc(), c.font);
        const TEXTMETRICW metrics = Metrics(surface.Dc());
        EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, metrics.tmHeight);
        if (c.characterHeight != 0) {
            EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, c.characterHeight);
        }
        if (c.cellHeight != 0) {
            // One pixel of tolerance, since a font scaled to a cell height need not reach it
            // exactly once ascent and descent are whole pixels.
            EXPECT_NEAR(metrics.tmHeight, c.cellHeight, 1);
        }
        EXPECT_GT(metrics.tmInternalLeading, 0);
        EXPECT_EQ(metrics.tmWeight, c.font.weight);
        EXPECT_GT(metrics.tmAveCharWidth, 0);
        EXPECT_GE(metrics.tmMaxCharWidth, metrics.tmAveCharWidth);

        const SIZE x = Extent(surface.Dc(), L"x");
        EXPECT_EQ(x.cy, metrics.tmHeight);
        // Fractions of a pixel must not add up along a line: five letters take exactly five times
        // the width of one.
        EXPECT_EQ(Extent(surface.Dc(), L"xxxxx").cx, 5 * x.cx) << "advances are whole pixels";
        EXPECT_EQ(Extent(surface.Dc(), L"").cx, 0);
    }

    // Bold is wider than regular in the same face and size.
    LONG regular = 0;
    {
        SelectedFont font(surface.Dc(), {"Arial", -12});
        regular = Extent(surface.Dc(), L"Bold or not").cx;
    }
    SelectedFont bold(surface.Dc(), {"Arial", -12, FW_BOLD});
    EXPECT_GT(Extent(surface.Dc(), L"Bold or not").cx, regular);
}

TEST(TextFaces, AliasesDrawWithTheFamiliesThatStandInForThem)
{
    // The same text in the alias and in its stand-in gives the same pixels; in another family
    // it does not.
    struct Case {
        const char* alias;
        const char* standIn;
        // A family that must look different. Without it the test would also pass if every face
        // were drawn in the same font.
        const char* other;
    };
    const Case cases[] = {
        {"Segoe UI", "Liberation Sans", "DejaVu Sans"},
        {"MS Shell Dlg", "Liberation Sans", "Liberation Serif"},
        {"Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"},
        {"Tahoma", "Liberation Sans", "DejaVu Sans"},
        {"Arial", "Liberation Sans", "DejaVu Sans"},
        {"arial", "Liberation Sans", "DejaVu Sans"},
        {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"},
        {"Times New Roman", "Liberation Serif", "Liberation Sans"},
        {"Courier New", "Liberation Mono", "Liberation Sans"},
        {"Courier", "Liberation Mono", "Liberation Sans"},
        {"Consolas", "DejaVu Sans Mono", "Liberation Mono"},
        {"Arial Unicode MS", "DejaVu Sans", "Liberation Sans"},
    };
    const auto draw = [](const char* face) {
        // The surface lives on the heap, so its DC is still valid when the font is taken out of it
        // on return, after the pointer has already moved to the caller.
        auto surface = std::make_unique<gditest::MemorySurface>(160, 30);
        SelectedFont font(surface->Dc(), {face, -13});
        TextOutW(surface->Dc(), 2, 2, L"Aliased faces 123", 17);
        return surface;
    };
    const auto same = [](const gditest::MemorySurface& a, const gditest::MemorySurface& b) {
        // Compares whole surfaces at four bytes a pixel. The 160 x 30 must stay the size that draw
        // uses.
        return std::memcmp(a.Bits(), b.Bits(), 160 * 30 * 4) == 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias);
        const auto alias = draw(c.alias);
        // Two blank surfaces would compare equal, so there has to be some ink first.
        EXPECT_LT(alias->Count(kBlank), 160 * 30);
        EXPECT_TRUE(same(*alias, *draw(c.standIn)));
        EXPECT_FALSE(same(*alias, *draw(c.other)));
    }
}

TEST(TextFaces, SymbolFaceDrawsTheTrianglesOfTheGroupButton)
{
    gditest::MemorySurface surface(40, 40);
    SelectedFont font(surface.Dc(), {"Marlett", -24, FW_NORMAL, NONANTIALIASED_QUALITY, SYMBOL_CHARSET});
    SetBkMode(surface.Dc(), TRANSPARENT);
    // Returns the inked pixels of the first and last row of the box, or of its first and last
    // column when rows is false. Each is the length of that edge less its blank pixels.
    const auto inkedRows = [&](const RECT& box, bool rows) {
        // Ink in the first and the last row (or column) of the inked box.
        if (rows)
            return std::pair{box.right - box.left - surface.Count(kBlank, RECT{box.left, box.top, box.right, box.top + 1}),
                             box.right - box.left -
                                 surface.Count(kBlank, RECT{box.left, box.bottom - 1, box.right, box.bottom})};
        return std::pair{box.bottom - box.top - surface.Count(kBlank, RECT{box.left, box.top, box.left + 1, box.bottom}),
                         box.bottom - box.top -
                             surface.Count(kBlank, RECT{box.right - 1, box.top, box.right, box.bottom})};
    };

    // "6": pointing down, so wide at the top and narrow at the bottom.
    EXPECT_TRUE(TextOutW(surface.Dc(), 4, 4, L"6", 1));
    RECT box = surface.InkedBox(kBlank);
    // In a box only a few rows high the first and last row would be nearly the same and could not
    // show a direction.
    ASSERT_GT(box.bottom - box.top, 4);
    auto [top, bottom] = inkedRows(box, true);
    EXPECT_GT(top, bottom);
    // The wide edge needs more than three times the ink of the tip, which rules out a square or a
    // slightly slanted shape.
    EXPECT_GT(top, 3 * bottom);

    // "4": pointing right, so tall on the left and narrow on the right.
    surface.Fill(kBlank);
    EXPECT_TRUE(TextOutW(surface.Dc(), 4, 4, L"4", 1));
    box = surface.InkedBox(kBlank);
    ASSERT_GT(box.right - box.left, 4);
    auto [left, right] = inkedRows(box, false);
    EXPECT_GT(left, 3 * right);
}

TEST(TextBadInput, FailsWithItsErrorAndDrawsNothing)
{
    gditest::MemorySurface surface(20, 20);
    // A handle that was valid once and no longer is, as opposed to notADc, which is a live object
    // of the wrong kind. Both must give ERROR_INVALID_HANDLE.
    const HDC deleted = CreateCompatibleDC(nullptr);
    DeleteDC(deleted);
    const HDC notADc = reinterpret_cast<HDC>(GetStockObject(WHITE_BRUSH));
    RECT rect{0, 0, 20, 20};
    SIZE size{};
    TEXTMETRICW metrics{};
    struct Case {
        const char* what;
        // The functions report failure differently, DrawTextW with a height of 0 and the others
        // with FALSE; each lambda turns that into true. They capture by reference, so the
        // variables above have to outlive the table.
        std::function<bool()> call;   // true when the call answered failure
        DWORD error;
    };
    const Case cases[] = {
        {"DrawTextW, deleted DC", [&] { return DrawTextW(deleted, L"x", 1, &rect, 0) == 0; }, ERROR_INVALID_HANDLE},
        {"DrawTextW, a brush", [&] { return DrawTextW(notADc, L"x", 1, &rect, 0) == 0; }, ERROR_INVALID_HANDLE},
        {"DrawTextW, no rectangle", [&] { return DrawTextW(surface.Dc(), L"x", 1, nullptr, 0) == 0; },
         ERROR_INVALID_PARAMETER},
        {"DrawTextW, null text", [&] { return DrawTextW(surface.Dc(), nullptr, 3, &rect, 0) == 0; },
         ERROR_INVALID_PARAMETER},
        {"DrawTextW, count -2", [&] { return DrawTextW(surface.Dc(), L"x", -2, &rect, 0) == 0; },
         ERROR_INVALID_PARAMETER},
        {"TextOutW, deleted DC", [&] { return !TextOutW(deleted, 0, 0, L"x", 1); }, ERROR_INVALID_HANDLE},
        {"TextOutW, negative count", [&] { return !TextOutW(surface.Dc(), 0, 0, L"x", -1); }, ERROR_INVALID_PARAMETER},
        {"GetTextExtentPoint32W, deleted DC", [&] { return !GetTextExtentPoint32W(deleted, L"x", 1, &size); },
         ERROR_INVALID_HANDLE},
        {"GetTextExtentPoint32W, no size", [&] { return !GetTextExtentPoint32W(surface.Dc(), L"x", 1, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"GetTextMetricsW, a brush", [&] { return !GetTextMetricsW(notADc, &metrics); }, ERROR_INVALID_HANDLE},
        {"GetTextMetricsW, no record", [&] { return !GetTextMetricsW(surface.Dc(), nullptr); }, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each call, so that an error left by an earlier case cannot pass for this
        // one's.
        SetLastError(0);
        EXPECT_TRUE(c.call());
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(surface.Count(kBlank), 20 * 20);
    }
    EXPECT_EQ(rect.right, 20) << "the rectangle is left alone";

    // A DC whose font was deleted behind its back cannot happen: the selected font survives.
    const LOGFONTW description = Describe({"Arial", -12});
    const HFONT font = CreateFontIndirectW(&description);
    const HGDIOBJ previous = SelectObject(surface.Dc(), font);
    // Refused while the font is selected, and the metrics can still be read afterwards. Once the
    // previous font is back in the DC, the same call succeeds.
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_TRUE(GetTextMetricsW(surface.Dc(), &metrics));
    SelectObject(surface.Dc(), previous);
    EXPECT_TRUE(DeleteObject(font));
}

TEST(TextPaths, ANumeralDrawnIntoAPathBecomesAFramedRegion)
{
    // The identification numeral of a monitor: bold "Arial" drawn at (0, 0) inside a path, the
    // region moved to the origin, filled white and framed black 2 x 2.
    gditest::MemorySurface work(200, 200);
    SetBkMode(work.Dc(), TRANSPARENT);
    // 80 points at 96 pixels an inch: 80 x 96 / 72 is 106.67, truncated to 106. It is negative
    // because it is a character height.
    const LONG height = -(80 * 96 / 72);
    SelectedFont font(work.Dc(), {"Arial", height, FW_BOLD});
    const SIZE extent = Extent(work.Dc(), L"3");

    // The sequence is fixed: the path records what is drawn between BeginPath and EndPath, and
    // only a finished path can be made into a region.
    ASSERT_TRUE(BeginPath(work.Dc()));
    EXPECT_TRUE(TextOutW(work.Dc(), 0, 0, L"3", 1));
    ASSERT_TRUE(EndPath(work.Dc()));
    EXPECT_EQ(work.Count(kBlank), 200 * 200) << "text inside a path draws nothing";
    // The region belongs to the test from here on and is deleted at the end with the brushes.
    const HRGN region = PathToRegion(work.Dc());
    ASSERT_NE(region, nullptr);

    RECT box{};
    // COMPLEXREGION means more than one rectangle, so a bare box in place of the glyph's outline
    // would fail.
    EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
    EXPECT_TRUE(Within(box, RECT{0, 0, extent.cx, extent.cy}));
    EXPECT_GT(box.bottom - box.top, -height / 2) << "a glyph, not a speck";
    // Moves the box's corner to (0, 0), so surfaces sized from the moved box hold the whole
    // region. Its kind must not change.
    EXPECT_EQ(OffsetRgn(region, -box.left, -box.top), COMPLEXREGION);
    RECT moved{};
    GetRgnBox(region, &moved);
    EXPECT_EQ(moved.left, 0);
    EXPECT_EQ(moved.top, 0);
    EXPECT_EQ(moved.right, box.right - box.left);
    EXPECT_EQ(moved.bottom, box.bottom - box.top);

    // The region is the glyph's shape: as many pixels as the glyph drawn aliased, within a few
    // per cent (the outline is not hinted).
    const COLORREF grey = RGB(128, 128, 128);
    // The extra four columns and rows on the right and bottom leave grey surface there, where a
    // frame drawn outside the region would show.
    const int width = moved.right + 4;
    const int tall = moved.bottom + 4;
    gditest::MemorySurface mask(width, tall, grey);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    EXPECT_TRUE(FillRgn(mask.Dc(), region, red));
    // The red mask has two uses: its pixel count gives the region's area, and further down it
    // tells for each pixel whether it is inside.
    const int inside = mask.Count(RGB(255, 0, 0));
    {
        gditest::MemorySurface drawn(200, 200);
        SelectedFont aliased(drawn.Dc(), {"Arial", height, FW_BOLD, NONANTIALIASED_QUALITY});
        SetBkMode(drawn.Dc(), TRANSPARENT);
        TextOutW(drawn.Dc(), 0, 0, L"3", 1);
        const int ink = drawn.Count(kInk);
        // One twentieth of the ink is five per cent: for 2000 inked pixels the region may differ
        // by 100.
        EXPECT_NEAR(inside, ink, ink / 20);
    }

    gditest::MemorySurface framed(width, tall, grey);
    const HBRUSH white = CreateSolidBrush(kBlank);
    const HBRUSH black = CreateSolidBrush(kInk);
    EXPECT_TRUE(FillRgn(framed.Dc(), region, white));
    EXPECT_TRUE(FrameRgn(framed.Dc(), region, black, 2, 2));
    // The bounds are tested before the mask is read. The region touches x = 0 and y = 0, so
    // neighbours at -1 and -2 are asked for and have to count as outside.
    const auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < tall && mask.At(x, y) == RGB(255, 0, 0);
    };
    int whites = 0;
    int blacks = 0;
    for (int y = 0; y < tall; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF colour = framed.At(x, y);
            if (!in(x, y)) {
                ASSERT_EQ(colour, grey) << "outside the region at " << x << "," << y;
                continue;
            }
            // Looks up to two pixels away along each axis, matching the 2 x 2 frame. Pixels next
            // to the edge must be black and those more than two away white. The ones between are
            // only required to be one or the other, which the sum at the end checks.
            const bool nearEdge = !in(x - 1, y) || !in(x - 2, y) || !in(x + 1, y) || !in(x + 2, y) ||
                                  !in(x, y - 1) || !in(x, y - 2) || !in(x, y + 1) || !in(x, y + 2);
            const bool onEdge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            if (onEdge) {
                ASSERT_EQ(colour, kInk) << "the edge at " << x << "," << y;
            }
            if (!nearEdge) {
                ASSERT_EQ(colour, kBlank) << "inside the stroke at " << x << "," << y;
            }
            whites += colour == kBlank ? 1 : 0;
            blacks += colour == kInk ? 1 : 0;
        }
    }
    EXPECT_GT(whites, 0);
    EXPECT_GT(blacks, 0);
    // Every pixel of the region is either black or white, so none kept the grey or took on a third
    // colour.
    EXPECT_EQ(whites + blacks, inside);

    DeleteObject(red);
    DeleteObject(white);
    DeleteObject(black);
    DeleteObject(region);
}

TEST(TextThreads, ConcurrentDrawingOnSeparateDcsMatchesDrawingAlone)
{
    // Each call creates and deletes its own font, so the threads also compete in font creation and
    // not just in drawing.
    const auto draw = [](gditest::MemorySurface& surface) {
        SelectedFont font(surface.Dc(), {"Segoe UI", -12});
        for (int i = 0; i < 10; ++i) {
            // Ten lines, 12 rows apart: the last covers rows 110 to 121 and fits on the surface's
            // 130.
            RECT rect{2, 2 + 12 * i, 150, 14 + 12 * i};
            DrawTextW(surface.Dc(), L"Threads draw &text at once", -1, &rect, DT_SINGLELINE | DT_END_ELLIPSIS);
        }
    };
    // Drawn before any thread starts, as the reference for all of them.
    gditest::MemorySurface alone(160, 130);
    draw(alone);
    std::vector<std::unique_ptr<gditest::MemorySurface>> surfaces;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        surfaces.push_back(std::make_unique<gditest::MemorySurface>(160, 130));
    // The threads hold references to elements of the vector, so it must not grow from here on;
    // that is why it is filled completely beforehand.
    for (auto& surface : surfaces)
        threads.emplace_back([&draw, &surface] { draw(*surface); });
    // Joined before the pixels are read, since otherwise a thread could still be drawing on them.
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& surface : surfaces)
        EXPECT_EQ(std::memcmp(surface->Bits(), alone.Bits(), 160 * 130 * 4), 0);
}
