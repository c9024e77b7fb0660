// The mammography scale bar on a real image view 800 pixels wide (phantoms written at test time):
// its length of 10 mm or 50 mm from the view's scale, its size and label, and what it paints,
// probed along its base line, its shadow and its ticks.
#include "tests/views/drawers/mammoruler/MammoRulerScene.h"

#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mammorulertest {
namespace {

using Kind = views::CMammoRulerDrawer::ScaleKind;

std::vector<LONG> XsOf(const std::vector<POINT>& points)
{
    std::vector<LONG> xs;
    xs.reserve(points.size());
    for (const POINT& point : points)
        xs.push_back(point.x);
    return xs;
}

// left, top, right, bottom: a rectangle as gtest compares and prints it.
std::vector<LONG> Sides(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

TEST_F(MammoRulerScene, TheBarIsFiftyMillimetresWhenTheyFitLeftOfTheCentreElseTen)
{
    struct Case {
        const char* name;
        const char* spacing;
        double zoom;
        Kind kind;
        const wchar_t* text;
        // The x of the bar's ticks from the view's left edge.
        std::vector<LONG> ticks;
    };
    const Case cases[] = {
        // Ticks at 0, 100, ..., 800: the fifth at 500 is right of the centre 400.
        {"100 pixels per centimetre", "0.1\\0.1", 1, Kind::TenMillimetres, L"10mm", {0, 100}},
        // Ticks at 0, 40, ..., 800: the fifth at 200 is left of 400, with 21 ticks.
        {"40 pixels per centimetre", "0.25\\0.25", 1, Kind::FiftyMillimetres, L"50mm", {0, 40, 80, 120, 160, 200}},
        {"40 pixels per centimetre by the zoom",
         "0.1\\0.1",
         0.4,
         Kind::FiftyMillimetres,
         L"50mm",
         {0, 40, 80, 120, 160, 200}},
        // The fifth tick exactly at the centre is not left of it.
        {"80 pixels per centimetre", "0.125\\0.125", 1, Kind::TenMillimetres, L"10mm", {0, 80}},
        // 10 / 0.126 = 79.37 pixels per centimetre: the fifth tick rounds to 397.
        {"79.37 pixels per centimetre",
         "0.126\\0.126",
         1,
         Kind::FiftyMillimetres,
         L"50mm",
         {0, 79, 159, 238, 317, 397}},
        // 800 pixels of 0.01 mm: 8 mm on screen, not a whole centimetre.
        {"8 mm on screen", "0.01\\0.01", 1, Kind::None, L"", {}},
        // 6 mm pixels: a centimetre is 1.67 pixels.
        {"ticks closer than 2 pixels", "6\\6", 1, Kind::None, L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ShowPhantom(c.spacing, c.zoom));
        const std::unique_ptr<views::CMammoRulerDrawer> bar = MakeBar();
        ASSERT_NE(bar, nullptr);
        const views::CMammoRulerDrawer::ScaleTicks ticks = bar->ComputeScaleTicks();
        EXPECT_EQ(ticks.kind, c.kind);
        EXPECT_EQ(XsOf(ticks.points), c.ticks);
        for (const POINT& point : ticks.points)
            EXPECT_EQ(point.y, 0);
        EXPECT_EQ(bar->GetText(), c.text);
        EXPECT_EQ(drawertest::JsonOf(*bar)["text"].asString(), platform::WideToUtf8(c.text));

        PixelTarget dc(1, 1);
        RECT size{1, 2, 3, 4};
        bar->GetSize(size, &dc.dc);
        const RECT scale = bar->GetScaleSize();
        if (c.kind == Kind::None) {
            EXPECT_EQ(Sides(size), Sides(RECT{0, 0, 0, 0}));
            EXPECT_EQ(Sides(scale), Sides(RECT{0, 0, 0, 0}));
            // Nothing is painted, whatever the rectangle.
            const std::unique_ptr<PixelTarget> picture = FilmTarget();
            bar->DrawAt(&picture->dc, RECT{10, 10, 300, 200});
            EXPECT_EQ(picture->CountOf(PixelOf(kFilm)), kViewWidth * kViewHeight);
            continue;
        }
        // The bar: its length with the pen on both ends and the shadow, and its lines with the
        // ticks above them.
        const int length = c.ticks.back() - c.ticks.front();
        EXPECT_EQ(Sides(scale), Sides(RECT{0, 0, length + kLines, kLines + kTick}));
        const RECT label = LabelSize(c.text);
        ASSERT_GT(label.right, 0);
        EXPECT_EQ(Sides(size),
                  Sides(RECT{0, 0, std::max<LONG>(label.right, length + kLines), label.bottom + kLines + kTick}));
    }
}

// The colours along the bar whose first tick is at (x0, y), its ticks `ticks` pixels right of
// the first, painted on the film.
void ExpectBar(const PixelTarget& t, int x0, int y, const std::vector<int>& ticks)
{
    const std::uint32_t green = PixelOf(kGreen);
    const std::uint32_t film = PixelOf(kFilm);
    const int last = x0 + ticks.back();
    // The middle of the first gap: at least 4 pixels right of a tick, clear of its shadow.
    const int gap = ticks[1] - ticks[0];
    const int middle = x0 + gap / 2;
    // The base line covers the rows y - 1 to y + 1; its shadow, 2 lower, shows below it.
    if (gap >= 8) {
        EXPECT_EQ(t.At(middle, y - 2), film);
    }
    for (int row = y - 1; row <= y + 1; ++row)
        EXPECT_EQ(t.At(middle, row), green) << "base line row " << row;
    EXPECT_EQ(t.At(middle, y + 2), 0U);
    EXPECT_EQ(t.At(middle, y + 3), 0U);
    EXPECT_EQ(t.At(middle, y + 4), film);
    // The line runs from the first tick to the last, its round cap one pixel beyond each.
    EXPECT_EQ(t.At(x0 - 2, y), film);
    EXPECT_EQ(t.At(x0 - 1, y), green);
    EXPECT_EQ(t.At(last + 1, y), green);
    // Beyond the last tick its shadow, then the film.
    EXPECT_EQ(t.At(last + 3, y), 0U);
    EXPECT_EQ(t.At(last + 4, y), film);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const int x = x0 + ticks[i];
        SCOPED_TRACE(testing::Message() << "the tick at " << x);
        // 21 pixels up and the cap one more.
        EXPECT_EQ(t.At(x, y - kTick), green);
        EXPECT_EQ(t.At(x, y - kTick - 1), green);
        EXPECT_EQ(t.At(x, y - kTick - 2), film);
        // Its shadow 2 right and 2 down, where no neighbour reaches.
        if (gap >= 8) {
            EXPECT_EQ(t.At(x + 1, y - kTick / 2), green);
            EXPECT_EQ(t.At(x + 2, y - kTick / 2), 0U);
            EXPECT_EQ(t.At(x + 3, y - kTick / 2), 0U);
            EXPECT_EQ(t.At(x + 4, y - kTick / 2), film);
            EXPECT_EQ(t.At(x - 2, y - kTick / 2), film);
        }
    }
}

// Pixels of the colour in the rows from `top` to `bottom` (inclusive), inside or outside the
// columns `left` to `right` (exclusive).
struct Split {
    int inside = 0;
    int outside = 0;
};
Split GreenIn(const PixelTarget& t, int top, int bottom, int left, int right)
{
    Split split;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < t.Width(); ++x)
            if (t.At(x, y) == PixelOf(kGreen))
                ++(x >= left && x < right ? split.inside : split.outside);
    return split;
}

TEST_F(MammoRulerScene, TheBarLiesAtTheBottomOfItsRectangleAndTheLabelAboveItCentredOnTheLonger)
{
    struct Case {
        const char* name;
        const char* spacing;
        bool rightColumn;
        // The ticks right of the first.
        std::vector<int> ticks;
        const wchar_t* text;
    };
    const Case cases[] = {
        // A bar of 100 pixels, longer than its label.
        {"10 mm in the left column", "0.1\\0.1", false, {0, 100}, L"10mm"},
        // In the right column the bar starts at the rectangle's left edge.
        {"10 mm in the right column", "0.1\\0.1", true, {0, 100}, L"10mm"},
        {"50 mm in the left column", "0.25\\0.25", false, {0, 40, 80, 120, 160, 200}, L"50mm"},
        // 4 pixels per centimetre: a bar of 20 pixels, shorter than its label.
        {"50 mm of 20 pixels", "2.5\\2.5", false, {0, 4, 8, 12, 16, 20}, L"50mm"},
        {"50 mm of 20 pixels in the right column", "2.5\\2.5", true, {0, 4, 8, 12, 16, 20}, L"50mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ShowPhantom(c.spacing));
        const std::unique_ptr<views::CMammoRulerDrawer> bar = MakeBar();
        ASSERT_NE(bar, nullptr);
        bar->SetInRightColumn(c.rightColumn);
        const RECT label = LabelSize(c.text);
        const int labelWidth = label.right;
        const int labelHeight = label.bottom;
        ASSERT_GT(labelWidth, 0);
        PixelTarget dc(1, 1);
        RECT size{};
        bar->GetSize(size, &dc.dc);
        const RECT rect{30, 40, 30 + size.right, 40 + size.bottom};
        const std::unique_ptr<PixelTarget> t = FilmTarget();
        bar->DrawAt(&t->dc, rect);
        const int length = c.ticks.back();
        if (length == 100 && !c.rightColumn)
            drawertest::SaveWhenAsked(*t, "mammo-ruler-10mm.png");
        if (length == 20 && !c.rightColumn)
            drawertest::SaveWhenAsked(*t, "mammo-ruler-50mm-short.png");

        // The bar's first tick: inset by m + w + w / 2 = 4 + 3 + 1 outside the right column, and
        // moved right by half of what the label is longer than lines and bar.
        int x0 = rect.left + (c.rightColumn ? 0 : kInset + kPen + kPen / 2);
        if (kLines + length < labelWidth)
            x0 += (labelWidth - kLines - length) / 2;
        // The base line: w / 2 + e + 2w = 1 + 2 + 6 above the rectangle's bottom.
        const int y = rect.bottom - 9;
        ExpectBar(*t, x0, y, c.ticks);

        // The label on top, moved right by half of what the bar is longer; the ticks' caps reach
        // into its last two rows, so the rows above them tell the label alone.
        int labelLeft = rect.left;
        if (labelWidth < length)
            labelLeft += (length - labelWidth) / 2;
        const Split text = GreenIn(*t, rect.top, rect.top + labelHeight - 3, labelLeft, labelLeft + labelWidth);
        EXPECT_GT(text.inside, 0);
        EXPECT_EQ(text.outside, 0);
        EXPECT_EQ(GreenIn(*t, 0, rect.top - 1, 0, kViewWidth).inside, 0);
    }
}

TEST_F(MammoRulerScene, TheBarTakesTheCornerTextColourAtEveryPaintAndNothingWhenHidden)
{
    ASSERT_TRUE(ShowPhantom("0.1\\0.1"));
    const std::unique_ptr<views::CMammoRulerDrawer> bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    constexpr COLORREF kMagenta = RGB(255, 0, 255);
    // The label keeps the colour the drawer was made with; the bar's pen reads the setting.
    Settings::SetDynamicTextFontColor(kMagenta);
    PixelTarget dc(1, 1);
    RECT size{};
    bar->GetSize(size, &dc.dc);
    const RECT rect{30, 40, 30 + size.right, 40 + size.bottom};
    const std::unique_ptr<PixelTarget> t = FilmTarget();
    bar->DrawAt(&t->dc, rect);
    const int y = rect.bottom - 9;
    const int x0 = rect.left + kInset + kPen + kPen / 2;
    EXPECT_EQ(t->At(x0 + 50, y), PixelOf(kMagenta));
    EXPECT_EQ(t->At(x0, y - kTick), PixelOf(kMagenta));
    const RECT label = LabelSize(L"10mm");
    EXPECT_GT(GreenIn(*t, rect.top, rect.top + label.bottom - 3, 0, kViewWidth).inside, 0);

    bar->SetVisible(false);
    const std::unique_ptr<PixelTarget> hidden = FilmTarget();
    bar->DrawAt(&hidden->dc, rect);
    EXPECT_EQ(hidden->CountOf(PixelOf(kFilm)), kViewWidth * kViewHeight);
}

TEST_F(MammoRulerScene, TheJsonIsTheTextDrawers)
{
    ASSERT_TRUE(ShowPhantom("0.25\\0.25"));
    const std::unique_ptr<views::CMammoRulerDrawer> bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SetCell(0, 2);
    bar->SetRect(RECT{5, 6, 7, 8});
    const Json::Value json = drawertest::JsonOf(*bar);
    EXPECT_EQ(json.getMemberNames(), (std::vector<std::string>{"rect", "text", "type", "x", "y"}));
    EXPECT_EQ(json["text"].asString(), "50mm");
    EXPECT_EQ(json["type"].asString(), "MammoRuler");
    EXPECT_EQ(json["x"].asInt(), 0);
    EXPECT_EQ(json["y"].asInt(), 2);
    EXPECT_EQ(json["rect"]["left"].asInt(), 5);
    EXPECT_EQ(json["rect"]["bottom"].asInt(), 8);
}

}
}
