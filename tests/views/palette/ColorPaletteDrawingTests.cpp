// What the palette paints beside its pane: the followed view's map as a bar whose table runs
// from the highest grey at the top (vertical sides) or the lowest at the left (horizontal ones),
// inside a one-pixel margin in the frame colour at the standard scale; the two bars of a fusion
// split at the middle; the inverted view's other form; and the background where no map shows.
// A 256-pixel bar shows each table entry on its own row (or column), so the probes know it.
#include "tests/views/palette/PaletteScene.h"

#include "platform/mfc/core/CGlobalData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palettetest {
namespace {

constexpr COLORREF kFrame = RGB(0x96, 0x96, 0x96); // "WindowFrameColor" by default
constexpr COLORREF kBlack = RGB(0, 0, 0);          // "BackgroundColor" by default

COLORREF Entry(std::int32_t identifier, int grey)
{
    const std::uint32_t entry = ColorMaps::GetColorMap(identifier).GetForm()->table[static_cast<std::size_t>(grey)];
    return RGB((entry >> 16) & 0xFF, (entry >> 8) & 0xFF, entry & 0xFF);
}

class PaletteDrawing : public PaletteScene {};

TEST_F(PaletteDrawing, VerticalSidesShowTheHighestGreyAtTheTopAndHorizontalOnesTheLowestAtTheLeft)
{
    struct Probe {
        POINT at;
        COLORREF colour;
    };
    struct Case {
        const char* name;
        int align;
        int width;
        int height;
        std::vector<Probe> probes;
    };
    // 256 bar pixels and the margin of 1 on both sides.
    const Case cases[] = {
        {"right (1)",
         1,
         12,
         258,
         {{{5, 1}, RGB(255, 255, 255)},
          {{5, 128}, RGB(128, 128, 128)},
          {{5, 256}, kBlack},
          {{0, 100}, kFrame},
          {{11, 100}, kFrame},
          {{5, 0}, kFrame},
          {{5, 257}, kFrame}}},
        {"left (3)", 3, 12, 258, {{{1, 1}, RGB(255, 255, 255)}, {{10, 2}, RGB(254, 254, 254)}, {{5, 256}, kBlack}}},
        {"bottom (2)",
         2,
         258,
         12,
         {{{1, 5}, kBlack},
          {{2, 5}, RGB(1, 1, 1)},
          {{256, 5}, RGB(255, 255, 255)},
          {{100, 0}, kFrame},
          {{100, 11}, kFrame},
          {{0, 5}, kFrame},
          {{257, 5}, kFrame}}},
        {"none of the sides (0)", 0, 258, 12, {{{1, 5}, kBlack}, {{256, 5}, RGB(255, 255, 255)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGrid(1, 1);
        View(0).Show(nullptr, ColorMaps::GetColorMap(kGrey));
        MakePalette(c.align, c.width, c.height);
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(std::to_string(probe.at.x) + ", " + std::to_string(probe.at.y));
            EXPECT_EQ(PaletteShows(probe.at), probe.colour);
        }
        qvtest::SaveWhenAsked(palette->GetSafeHwnd(),
                              (std::string("palette-align-") + std::to_string(c.align) + ".png").c_str());
    }
}

TEST_F(PaletteDrawing, AnInvertedViewShowsTheOtherFormOfItsMap)
{
    MakeGrid(1, 1);
    View(0).Show(nullptr, ColorMaps::GetColorMap(kHotIron));
    View(0).inverted = true;
    MakePalette(1, 12, 258);
    // Hot iron inverted: entry 255 - k of hot iron at grey k; the top row shows grey 255.
    EXPECT_EQ(PaletteShows({5, 1}), Entry(kHotIron, 0));
    EXPECT_EQ(PaletteShows({5, 256}), Entry(kHotIron, 255));
    EXPECT_EQ(PaletteShows({5, 128}), Entry(kHotIron, 127));
}

TEST_F(PaletteDrawing, TwoVerticalBarsShareTheMiddleRowOfTheirMargins)
{
    MakeGrid(1, 1);
    View(0).Show(nullptr, ColorMaps::GetColorMap(kGrey), ColorMaps::GetColorMap(kHotIron));
    MakePalette(3, 12, 101);
    // The first bar covers rows 0 to 50 and the second rows 50 to 100; their margins take rows 0,
    // 50 and 100.
    for (const int row : {0, 50, 100}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(PaletteShows({5, row}), kFrame);
    }
    for (const int row : {1, 25, 49}) {
        SCOPED_TRACE(row);
        const COLORREF shown = PaletteShows({5, row});
        EXPECT_TRUE(GetRValue(shown) == GetGValue(shown) && GetGValue(shown) == GetBValue(shown)) << std::hex << shown;
    }
    EXPECT_GT(GetRValue(PaletteShows({5, 1})), 240);
    EXPECT_LT(GetRValue(PaletteShows({5, 49})), 15);
    // The middle of the second bar is hot iron's red middle.
    const COLORREF middle = PaletteShows({5, 75});
    EXPECT_EQ(GetRValue(middle), 255);
    EXPECT_LT(GetGValue(middle), 20);
    EXPECT_EQ(GetBValue(middle), 0);

    const Json::Value maps = Description()["colormaps"];
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0]["type"].asString(), "GRAY");
    EXPECT_EQ(maps[1]["type"].asString(), "HotIron");
    const auto rect = [](const Json::Value& value) {
        return std::vector<int>{value["left"].asInt(), value["top"].asInt(), value["right"].asInt(),
                                value["bottom"].asInt()};
    };
    EXPECT_EQ(rect(maps[0]["rect"]), (std::vector<int>{1, 1, 11, 50}));
    EXPECT_EQ(rect(maps[1]["rect"]), (std::vector<int>{1, 51, 11, 100}));
    qvtest::SaveWhenAsked(palette->GetSafeHwnd(), "palette-two-bars.png");
}

TEST_F(PaletteDrawing, TwoHorizontalBarsSplitAtTheMiddleColumn)
{
    MakeGrid(1, 1);
    View(0).Show(nullptr, ColorMaps::GetColorMap(kGrey), ColorMaps::GetColorMap(kHotIron));
    MakePalette(2, 201, 12);
    // The second bar begins at column 100, its inner part at 101 with hot iron's darkest end.
    EXPECT_EQ(PaletteShows({100, 5}), kFrame);
    EXPECT_EQ(PaletteShows({101, 5}), Entry(kHotIron, 0));
    EXPECT_GT(GetRValue(PaletteShows({99, 5})), 240);
    // 99 columns show the 256 entries: the last one lies near hot iron's white end.
    EXPECT_EQ(GetRValue(PaletteShows({199, 5})), 255);
    EXPECT_GT(GetGValue(PaletteShows({199, 5})), 240);
    const Json::Value maps = Description()["colormaps"];
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0]["rect"]["right"].asInt(), 100);
    EXPECT_EQ(maps[1]["rect"]["left"].asInt(), 101);
}

TEST_F(PaletteDrawing, ABarTooSmallForItsMarginIsAllFrame)
{
    MakeGrid(1, 1);
    View(0).Show(nullptr, ColorMaps::GetColorMap(kGrey));
    MakePalette(1, 2, 50);
    EXPECT_EQ(PaletteShows({0, 10}), kFrame);
    EXPECT_EQ(PaletteShows({1, 10}), kFrame);
    // The inner rectangle collapses onto the outer one's corner.
    const Json::Value rect = Description()["colormaps"][0]["rect"];
    EXPECT_EQ(rect["left"].asInt(), 0);
    EXPECT_EQ(rect["top"].asInt(), 0);
    EXPECT_EQ(rect["right"].asInt(), 0);
    EXPECT_EQ(rect["bottom"].asInt(), 0);
}

TEST_F(PaletteDrawing, TheMarginIsTheWholeInterfaceScale)
{
    struct ScaleScope {
        explicit ScaleScope(double scale) { GetGlobalData().SetInterfaceScale(scale); }
        ~ScaleScope() { GetGlobalData().SetInterfaceScale(0); }
    } twice(2.5);
    MakeGrid(1, 1);
    View(0).Show(nullptr, ColorMaps::GetColorMap(kGrey));
    MakePalette(1, 12, 258);
    EXPECT_EQ(PaletteShows({1, 100}), kFrame);
    EXPECT_EQ(PaletteShows({5, 1}), kFrame);
    // 254 rows show the 256 entries: the ends lie within a step of white and black.
    EXPECT_GE(GetRValue(PaletteShows({2, 2})), 254);
    EXPECT_LE(GetRValue(PaletteShows({9, 255})), 1);
    EXPECT_EQ(PaletteShows({10, 100}), kFrame);
    const Json::Value rect = Description()["colormaps"][0]["rect"];
    EXPECT_EQ(
        (std::vector<int>{rect["left"].asInt(), rect["top"].asInt(), rect["right"].asInt(), rect["bottom"].asInt()}),
        (std::vector<int>{2, 2, 10, 256}));
}

TEST_F(PaletteDrawing, WithoutAMapTheBarShowsTheBackgroundSetting)
{
    const IntSettingScope background(L"Settings", L"BackgroundColor", static_cast<int>(RGB(0, 0, 200)));
    MakeGrid(1, 1);
    View(0).Show(nullptr, {});
    MakePalette(1, 12, 258);
    EXPECT_EQ(PaletteShows({5, 100}), RGB(0, 0, 200));
    EXPECT_EQ(PaletteShows({0, 100}), kFrame);
}

}
}
