// The transversal lines of a curved-reformation view: drawn only when all three transversal views
// are attached; the highlighted line with the wider pen and a bold letter; the letters' pads and
// shadows follow the label font of the settings; the fonts are kept once made.
#include "tests/views/drawers/sectiondrawers/SectionDrawerScene.h"

#include "settings/DynamicTextFonts.h"
#include "settings/GeneralColourSettings.h"
#include "views/drawers/CTransversalSectionLineDrawer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace sectiondrawerstest {
namespace {

constexpr COLORREF kLinesBackground = RGB(0x40, 0x40, 0x40);
constexpr int kWidth = 200;
constexpr int kHeight = 160;
// A row half-way along the lines, far from their letters.
constexpr int kProbeRow = 100;

// The label font of the settings as the test sets it, given back after.
class LabelFontScope {
public:
    LabelFontScope(LONG height, LONG weight = FW_NORMAL)
    {
        Settings::GetDynamicTextFont(&m_previous);
        LOGFONTW font = m_previous;
        font.lfHeight = height;
        font.lfWeight = weight;
        EXPECT_TRUE(Settings::SetDynamicTextFont(font));
    }
    ~LabelFontScope() { Settings::SetDynamicTextFont(m_previous); }
    LabelFontScope(const LabelFontScope&) = delete;
    LabelFontScope& operator=(const LabelFontScope&) = delete;

private:
    LOGFONTW m_previous{};
};

// The smallest rectangle holding every pixel of that colour in the box; empty when none.
RECT BoundsOf(const drawertest::PixelTarget& target, std::uint32_t colour, const RECT& box)
{
    RECT bounds{box.right, box.bottom, box.left, box.top};
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            if (target.At(x, y) == colour) {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
    return bounds;
}

int CountIn(const drawertest::PixelTarget& target, std::uint32_t colour, const RECT& box)
{
    int count = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            count += target.At(x, y) == colour ? 1 : 0;
    return count;
}

// Where the letter of transversal `index` goes: 5 pixels right of and below its anchor, within
// the gap to the next line.
RECT LetterBox(int index)
{
    const int x = TestCurvedReformation::ScreenX(index) + 5;
    return RECT{x, 25, x + 30, 70};
}

// Whether a channel-wise blend of the two colours, strictly between them in every channel that
// differs.
bool IsBetween(std::uint32_t pixel, std::uint32_t a, std::uint32_t b)
{
    if (pixel == a || pixel == b)
        return false;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned p = (pixel >> shift) & 0xFF;
        const unsigned low = std::min((a >> shift) & 0xFF, (b >> shift) & 0xFF);
        const unsigned high = std::max((a >> shift) & 0xFF, (b >> shift) & 0xFF);
        if (p < low || p > high)
            return false;
    }
    return true;
}

class TransversalLines : public SectionDrawerScene {
protected:
    // The lines painted over the grey background of a curved-reformation view.
    void Paint(drawertest::PixelTarget& target)
    {
        TypedView& view = MakeView(0x803, kWidth, kHeight);
        views::CTransversalSectionLineDrawer drawer;
        ASSERT_TRUE(drawer.Attach(&view));
        target.dc.FillSolidRect(0, 0, kWidth, kHeight, kLinesBackground);
        drawer.Draw(&target.dc);
        EXPECT_TRUE(drawer.Detach());
    }
};

TEST_F(TransversalLines, NothingIsDrawnUntilAllThreeTransversalViewsAreAttached)
{
    cpr.attachedTransversals = 2;
    cpr.highlighted = 2;
    drawertest::PixelTarget target(kWidth, kHeight);
    Paint(target);
    EXPECT_EQ(target.CountOf(drawertest::PixelOf(kLinesBackground)), kWidth * kHeight);
}

TEST_F(TransversalLines, TheHighlightedLineIsTwoPixelsWideWithABoldLetter)
{
    const std::uint32_t colour = drawertest::PixelOf(Settings::GetCPRTransversalIntersection());
    const std::uint32_t background = drawertest::PixelOf(kLinesBackground);
    cpr.highlighted = 2;
    drawertest::PixelTarget highlighted(kWidth, kHeight);
    Paint(highlighted);
    drawertest::SaveWhenAsked(highlighted, "transversal-lines.png");
    cpr.highlighted = 0;
    drawertest::PixelTarget plain(kWidth, kHeight);
    Paint(plain);

    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(testing::Message() << "transversal " << index + 1);
        // The strokes are centred half a pixel before the mapped column, between two pixel
        // centres: the thin pen covers each of the two pixels by half, the wide one both whole.
        const int x = TestCurvedReformation::ScreenX(index);
        const bool wide = index == 1;
        for (const int column : {x - 1, x}) {
            EXPECT_TRUE(IsBetween(plain.At(column, kProbeRow), colour, background))
                << std::hex << plain.At(column, kProbeRow);
            if (wide)
                EXPECT_EQ(highlighted.At(column, kProbeRow), colour);
            else
                EXPECT_EQ(highlighted.At(column, kProbeRow), plain.At(column, kProbeRow));
        }
        for (const int side : {x - 2, x + 1}) {
            EXPECT_EQ(plain.At(side, kProbeRow), background);
            EXPECT_EQ(highlighted.At(side, kProbeRow), background);
        }

        // Every letter is drawn; the highlighted one is heavier, the others unchanged.
        const RECT box = LetterBox(index);
        const int plainCount = CountIn(plain, colour, box);
        EXPECT_GT(plainCount, 0);
        if (wide)
            EXPECT_GT(CountIn(highlighted, colour, box), plainCount);
        else
            EXPECT_EQ(CountIn(highlighted, colour, box), plainCount);
        EXPECT_GE(BoundsOf(plain, colour, box).left, box.left) << "the letter starts at the anchor + 5";
    }
}

TEST_F(TransversalLines, TheLetterPadAndShadowGrowWithTheLabelFont)
{
    struct Case {
        LONG height;
        int pad;
        int shadow;
    };
    const Case cases[] = {{16, 4, 1}, {-16, 4, 1}, {40, 10, 2}, {-40, 10, 2}, {-11, 2, 1}, {-8, 2, 1}};
    const COLORREF colour = RGB(0xFF, 0xFF, 0x00);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "font height " << c.height);
        const LabelFontScope font(c.height);
        views::CTransversalSectionLineDrawer drawer;
        drawertest::PixelTarget target(120, 80);
        target.dc.FillSolidRect(0, 0, 120, 80, kLinesBackground);
        target.dc.SetTextColor(RGB(1, 2, 3));
        target.dc.SetBkMode(OPAQUE);
        const HGDIOBJ before = ::GetCurrentObject(target.dc.GetSafeHdc(), OBJ_FONT);

        const RECT label = drawer.DrawLabel(target.dc, POINT{10, 10}, L"B", colour, false);

        HGDIOBJ previous = target.dc.SelectObject(drawer.GetLabelFont(false));
        RECT measured{0, 0, 0, 0};
        target.dc.DrawText(L"B", &measured, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
        target.dc.SelectObject(previous);
        EXPECT_EQ(label.left, 10);
        EXPECT_EQ(label.top, 10);
        EXPECT_EQ(label.right - label.left, measured.right + c.pad);
        EXPECT_EQ(label.bottom - label.top, measured.bottom);

        // The shadow lies (s, s) beyond the letter's lower right edge.
        const RECT whole{0, 0, 120, 80};
        const RECT letter = BoundsOf(target, drawertest::PixelOf(colour), whole);
        const RECT shadow = BoundsOf(target, 0, whole);
        ASSERT_LT(letter.left, letter.right);
        EXPECT_EQ(shadow.right - letter.right, c.shadow);
        EXPECT_EQ(shadow.bottom - letter.bottom, c.shadow);
        EXPECT_GE(letter.left, 10);

        EXPECT_EQ(target.dc.GetTextColor(), RGB(1, 2, 3));
        EXPECT_EQ(target.dc.GetBkMode(), OPAQUE);
        EXPECT_EQ(::GetCurrentObject(target.dc.GetSafeHdc(), OBJ_FONT), before);
        // No text, no pad.
        const RECT empty = drawer.DrawLabel(target.dc, POINT{10, 10}, L"", colour, false);
        EXPECT_EQ(empty.right, 10);
    }
}

TEST_F(TransversalLines, TheLabelFontsAreCrispTheBoldOneHeavierAndBothKept)
{
    struct Case {
        LONG weight;
        LONG bold;
    };
    const Case cases[] = {{FW_NORMAL, 700}, {FW_BOLD, 1000}, {900, 1000}, {100, 400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "weight " << c.weight);
        const LabelFontScope font(-20, c.weight);
        views::CTransversalSectionLineDrawer drawer;
        const HFONT normalFont = drawer.GetLabelFont(false);
        const HFONT boldFont = drawer.GetLabelFont(true);
        ASSERT_NE(normalFont, nullptr);
        ASSERT_NE(boldFont, nullptr);
        LOGFONTW normal{};
        LOGFONTW bold{};
        ASSERT_NE(::GetObjectW(normalFont, sizeof normal, &normal), 0);
        ASSERT_NE(::GetObjectW(boldFont, sizeof bold, &bold), 0);
        EXPECT_EQ(normal.lfWeight, c.weight);
        EXPECT_EQ(bold.lfWeight, c.bold);
        EXPECT_EQ(normal.lfQuality, NONANTIALIASED_QUALITY);
        EXPECT_EQ(bold.lfQuality, NONANTIALIASED_QUALITY);
        EXPECT_EQ(normal.lfHeight, -20);

        // A later change of the setting reaches the pad, not the fonts already made.
        const LabelFontScope later(-40, c.weight);
        EXPECT_EQ(drawer.GetLabelFont(false), normalFont);
        EXPECT_EQ(drawer.GetLabelFont(true), boldFont);
        drawertest::PixelTarget target(120, 80);
        const RECT label = drawer.DrawLabel(target.dc, POINT{0, 0}, L"A", RGB(255, 255, 255), false);
        HGDIOBJ previous = target.dc.SelectObject(normalFont);
        RECT measured{0, 0, 0, 0};
        target.dc.DrawText(L"A", &measured, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
        target.dc.SelectObject(previous);
        EXPECT_EQ(label.right, measured.right + 10);
    }
}

}
}
