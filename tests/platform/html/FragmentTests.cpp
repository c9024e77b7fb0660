// Stand-alone markup of the HTML tooltips, measured and drawn into memory DCs.
#include "platform/html/HtmlFragment.h"
#include "platform/html/TableNesting.h"

#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gditest::MemorySurface;

// Two pairs of bold titles and plain values, a heading and a centred rule, with line breaks.
constexpr std::string_view kTooltip = "<h3>Study</h3><center><hr style='width:100%'></center>"
                                      "<table><tr><td><b>Patient:</b></td><td>Jane Example<br>born 1970</td></tr>"
                                      "<tr><td><b>Modality:</b></td><td>CT</td></tr></table>";

// The ink of dark text on white: how far each pixel is from white, summed.
int Ink(const MemorySurface& surface)
{
    int ink = 0;
    for (int y = 0; y < surface.Height(); ++y)
        for (int x = 0; x < surface.Width(); ++x)
            ink += 255 - GetRValue(surface.At(x, y));
    return ink;
}

TEST(HtmlFragment, MeasuresWithinTheWidthAndDrawsTheRuleAcross)
{
    MemorySurface surface(300, 200);
    const SIZE size = platform::html::MeasureFragment(kTooltip, 300, surface.Dc());
    EXPECT_GT(size.cx, 50);
    EXPECT_LE(size.cx, 300);
    // A heading and three lines of text at least.
    EXPECT_GT(size.cy, 40);
    EXPECT_LT(size.cy, 200);
    const SIZE narrow = platform::html::MeasureFragment(kTooltip, 120, surface.Dc());
    EXPECT_LE(narrow.cx, 120);

    platform::html::DrawFragment(surface.Dc(), RECT{0, 0, 300, 200}, kTooltip);
    // One row below the heading is inked across nearly the whole width: the rule.
    int widest = 0;
    for (int y = 0; y < size.cy; ++y) {
        int inked = 0;
        for (int x = 0; x < 300; ++x)
            inked += surface.At(x, y) != RGB(255, 255, 255) ? 1 : 0;
        widest = std::max(widest, inked);
    }
    EXPECT_GT(widest, 270);
    // Nothing is drawn below what was measured.
    EXPECT_EQ(surface.Count(RGB(255, 255, 255), RECT{0, size.cy + 1, 300, 200}), 300 * (200 - size.cy - 1));
}

TEST(HtmlFragment, BoldTitlesInkMoreThanPlainText)
{
    MemorySurface bold(200, 40);
    MemorySurface plain(200, 40);
    platform::html::DrawFragment(bold.Dc(), RECT{0, 0, 200, 40}, "<table><tr><td><b>Patient:</b></td></tr></table>");
    platform::html::DrawFragment(plain.Dc(), RECT{0, 0, 200, 40}, "<table><tr><td>Patient:</td></tr></table>");
    EXPECT_GT(Ink(plain), 20 * 255);
    EXPECT_GT(Ink(bold), Ink(plain) * 6 / 5);
}

}

// A cell spanning more columns than the standard allows is laid out as one spanning the limit:
// the same table, measured to the same size, as one written with the limit.
TEST(HtmlFragment, ColumnSpansPastTheLimitAreLaidOutAtTheLimit)
{
    MemorySurface surface(300, 200);
    // Every column of the span's grid has its own spacing, so the width counts the columns.
    const auto table = [](const std::string& span) {
        return "<table style='border-spacing:1px'><tr><td " + span + ">x</td></tr><tr><td>y</td></tr></table>";
    };
    struct Case {
        const char* what;
        std::string asked;
        std::string limit;
        std::string fewer;   // a smaller span, which must measure differently
    };
    const Case cases[] = {
        {"a million columns", "colspan=1000000", "colspan=1000", "colspan=999"},
        {"columns written with a sign and a tail", "colspan='+2000px'", "colspan=1000", "colspan=999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SIZE limit = platform::html::MeasureFragment(table(c.limit), 4000, surface.Dc());
        const SIZE asked = platform::html::MeasureFragment(table(c.asked), 4000, surface.Dc());
        const SIZE fewer = platform::html::MeasureFragment(table(c.fewer), 4000, surface.Dc());
        EXPECT_EQ(asked.cx, limit.cx);
        EXPECT_EQ(asked.cy, limit.cy);
        EXPECT_TRUE(fewer.cx != limit.cx || fewer.cy != limit.cy) << "the measure tells spans apart";
    }
}

TEST(HtmlFragment, TablesNestedPastTheLimitAreReadAsBlocks)
{
    const auto nest = [](int depth, const std::string& open, const std::string& close) {
        std::string markup;
        for (int i = 0; i < depth; ++i)
            markup += open;
        markup += "x";
        for (int i = 0; i < depth; ++i)
            markup += close;
        return markup;
    };
    // Six levels, as many as a report's layout needs.
    const std::string kept = nest(6, "<table><tr><td>", "</td></tr></table>");
    struct Case {
        const char* what;
        std::string markup;
        std::string expected;
    };
    const Case cases[] = {
        {"six levels stay tables", kept, kept},
        {"the seventh and eighth become blocks, their closing tags too",
         nest(8, "<table><tr><td>", "</td></tr></table>"),
         std::string(kept).replace(kept.find('x'), 1, nest(2, "<div  ><tr><td>", "</td></tr></div  >"))},
        {"names in any case, with attributes", "<TABLE border=1><Table\n>y</table></TABLE>",
         "<TABLE border=1><Table\n>y</table></TABLE>"},
        {"unclosed tables count as open", nest(7, "<table><td>", ""),
         std::string(nest(6, "<table><td>", "")).erase(6 * 11) + "<div  ><td>x"},
        {"comments and other names are passed over",
         "<!--" + nest(9, "<table>", "</table>") + "--><tablex><tables>",
         "<!--" + nest(9, "<table>", "</table>") + "--><tablex><tables>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::html::FlattenDeepTables(c.markup), c.expected);
    }
    // Thirty levels lay out (they took minutes as tables).
    MemorySurface surface(300, 200);
    EXPECT_GT(platform::html::MeasureFragment(nest(30, "<table><tr><td>", "</td></tr></table>"), 300, surface.Dc()).cx, 0);
}
