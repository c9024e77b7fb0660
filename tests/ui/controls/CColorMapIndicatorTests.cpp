// The colour-map indicator on the headless screen: the beige area without a map, the bar over the
// whole width with one grey per column, a fusion map in pair mode taken in its normal form and
// shown with its partner's opposite columns, the label at the top, and repaints only on a change.
#include "ui/controls/CColorMapIndicator.h"

#include "imagedata/ColorMaps.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "tests/ui/controls/SkinnedControlFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace colormapindicatortest {
namespace {

using ColorMaps::ColorMap;
using ColorMaps::GetColorMap;

// 255 wide: the columns run to the width inclusive, 256 of them, so column x shows grey x.
constexpr int kWidth = 255;
constexpr int kHeight = 40;

class ColorMapIndicators : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        ASSERT_TRUE(m_indicator.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kWidth, 10 + kHeight),
                                       m_parent.get(), kChildId));
    }
    void TearDown() override
    {
        if (m_indicator.GetSafeHwnd() != nullptr)
            m_indicator.DestroyWindow();
        SkinnedControlTest::TearDown();
    }
    COLORREF At(int x, int y)
    {
        Paint();
        return Pixel(m_indicator.GetSafeHwnd(), POINT{x, y});
    }
    bool WaitsForPaint() const
    {
        RECT update{};
        return ::GetUpdateRect(m_indicator.GetSafeHwnd(), &update, FALSE) != FALSE;
    }

    CColorMapIndicator m_indicator;
};

struct Probe {
    int x;
    COLORREF colour;
};

TEST_F(ColorMapIndicators, TheBarShowsTheMapOrThePairOverTheWholeClientArea)
{
    struct Case {
        const char* name;
        bool pairMode;
        ColorMap map;
        int identifier; // of the map held after SetColorMap
        int partner;    // identifier of GetPartner, -1 for none
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"no map", false, {}, -1, -1, {{0, RGB(233, 233, 216)}, {128, RGB(233, 233, 216)}, {254, RGB(233, 233, 216)}}},
        {"grey", false, GetColorMap(0), 0, -1, {{0, RGB(0, 0, 0)}, {1, RGB(1, 1, 1)}, {254, RGB(254, 254, 254)}}},
        {"hot iron", false, GetColorMap(2), 2, -1, {{128, RGB(255, 0, 0)}, {129, RGB(255, 2, 0)}}},
        // 2A is red k, blue k / 2; 2B at 255 - k is green 255 - k, blue (255 - k) / 2.
        {"fusion 2A inverted, pair mode",
         true,
         GetColorMap(71),
         70,
         72,
         {{0, RGB(0, 255, 127)}, {128, RGB(128, 127, 64 + 63)}, {254, RGB(254, 1, 127)}}},
        // Alone it stays inverted: column 0 is 2A's entry 255.
        {"fusion 2A inverted, single", false, GetColorMap(71), 71, -1, {{0, RGB(255, 0, 127)}, {254, RGB(1, 0, 0)}}},
        {"grey in pair mode has no partner", true, GetColorMap(3), 3, -1, {{0, RGB(255, 255, 255)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_indicator.pairMode = c.pairMode;
        m_indicator.SetColorMap(c.map);
        EXPECT_EQ(m_indicator.GetColorMap().GetIdentifier(), c.identifier);
        EXPECT_EQ(m_indicator.GetPartner().GetIdentifier(), c.partner);
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(probe.x);
            EXPECT_EQ(At(probe.x, 0), probe.colour);
            EXPECT_EQ(At(probe.x, kHeight - 1), probe.colour);
        }
    }
}

TEST_F(ColorMapIndicators, OnlyAChangedMapRepaints)
{
    m_indicator.SetColorMap(GetColorMap(2));
    Paint();
    ASSERT_FALSE(WaitsForPaint());
    m_indicator.SetColorMap(GetColorMap(2));
    EXPECT_FALSE(WaitsForPaint()) << "the same map";
    m_indicator.SetColorMap(GetColorMap(5));
    EXPECT_TRUE(WaitsForPaint()) << "the other form";
    Paint();
    // In pair mode the inverted fusion form is the normal one already shown.
    m_indicator.pairMode = true;
    m_indicator.SetColorMap(GetColorMap(70));
    Paint();
    m_indicator.SetColorMap(GetColorMap(71));
    EXPECT_FALSE(WaitsForPaint());
    m_indicator.SetColorMap({});
    EXPECT_TRUE(WaitsForPaint());
    EXPECT_EQ(At(100, 20), RGB(233, 233, 216));
}

TEST_F(ColorMapIndicators, TheLabelIsWhiteOnABlackShadowCentredAtTheTop)
{
    m_indicator.pairMode = true;
    m_indicator.SetColorMap(GetColorMap(70));
    m_indicator.label = L"Fusion 2";
    Paint();
    Save("controls-colormap-indicator.png");
    // The pair's columns are (k, 255 - k, about 127): the smoothed label's white ink is the only
    // place where no channel is below 200, its shadow the only place where none is above 100.
    RECT white{kWidth, kHeight, 0, 0};
    int shadow = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF pixel = Pixel(m_indicator.GetSafeHwnd(), POINT{x, y});
            const int low = std::min({GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)});
            const int high = std::max({GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)});
            shadow += high < 100 ? 1 : 0;
            if (low >= 200) {
                white.left = std::min<LONG>(white.left, x);
                white.right = std::max<LONG>(white.right, x + 1);
                white.top = std::min<LONG>(white.top, y);
                white.bottom = std::max<LONG>(white.bottom, y + 1);
            }
        }
    ASSERT_LT(white.left, white.right) << "the label shows";
    EXPECT_GT(shadow, 0);
    // Its cell is the 12-pixel font's line at the top, centred across the width.
    CDC measure;
    ASSERT_TRUE(measure.CreateCompatibleDC(nullptr));
    const platform::GdiHandle<HFONT> font(
        CreateFontW(12, 0, 0, 0, 400, FALSE, FALSE, FALSE, 238, 3, 2, 1, 0x22, L"Microsoft Sans Serif"));
    const HGDIOBJ previous = measure.SelectObject(font.Get());
    const CSize text = measure.GetTextExtent(std::wstring(L"Fusion 2"));
    measure.SelectObject(previous);
    EXPECT_LE(white.bottom, text.cy);
    EXPECT_LE(white.right - white.left, text.cx);
    EXPECT_GE(white.right - white.left, text.cx / 2);
    EXPECT_NEAR((white.left + white.right) / 2.0, kWidth / 2.0, 3);
}

}
}
