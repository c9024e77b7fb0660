// Where a line of text lands: turned by its font's escapement, placed against its point by the
// text alignment, moving the current position, and ExtTextOutW's rectangle (opaque and clipped)
// and its own character spacing.
#include "platform/gdi/Text.h"

#include "GdiTestSupport.h"
#include "platform/gdi/FaceName.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/ShapeFunctions.h"
#include "tests/TestProgramPaths.h"

#include <gtest/gtest.h>

#include <string>

// Named rather than anonymous: the test sources are compiled together in batches.
namespace textplacement {

constexpr COLORREF kBlank = RGB(255, 255, 255);

// Aliased Arial of `height` turned by `escapement`, selected for the scope.
class TurnedFont {
public:
    TurnedFont(HDC dc, LONG height, LONG escapement) : m_dc(dc)
    {
        LOGFONTW description{};
        description.lfHeight = height;
        description.lfWeight = FW_NORMAL;
        description.lfQuality = NONANTIALIASED_QUALITY;
        description.lfEscapement = escapement;
        description.lfOrientation = escapement;
        platform::SetFaceName(description, "Arial");
        m_font = CreateFontIndirectW(&description);
        m_previous = SelectObject(dc, m_font);
    }
    ~TurnedFont()
    {
        SelectObject(m_dc, m_previous);
        DeleteObject(m_font);
    }
    TurnedFont(const TurnedFont&) = delete;
    TurnedFont& operator=(const TurnedFont&) = delete;

private:
    HDC m_dc;
    HFONT m_font = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// The ink of `text` drawn by `draw` at the reference point (100, 100), relative to that point.
template <class Draw>
RECT InkAround(LONG escapement, Draw&& draw)
{
    gditest::MemorySurface surface(200, 200);
    TurnedFont font(surface.Dc(), -20, escapement);
    SetBkMode(surface.Dc(), TRANSPARENT);
    draw(surface.Dc());
    const RECT ink = surface.InkedBox(kBlank);
    return RECT{ink.left - 100, ink.top - 100, ink.right - 100, ink.bottom - 100};
}

void ExpectNear(const RECT& actual, const RECT& expected)
{
    EXPECT_NEAR(actual.left, expected.left, 1);
    EXPECT_NEAR(actual.top, expected.top, 1);
    EXPECT_NEAR(actual.right, expected.right, 1);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1);
}

SIZE ExtentOf(HDC dc, const wchar_t* text)
{
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(dc, text, static_cast<int>(std::wcslen(text)), &size));
    return size;
}


TEST(TurnedText, AQuarterTurnTurnsTheInkBoxAboutTheTextsPoint)
{
    const auto textOut = [](HDC dc) { EXPECT_TRUE(TextOutW(dc, 100, 100, L"Ab", 2)); };
    const RECT level = InkAround(0, textOut);
    ASSERT_GT(level.right - level.left, 5);
    ASSERT_GT(level.bottom - level.top, 5);
    // A pixel (x, y) to the point's lower right turns counter-clockwise to (y, -x - 1) for 900
    // and clockwise to (-y - 1, x) for 2700; turned half round it lands at (-x - 1, -y - 1).
    struct Case {
        LONG escapement;
        RECT expected;
    };
    const Case cases[] = {
        {900, RECT{level.top, -level.right, level.bottom, -level.left}},
        {2700, RECT{-level.bottom, level.left, -level.top, level.right}},
        {1800, RECT{-level.right, -level.bottom, -level.left, -level.top}},
        {3600 + 900, RECT{level.top, -level.right, level.bottom, -level.left}},   // whole turns count for nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escapement);
        ExpectNear(InkAround(c.escapement, textOut), c.expected);
    }
    // DrawTextW turns its line about the corner where its cell starts.
    const RECT drawn = InkAround(900, [](HDC dc) {
        RECT rect{100, 100, 150, 120};
        EXPECT_GT(DrawTextW(dc, L"Ab", -1, &rect, DT_NOCLIP | DT_SINGLELINE), 0);
    });
    ExpectNear(drawn, cases[0].expected);

    // A look at the vertical caption: "Ab" running upwards from the point.
    gditest::MemorySurface surface(200, 200);
    TurnedFont font(surface.Dc(), -20, 900);
    EXPECT_TRUE(TextOutW(surface.Dc(), 100, 150, L"Ab turned", 9));
    std::string error;
    EXPECT_TRUE(platform::WritePng(surface.Bitmap(), qvtest::BesideThisProgram("turned-text.png"), platform::PngAlpha::Opaque,
                                   error))
        << error;
}

TEST(TextAlignment, PlacesTheLineAgainstItsPointAndMovesTheCurrentPosition)
{
    gditest::MemorySurface measuring(10, 10);
    TurnedFont measured(measuring.Dc(), -20, 0);
    const SIZE size = ExtentOf(measuring.Dc(), L"Ab");
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(measuring.Dc(), &metrics));
    const auto drawnWith = [](UINT align, LONG escapement = 0) {
        return InkAround(escapement, [align](HDC dc) {
            EXPECT_EQ(SetTextAlign(dc, align), TA_TOP | TA_LEFT);
            EXPECT_EQ(GetTextAlign(dc), align);
            EXPECT_TRUE(TextOutW(dc, 100, 100, L"Ab", 2));
        });
    };
    const RECT topLeft = drawnWith(TA_TOP | TA_LEFT);
    struct Case {
        const char* what;
        UINT align;
        LONG dx, dy;   // where the ink moves against top-left alignment
    };
    const Case cases[] = {
        {"right", TA_RIGHT, -size.cx, 0},
        {"centre", TA_CENTER, -size.cx / 2, 0},
        {"bottom", TA_BOTTOM, 0, -size.cy},
        {"baseline", TA_BASELINE, 0, -metrics.tmAscent},
        {"right on the baseline", TA_RIGHT | TA_BASELINE, -size.cx, -metrics.tmAscent},
        {"centred at the bottom", TA_CENTER | TA_BOTTOM, -size.cx / 2, -size.cy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT ink = drawnWith(c.align);
        EXPECT_EQ(ink.left, topLeft.left + c.dx);
        EXPECT_EQ(ink.top, topLeft.top + c.dy);
        EXPECT_EQ(ink.right, topLeft.right + c.dx);
        EXPECT_EQ(ink.bottom, topLeft.bottom + c.dy);
    }
    // Turned, the alignment goes along the turned line: a right-aligned line running upwards
    // ends at the point, so its ink lies below it.
    const RECT turnedRight = drawnWith(TA_RIGHT, 900);
    const RECT turnedLeft = drawnWith(TA_LEFT, 900);
    EXPECT_EQ(turnedRight.top, turnedLeft.top + size.cx);

    // TA_UPDATECP: the lines start at the current position, which moves past each of them (back
    // before them aligned right; a centred line leaves it); the point given is not used.
    gditest::MemorySurface surface(200, 60);
    TurnedFont font(surface.Dc(), -20, 0);
    SetBkMode(surface.Dc(), TRANSPARENT);
    struct Step {
        UINT align;
        LONG after;   // the position's x after the line
    };
    MoveToEx(surface.Dc(), 10, 5, nullptr);
    const Step steps[] = {{TA_UPDATECP, 10 + size.cx},
                          {TA_UPDATECP, 10 + 2 * size.cx},
                          {TA_UPDATECP | TA_CENTER, 10 + 2 * size.cx},
                          {TA_UPDATECP | TA_RIGHT, 10 + size.cx}};
    for (const Step& step : steps) {
        SetTextAlign(surface.Dc(), step.align);
        EXPECT_TRUE(TextOutW(surface.Dc(), 150, 40, L"Ab", 2));
        POINT position{};
        MoveToEx(surface.Dc(), 0, 0, &position);
        MoveToEx(surface.Dc(), position.x, position.y, nullptr);
        EXPECT_EQ(position.x, step.after);
        EXPECT_EQ(position.y, 5);
    }
    EXPECT_EQ(surface.Count(kBlank, RECT{140, 30, 200, 60}), 60 * 30) << "nothing at the point given";
    // A handle that names no DC.
    EXPECT_EQ(SetTextAlign(reinterpret_cast<HDC>(0x7777), TA_RIGHT), GDI_ERROR);
}

TEST(ExtTextOut, FillsItsRectangleClipsToItAndSpacesTheCharacters)
{
    const COLORREF background = RGB(255, 255, 0);
    const COLORREF ink = RGB(0, 0, 255);
    gditest::MemorySurface surface(200, 60);
    TurnedFont font(surface.Dc(), -20, 0);
    SetBkMode(surface.Dc(), TRANSPARENT);
    SetBkColor(surface.Dc(), background);
    SetTextColor(surface.Dc(), ink);
    const SIZE size = ExtentOf(surface.Dc(), L"WWW");

    // ETO_OPAQUE fills the rectangle whatever the background mode; ETO_CLIPPED keeps the text in
    // it: the rectangle ends within the second "W".
    const RECT rect{10, 10, 10 + size.cx / 2, 10 + size.cy};
    ASSERT_TRUE(ExtTextOutW(surface.Dc(), 10, 10, ETO_OPAQUE | ETO_CLIPPED, &rect, L"WWW", 3, nullptr));
    const int area = (rect.right - rect.left) * (rect.bottom - rect.top);
    EXPECT_EQ(surface.Count(background, rect) + surface.Count(ink, rect), area);
    EXPECT_GT(surface.Count(ink, rect), 0);
    EXPECT_EQ(surface.Count(kBlank, rect), 0);
    EXPECT_EQ(surface.Count(ink) + surface.Count(background), area) << "nothing outside the rectangle";

    // Unclipped, the text runs on past it; an empty text with ETO_OPAQUE only fills.
    surface.Fill(kBlank);
    ASSERT_TRUE(ExtTextOutW(surface.Dc(), 10, 10, ETO_OPAQUE, &rect, L"WWW", 3, nullptr));
    EXPECT_GT(surface.Count(ink, RECT{rect.right, 0, 200, 60}), 0);
    surface.Fill(kBlank);
    ASSERT_TRUE(ExtTextOutW(surface.Dc(), 10, 10, ETO_OPAQUE, &rect, nullptr, 0, nullptr));
    EXPECT_EQ(surface.Count(background), area);

    // Own spacing: each "l" 40 pixels after the one before.
    surface.Fill(kBlank);
    const INT advances[] = {40, 40, 40};
    ASSERT_TRUE(ExtTextOutW(surface.Dc(), 10, 10, 0, nullptr, L"lll", 3, advances));
    const RECT first = [&] {
        gditest::MemorySurface single(200, 60);
        TurnedFont same(single.Dc(), -20, 0);
        SetBkMode(single.Dc(), TRANSPARENT);
        ExtTextOutW(single.Dc(), 10, 10, 0, nullptr, L"l", 1, nullptr);
        return single.InkedBox(kBlank);
    }();
    const LONG stroke = first.right - first.left;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const RECT column{first.left + 40 * i, first.top, first.right + 40 * i, first.bottom};
        EXPECT_EQ(surface.Count(ink, column), stroke * (first.bottom - first.top));
    }
    EXPECT_EQ(surface.Count(ink), 3 * stroke * (first.bottom - first.top));
}

}
