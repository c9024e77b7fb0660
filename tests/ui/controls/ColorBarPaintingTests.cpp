// The colour bar the colour-map controls share, painted into a memory picture and read back: the
// grey index of each column, single maps and fusion pairs, bars without columns, and the label
// drawn white on its black shadow.
#include "ui/controls/ColorBarPainting.h"

#include "imagedata/ColorMaps.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/Text.h"
#include "tests/thumbnails/cellimage/CellCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace colorbartest {
namespace {

using cellimagetest::CellCanvas;
using ColorMaps::ColorMap;
using ColorMaps::GetColorMap;

constexpr COLORREF kFill = RGB(10, 200, 30);

COLORREF Grey(int k)
{
    return RGB(k, k, k);
}

// Fusion maps by their normal identifiers.
ColorMap Fusion(int identifier)
{
    return GetColorMap(identifier);
}

TEST(ColorBarColumns, EachColumnShowsTheGreyOfTheRunningSum)
{
    struct Probe {
        int column;
        int grey;
    };
    struct Case {
        const char* name;
        RECT bar;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"one column holds grey 0", {5, 2, 6, 12}, {{0, 0}}},
        {"two columns split at 128", {5, 2, 7, 12}, {{0, 0}, {1, 128}}},
        {"256 columns, one grey each", {3, 1, 259, 9}, {{0, 0}, {1, 1}, {127, 127}, {128, 128}, {255, 255}}},
        // 256 / 300 has no exact binary form: the running sum passes 64 and 192 a column late.
        {"300 columns",
         {0, 0, 300, 4},
         {{0, 0}, {1, 0}, {2, 1}, {74, 63}, {75, 63}, {76, 64}, {150, 128}, {225, 191}, {226, 192}, {299, 255}}},
    };
    const ColorMap grey = GetColorMap(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellCanvas canvas(320, 16, kFill);
        colorbar::PaintColorBar(canvas.dc.GetSafeHdc(), c.bar.left, c.bar.top, c.bar.right, c.bar.bottom, grey, {});
        const int columns = c.bar.right - c.bar.left;
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(probe.column);
            EXPECT_EQ(colorbar::ColumnGrey(probe.column, columns), probe.grey);
            const LONG x = c.bar.left + probe.column;
            EXPECT_EQ(canvas.At(x, c.bar.top), Grey(probe.grey));
            EXPECT_EQ(canvas.At(x, c.bar.bottom - 1), Grey(probe.grey));
            // The columns run from the top edge to just above the bottom edge.
            if (c.bar.top > 0) {
                EXPECT_EQ(canvas.At(x, c.bar.top - 1), kFill);
            }
            EXPECT_EQ(canvas.At(x, c.bar.bottom), kFill);
        }
        const LONG middle = (c.bar.top + c.bar.bottom) / 2;
        if (c.bar.left > 0) {
            EXPECT_EQ(canvas.At(c.bar.left - 1, middle), kFill);
        }
        EXPECT_EQ(canvas.At(c.bar.right, middle), kFill) << "the right edge is outside the bar";
    }
}

TEST(ColorBarColumns, MapsGiveTheirEntriesAndPartnersAddTheOppositeGrey)
{
    struct Probe {
        int column; // of a 256-wide bar: the column is the grey
        COLORREF colour;
    };
    struct Case {
        const char* name;
        ColorMap map;
        ColorMap partner;
        std::vector<Probe> probes;
    };
    // Partner entries at grey j = 255 - k, from the fusion tables: 1A (j, j/2, 0), 1B (0, j/2, j),
    // 2A (j, 0, j/2), 2B (0, j, j/2), 3A (j/2, j, 0), 3B (j/2, 0, j).
    const Case cases[] = {
        {"hot iron", GetColorMap(2), {}, {{0, RGB(0, 0, 0)}, {128, RGB(255, 0, 0)}, {129, RGB(255, 2, 0)}}},
        {"hot iron inverted reads the table backwards",
         GetColorMap(5),
         {},
         {{127, RGB(255, 0, 0)}, {255, RGB(0, 0, 0)}}},
        {"grey with 1A",
         GetColorMap(0),
         Fusion(66),
         {{0, RGB(255, 127, 0)}, {100, RGB(255, 177, 100)}, {255, RGB(255, 255, 255)}}},
        {"grey with 1B", GetColorMap(0), Fusion(68), {{0, RGB(0, 127, 255)}, {100, RGB(100, 177, 255)}}},
        {"grey with 2A", GetColorMap(0), Fusion(70), {{0, RGB(255, 0, 127)}, {100, RGB(255, 100, 177)}}},
        {"grey with 2B", GetColorMap(0), Fusion(72), {{0, RGB(0, 255, 127)}, {100, RGB(100, 255, 177)}}},
        {"grey with 3A", GetColorMap(0), Fusion(74), {{0, RGB(127, 255, 0)}, {100, RGB(177, 255, 100)}}},
        {"grey with 3B", GetColorMap(0), Fusion(76), {{0, RGB(127, 0, 255)}, {100, RGB(177, 100, 255)}}},
        // 1A at k (k, k/2, 0) plus 1B at 255 - k: red rises, blue falls, green stays near 127.
        {"the 1A and 1B pair is a full-colour ramp",
         Fusion(66),
         Fusion(68),
         {{0, RGB(0, 127, 255)}, {101, RGB(101, 127, 154)}, {255, RGB(255, 127, 0)}}},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.map);
        CellCanvas canvas(256, 16, kFill);
        colorbar::PaintColorBar(canvas.dc.GetSafeHdc(), 0, 0, 256, 16, c.map, c.partner);
        canvas.Save("color-bar-" + std::to_string(index++) + ".png");
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(probe.column);
            EXPECT_EQ(canvas.At(probe.column, 1), probe.colour);
            EXPECT_EQ(colorbar::ColumnColour(c.map, c.partner, probe.column), probe.colour);
        }
    }
}

TEST(ColorBarColumns, ABarWithoutColumnsOrWithoutAMapPaintsNothing)
{
    struct Case {
        const char* name;
        RECT bar;
        ColorMap map;
    };
    const Case cases[] = {
        {"zero width", {10, 2, 10, 14}, GetColorMap(2)},
        {"right edge left of the left edge", {20, 2, 4, 14}, GetColorMap(2)},
        {"zero height", {4, 8, 40, 8}, GetColorMap(2)},
        {"no map", {4, 2, 40, 14}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CellCanvas canvas(48, 16, kFill);
        colorbar::PaintColorBar(canvas.dc.GetSafeHdc(), c.bar.left, c.bar.top, c.bar.right, c.bar.bottom, c.map, {});
        EXPECT_EQ(canvas.Count(canvas.Area(), [](COLORREF colour) { return colour != kFill; }), 0);
    }
}

TEST(ColorBarColumns, ThePenAndPositionOfTheDcAreKept)
{
    CellCanvas canvas(40, 8, kFill);
    const HDC dc = canvas.dc.GetSafeHdc();
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    MoveToEx(dc, 3, 5, nullptr);
    colorbar::PaintColorBar(dc, 0, 0, 40, 8, GetColorMap(2), {});
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    POINT position{};
    MoveToEx(dc, 0, 0, &position);
    EXPECT_EQ(position.x, 3);
    EXPECT_EQ(position.y, 5);
}

// Text without smoothing, so that every pixel of a glyph is the text colour exactly.
platform::GdiHandle<HFONT> CrispFont()
{
    return platform::GdiHandle<HFONT>(
        CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, nullptr));
}

TEST(ColorBarLabel, TheLabelIsWhiteOverABlackShadowOnePixelRightAndDown)
{
    CellCanvas canvas(120, 24, RGB(128, 128, 128));
    const HDC dc = canvas.dc.GetSafeHdc();
    const auto font = CrispFont();
    SelectObject(dc, font.Get());
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, OPAQUE);
    const RECT rect{0, 0, 120, 24};
    colorbar::DrawColorBarLabel(dc, rect, L"Hot iron", DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    canvas.Save("color-bar-label.png");

    const auto white = [](COLORREF colour) { return colour == RGB(255, 255, 255); };
    const auto black = [](COLORREF colour) { return colour == RGB(0, 0, 0); };
    const RECT face = canvas.InkBox(white);
    const RECT shadow = canvas.InkBox(black);
    ASSERT_LT(face.left, face.right) << "the label is drawn in white";
    ASSERT_LT(shadow.left, shadow.right) << "and in black";
    // The shadow's lowest and rightmost ink is never under the face.
    EXPECT_EQ(shadow.right, face.right + 1);
    EXPECT_EQ(shadow.bottom, face.bottom + 1);
    EXPECT_EQ(canvas.At(0, 0), RGB(128, 128, 128)) << "the background is transparent";
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
}

TEST(ColorBarLabel, AmpersandsAreDrawnAsTheyStand)
{
    // With prefix processing "&&" would draw a single "&".
    const auto inkWidth = [](const wchar_t* label) {
        CellCanvas canvas(60, 24, RGB(128, 128, 128));
        const auto font = CrispFont();
        SelectObject(canvas.dc.GetSafeHdc(), font.Get());
        colorbar::DrawColorBarLabel(canvas.dc.GetSafeHdc(), RECT{0, 0, 60, 24}, label, DT_LEFT | DT_SINGLELINE);
        const RECT box = canvas.InkBox([](COLORREF colour) { return colour == RGB(255, 255, 255); });
        return box.right - box.left;
    };
    const LONG one = inkWidth(L"&");
    ASSERT_GT(one, 0);
    EXPECT_GT(inkWidth(L"&&"), one + one / 2);
}

TEST(ColorMapLabels, GreyAndUnnamedMapsHaveNoLabel)
{
    const std::uint32_t entry = 0x00FF0000u;
    struct Case {
        const char* name;
        ColorMap map;
        std::wstring label;
    };
    const Case cases[] = {
        {"grey", GetColorMap(0), L""},
        {"grey inverted", GetColorMap(3), L""},
        {"hot iron", GetColorMap(2), L"Hot iron"},
        {"hot iron inverted", GetColorMap(5), L"Hot iron (inv.)"},
        {"fusion", GetColorMap(66), L""},
        {"from a colour table", ColorMaps::CreateColorMap(1, &entry), L""},
        {"empty", {}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetColorMapLabel(c.map), c.label);
    }
}

}
}
