// The page header and footer: the expansion of the settings' placeholders at a fixed time in
// the English (United States) formats, the placement of the page and its content rectangle, and
// the drawing of a line's three parts into a rectangle of a memory device context.
#include "frames/generic/PageHeaderFooter.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace pageheader_tests {

using frames::PageHeaderParts;

// 5 March 2024, 14:07:03 in the test's local time zone (UTC).
std::time_t FixedMoment()
{
    // timegm reads the fields as UTC whatever TZ holds. Years count from 1900 and months from 0,
    // so tm_mon 2 is March; the weekday is left at zero because timegm does not read it.
    std::tm fields{};
    fields.tm_year = 2024 - 1900;
    fields.tm_mon = 2;
    fields.tm_mday = 5;
    fields.tm_hour = 14;
    fields.tm_min = 7;
    fields.tm_sec = 3;
    return timegm(&fields);
}

// The suite's process writes dates in English (United States) at universal time.
class PageHeaderText : public ::testing::Test {
protected:
    // These settings hold for the whole process and are not put back afterwards. LC_ALL and
    // LC_MESSAGES are removed because they take precedence over LANG, which is the one variable
    // the locale test switches. tzset makes the C library read the new TZ.
    static void SetUpTestSuite()
    {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::setenv("LANG", "en_US.UTF-8", 1);
    }

    // The defaults 3 and 12 are the numbers that show up in the expected strings of the table
    // below.
    static PageHeaderParts Expand(const std::wstring& text, int page = 3, int count = 12)
    {
        return frames::ExpandPageHeaderText(text, page, count, FixedMoment(), kTexts);
    }

    // The first text is what &v expands to. The second is the pattern behind &N, filled with the
    // page first and the page count second.
    inline static const frames::PageHeaderTexts kTexts{L"Quenry Vada [4.2.1]", L"Page %d of %d"};
};

TEST_F(PageHeaderText, ThePlaceholdersExpandIntoTheThreeParts)
{
    struct Case {
        const wchar_t* text;
        PageHeaderParts expected;
    };
    // The expected parts are left, middle, right and the rule flag. One &b splits the text into
    // left and right, and a second one opens the middle. Two values that follow each other
    // directly get a space between them, so "&d&t" gives "3/5/2024 2:07:03 PM", while literal text
    // between them suppresses it, as in "&d-&t". "&&" stands for one ampersand; an unknown letter
    // or a trailing ampersand stays as written.
    const Case cases[] = {
        {L"&d&t", {L"3/5/2024 2:07:03 PM", L"", L"", false}},
        {L"&d-&t", {L"3/5/2024-2:07:03 PM", L"", L"", false}},
        {L"&D &T", {L"Tuesday, March 5, 2024 14:07:03", L"", L"", false}},
        {L"&bPage &p of &P", {L"", L"", L"Page 3 of 12", false}},
        {L"A&bB&bC&h", {L"A", L"B", L"C", true}},
        {L"&hL&b&p&h&P&bR", {L"L", L"3 12", L"R", true}},
        {L"&N", {L"Page 3 of 12", L"", L"", false}},
        {L"&v", {L"Quenry Vada [4.2.1]", L"", L"", false}},
        {L"&x", {L"&x", L"", L"", false}},
        {L"50&", {L"50&", L"", L"", false}},
        {L"&&&p", {L"&3", L"", L"", false}},
        {L"&p&&&P", {L"3&12", L"", L"", false}},
        {L"&p&x&P", {L"3&x12", L"", L"", false}},
        {L"&p&b&P", {L"3", L"", L"12", false}},
        {L"", {L"", L"", L"", false}},
    };
    // The streamed text names the failing input, which the compared parts alone would not show.
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << testing::PrintToString(std::wstring(c.text));
}

TEST_F(PageHeaderText, DatesAndTimesFollowTheUsersLocale)
{
    ::setenv("LANG", "de_DE.UTF-8", 1);
    // The language is looked up at each expansion, so changing LANG around this one call is
    // enough. It goes back to English before the check, because the other tests of the suite
    // depend on it.
    const PageHeaderParts german = Expand(L"&d&D&t");
    ::setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(german.left, L"05.03.2024 Dienstag, 5. M\u00e4rz 2024 14:07:03");
}

TEST_F(PageHeaderText, TextsFromTheRegistryAreTakenAsTheyComeAndEachValueIsCut)
{
    // With 300 characters the name is longer than the limit, so the left part must come back cut
    // to exactly kPageHeaderValueLimit.
    const std::wstring longName(300, L'n');
    // The pattern must not reach a printf-style function, since %s and %x would read arguments
    // that do not exist. The first two %d take 2 and 9, the third stays as text and %% becomes a
    // single percent sign.
    const frames::PageHeaderTexts texts{longName, L"%s %x %d/%d/%d %%"};
    const PageHeaderParts parts = frames::ExpandPageHeaderText(L"&v&b&N", 2, 9, FixedMoment(), texts);
    EXPECT_EQ(parts.left, std::wstring(frames::kPageHeaderValueLimit, L'n'));
    EXPECT_EQ(parts.right, L"%s %x 2/9/%d %") << "only two numbers are read, and no other conversion";

    // The limit applies to the value of a placeholder, not to the finished part, so 1000 typed
    // characters pass through whole.
    const std::wstring literal(1000, L'a');
    EXPECT_EQ(Expand(literal).left, literal) << "literal text is not cut";
}

// --- The page and content rectangles --------------------------------------------------------

TEST(PageHeaderRectangles, ThePageLiesInsideTheMarginsAndTheLinesTakeTheirHeight)
{
    // The margins are given as left, right, top, bottom, and y falls towards the foot of the page.
    // So right is 8500 - 400 = 8100, top is -300 and bottom is -(11000 - 200) = -10800.
    const RECT page = frames::PageRectFromWindow({0, 0}, {8500, 11000}, {500, 400, 300, 200});
    EXPECT_EQ(page.left, 500);
    EXPECT_EQ(page.top, -300);
    EXPECT_EQ(page.right, 8100);
    EXPECT_EQ(page.bottom, -10800);
    // The window origin is added to both axes: 100 + 500 = 600 and 50 - 300 = -250.
    const RECT shifted = frames::PageRectFromWindow({100, 50}, {8500, 11000}, {500, 400, 300, 200});
    EXPECT_EQ(shifted.left, 600);
    EXPECT_EQ(shifted.top, -250);

    // Which part holds the text makes no difference to the height; the last member, the rule flag,
    // decides between one and two line heights.
    const PageHeaderParts plain{L"a", L"", L"", false};
    const PageHeaderParts ruled{L"", L"b", L"", true};
    struct Case {
        const char* what;
        const PageHeaderParts* header;
        const PageHeaderParts* footer;
        int top;
        int bottom;
    };
    constexpr int h = 120;
    // A null pointer means that the line is not printed. Since y is negative, a header lowers the
    // top by subtracting and a footer raises the bottom by adding: with a rule, -300 - 240 = -540
    // and -10800 + 240 = -10560.
    const Case cases[] = {
        {"neither line", nullptr, nullptr, -300, -10800},
        {"a header without a rule and no footer", &plain, nullptr, -300 - h, -10800},
        {"a header with a rule loses two line heights", &ruled, nullptr, -300 - 2 * h, -10800},
        {"a footer with a rule", nullptr, &ruled, -300, -10800 + 2 * h},
        {"both", &plain, &plain, -300 - h, -10800 + h},
    };
    for (const Case& c : cases) {
        const RECT content = frames::PageContentRect(page, c.header, c.footer, h);
        EXPECT_EQ(content.top, c.top) << c.what;
        EXPECT_EQ(content.bottom, c.bottom) << c.what;
        EXPECT_EQ(content.left, page.left) << c.what;
        EXPECT_EQ(content.right, page.right) << c.what;
    }
}

// --- Drawing into a rectangle ------------------------------------------------------------------

// A white 32-bit surface on a memory DC with 10-pixel Arial selected, black on white.
class HeaderSurface {
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 60;

    HeaderSurface()
    {
        // The negative height makes the bitmap top-down, so row y starts at pixel y * kWidth. At
        // 32 bits per pixel the rows need no padding.
        const BITMAPINFO info = platform::DibInfo(kWidth, -kHeight, 32);
        m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_dc = ::CreateCompatibleDC(nullptr);
        // The objects that came with the DC are kept, because they have to be selected back before
        // the bitmap and the font can be deleted.
        m_previousBitmap = ::SelectObject(m_dc, m_bitmap);
        // Everything starts out white, so a pixel of another colour counts as ink.
        std::fill(Pixels(), Pixels() + kWidth * kHeight, kWhite);
        // A negative height asks for a character height of 10 pixels, which suits the 12-pixel
        // lines of the drawing tests.
        m_font = ::CreateFontW(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
        m_previousFont = ::SelectObject(m_dc, m_font);
        ::SetTextColor(m_dc, 0);
        ::SetBkColor(m_dc, 0xFFFFFF);
    }
    // GDI does not delete a bitmap or font properly while it is selected into a DC, so the
    // deselection comes first.
    ~HeaderSurface()
    {
        ::SelectObject(m_dc, m_previousFont);
        ::SelectObject(m_dc, m_previousBitmap);
        ::DeleteObject(m_font);
        ::DeleteDC(m_dc);
        ::DeleteObject(m_bitmap);
    }
    // A copy would delete the same handles a second time.
    HeaderSurface(const HeaderSurface&) = delete;
    HeaderSurface& operator=(const HeaderSurface&) = delete;

    bool IsReady() const { return m_bits != nullptr && m_dc != nullptr && m_font != nullptr; }
    HDC Dc() const { return m_dc; }
    std::uint32_t* Pixels() const { return static_cast<std::uint32_t*>(m_bits); }
    // The mask drops the top byte, which carries no colour in a 32-bit DIB.
    bool Inked(int x, int y) const { return (Pixels()[y * kWidth + x] & 0xFFFFFF) != kWhite; }
    // Whether any pixel of the columns [from, to) and rows [top, bottom) is inked.
    bool InkIn(int from, int to, int top, int bottom) const
    {
        for (int y = top; y < bottom; ++y)
            for (int x = from; x < to; ++x)
                if (Inked(x, y))
                    return true;
        return false;
    }

private:
    static constexpr std::uint32_t kWhite = 0xFFFFFF;
    HBITMAP m_bitmap = nullptr;
    void* m_bits = nullptr;
    HDC m_dc = nullptr;
    HFONT m_font = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    HGDIOBJ m_previousFont = nullptr;
};

TEST(PageHeaderDrawing, EachPartInksOnlyItsThirdOfTheLine)
{
    struct Case {
        const char* what;
        PageHeaderParts parts;
        int third; // 0 left, 1 middle, 2 right
    };
    const Case cases[] = {
        {"left", {L"Left", L"", L"", false}, 0},
        {"centre", {L"", L"Centre", L"", false}, 1},
        {"right", {L"", L"", L"Right", false}, 2},
    };
    constexpr int third = HeaderSurface::kWidth / 3;
    constexpr int h = 12;
    // Each case gets a fresh surface, so ink from the previous part cannot satisfy or spoil the
    // checks.
    for (const Case& c : cases) {
        HeaderSurface surface;
        ASSERT_TRUE(surface.IsReady());
        frames::DrawPageHeaderParts(surface.Dc(), RECT{0, 0, HeaderSurface::kWidth, HeaderSurface::kHeight}, c.parts,
                                    frames::PageEdge::Top, h);
        // With thirds of 100 pixels, the loop checks both that the expected third has ink and that
        // the other two stay white.
        for (int part = 0; part < 3; ++part) {
            EXPECT_EQ(surface.InkIn(part * third, (part + 1) * third, 0, h), part == c.third)
                << c.what << " part, third " << part;
        }
        EXPECT_FALSE(surface.InkIn(0, HeaderSurface::kWidth, h, HeaderSurface::kHeight))
            << c.what << ": nothing below the line without a rule";
    }
}

TEST(PageHeaderDrawing, TheRuleLiesHalfALineBeyondTheTextAtEitherEdge)
{
    constexpr int h = 12;
    const RECT rect{0, 0, HeaderSurface::kWidth, HeaderSurface::kHeight};
    // Empty texts leave the rule as the only possible ink.
    const PageHeaderParts ruled{L"", L"", L"", true};
    {
        HeaderSurface surface;
        ASSERT_TRUE(surface.IsReady());
        frames::DrawPageHeaderParts(surface.Dc(), rect, ruled, frames::PageEdge::Top, h);
        // The text line takes rows 0 to 11 and half a line follows, so the rule is at row 12 + 6 =
        // 18.
        const int y = h + h / 2;
        EXPECT_TRUE(surface.Inked(0, y) && surface.Inked(HeaderSurface::kWidth / 2, y) &&
                    surface.Inked(HeaderSurface::kWidth - 2, y));
        EXPECT_FALSE(surface.InkIn(0, HeaderSurface::kWidth, 0, y));
    }
    {
        HeaderSurface surface;
        ASSERT_TRUE(surface.IsReady());
        frames::DrawPageHeaderParts(surface.Dc(), rect, PageHeaderParts{L"Foot", L"", L"", true},
                                    frames::PageEdge::Bottom, h);
        // Counted from the bottom edge, the rule is at row 60 - 18 = 42 and the text fills rows 48
        // to 59.
        const int y = HeaderSurface::kHeight - (h + h / 2);
        EXPECT_TRUE(surface.Inked(HeaderSurface::kWidth / 2, y));
        EXPECT_TRUE(surface.InkIn(0, HeaderSurface::kWidth / 3, HeaderSurface::kHeight - h, HeaderSurface::kHeight))
            << "the footer's text sits at the bottom";
        EXPECT_FALSE(surface.InkIn(0, HeaderSurface::kWidth, 0, y)) << "nothing above the rule";
    }
}

}
