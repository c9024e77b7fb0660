// The colouring and shadow pass of the text bitmaps, on buffers whose every pixel is known.
#include "views/drawers/TextShadowPass.h"

#include "platform/base/BitmapInfo.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CDC.h"
#include "tests/views/drawers/DrawerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace drawertest {
namespace {

constexpr std::uint32_t kWhiteText = 0x00FFFFFF;
constexpr COLORREF kText = 0x00332211;   // stored 0xFF112233
constexpr COLORREF kShadow = 0x00665544; // stored 0xFF445566
constexpr std::uint32_t kTextPixel = 0xFF112233;
constexpr std::uint32_t kShadowPixel = 0xFF445566;

TEST(TextShadowPass, ColoursTextAndGivesItsShadowByStyle)
{
    // Buffers in bottom-up rows: index row * width + x, row 0 the bottom screen row.
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<std::uint32_t> pixels;
        int style;
        std::vector<std::uint32_t> expected;
    };
    const std::uint32_t T = kTextPixel;
    const std::uint32_t S = kShadowPixel;
    const std::vector<Case> cases = {
        {"2 x 5 is too narrow",
         2,
         5,
         {0, kWhiteText, 0, 0, 0, 0, 0, 0, 0, 0},
         0,
         {0, kWhiteText, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"5 x 2 is too low", 5, 2, {0, kWhiteText, 0, 0, 0, 0, 0, 0, 0, 0}, 1, {0, kWhiteText, 0, 0, 0, 0, 0, 0, 0, 0}},
        // The centre: its screen neighbour down and right is the bottom row's right pixel.
        {"drop shadow", 3, 3, {0, 0, 0, 0, kWhiteText, 0, 0, 0, 0}, 0, {0, 0, S, 0, T, 0, 0, 0, 0}},
        {"outline", 3, 3, {0, 0, 0, 0, kWhiteText, 0, 0, 0, 0}, 1, {S, S, S, S, T, S, S, S, S}},
        {"any other style outlines", 3, 3, {0, 0, 0, 0, kWhiteText, 0, 0, 0, 0}, 7, {S, S, S, S, T, S, S, S, S}},
        // Text over text stays text, and a pixel that is not pure white stays as it is.
        {"two text pixels", 3, 3, {0, 0, 0, kWhiteText, kWhiteText, 0, 0, 0, 0}, 0, {0, S, S, T, T, 0, 0, 0, 0}},
        {"an almost white pixel is no text",
         3,
         3,
         {0, 0, 0, 0, 0x00FFFFFE, 0, 0, 0, 0},
         1,
         {0, 0, 0, 0, 0x00FFFFFE, 0, 0, 0, 0}},
        // On the edge the shadow falls outside and is dropped.
        {"text in the bottom right corner", 3, 3, {0, 0, kWhiteText, 0, 0, 0, 0, 0, 0}, 0, {0, 0, T, 0, 0, 0, 0, 0, 0}},
        {"3 x 2 is too low for a drop shadow", 3, 2, {0, 0, 0, 0, kWhiteText, 0}, 0, {0, 0, 0, 0, kWhiteText, 0}},
        // The pixel w - 1 before a last column's pixel is the first of its own row: no shadow
        // wraps round to the left edge.
        {"text in the last column", 3, 3, {0, 0, 0, 0, 0, kWhiteText, 0, 0, 0}, 0, {0, 0, 0, 0, 0, T, 0, 0, 0}},
        // Nothing lies before the first row in memory.
        {"text in the first row", 3, 3, {kWhiteText, 0, 0, 0, 0, 0, 0, 0, 0}, 0, {T, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Only an empty pixel takes the shadow: an almost white one is neither text nor empty.
        {"an almost white neighbour is not empty",
         3,
         3,
         {0, 0, 0x00FFFFFE, 0, kWhiteText, 0, 0, 0, 0},
         0,
         {0, 0, 0x00FFFFFE, 0, T, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> pixels = c.pixels;
        views::ApplyTextShadow(c.width, c.height, pixels.data(), kText, kShadow, c.style);
        EXPECT_EQ(pixels, c.expected);
    }
}

TEST(TextShadowPass, StoresColoursAsOpaqueRgb)
{
    std::vector<std::uint32_t> pixels(9, 0);
    pixels[4] = kWhiteText;
    views::ApplyTextShadow(3, 3, pixels.data(), RGB(0xFF, 0, 0), RGB(0, 0, 0), 0);
    EXPECT_EQ(pixels[4], 0xFFFF0000u);              // red: 0xFFRRGGBB
    EXPECT_EQ(pixels[2], 0xFF000000u);              // a black shadow is opaque, not "still 0"
    views::ApplyTextShadow(3, 3, nullptr, 0, 0, 0); // no buffer: nothing happens
}

TEST(TextShadowPass, AnOutlineGivesEveryNeighbourInsideTheBufferAndNoneAcrossItsEdges)
{
    // A single text pixel of a 4 x 4 buffer: a corner has 3 neighbours inside, an edge 5, an
    // inner pixel 8. A neighbour found by index alone would wrap round to the other edge.
    constexpr int kSide = 4;
    const struct {
        int x;
        int row;
        int shadowed;
    } cases[] = {
        {0, 0, 3}, {3, 0, 3}, {0, 3, 3}, {3, 3, 3}, {1, 0, 5}, {0, 2, 5}, {3, 1, 5}, {2, 3, 5}, {1, 1, 8}, {2, 2, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", row " << c.row);
        std::vector<std::uint32_t> pixels(kSide * kSide, 0);
        pixels[c.row * kSide + c.x] = kWhiteText;
        views::ApplyTextShadow(kSide, kSide, pixels.data(), kText, kShadow, 1);
        EXPECT_EQ(pixels[c.row * kSide + c.x], kTextPixel);
        int shadowed = 0;
        for (int row = 0; row < kSide; ++row) {
            for (int x = 0; x < kSide; ++x) {
                const std::uint32_t pixel = pixels[row * kSide + x];
                const bool next = std::abs(x - c.x) <= 1 && std::abs(row - c.row) <= 1 && (x != c.x || row != c.row);
                if (next) {
                    EXPECT_EQ(pixel, kShadowPixel) << x << ", " << row;
                } else if (x != c.x || row != c.row) {
                    EXPECT_EQ(pixel, 0u) << x << ", " << row;
                }
                shadowed += pixel == kShadowPixel ? 1 : 0;
            }
        }
        EXPECT_EQ(shadowed, c.shadowed);
    }
}

TEST(TextShadowPass, TextDrawnIntoABottomUpSectionHasItsDropShadowRightAndBelowOnScreen)
{
    constexpr int kWidth = 120;
    constexpr int kHeight = 40;
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    // What the screen target holds for them, 0x00RRGGBB.
    constexpr std::uint32_t kShownRed = 0x00FF0000;
    constexpr std::uint32_t kShownBlue = 0x000000FF;
    BITMAPINFO info{};
    info.bmiHeader = TopDownBitmapHeader(kWidth, kHeight, 32);
    info.bmiHeader.biHeight = kHeight; // bottom-up: the last screen row first in memory
    void* bits = nullptr;
    platform::GdiHandle<HBITMAP> section(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(section);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    std::fill_n(pixels, kWidth * kHeight, 0u);
    LOGFONTW look{};
    look.lfHeight = -24;
    look.lfWeight = FW_BOLD;
    look.lfQuality = NONANTIALIASED_QUALITY;
    platform::GdiHandle<HFONT> font(CreateFontIndirectW(&look));
    ASSERT_TRUE(font);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    const HGDIOBJ previousBitmap = memory.SelectObject(section.Get());
    const HGDIOBJ previousFont = memory.SelectObject(font.Get());
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(RGB(255, 255, 255));
    RECT place{4, 4, kWidth - 4, kHeight - 4};
    DrawTextW(memory.GetSafeHdc(), L"HT 17", -1, &place, DT_NOPREFIX | DT_SINGLELINE);
    GdiFlush();
    // As the text drawers do: only the colour tells the text.
    for (int i = 0; i < kWidth * kHeight; ++i)
        pixels[i] &= 0x00FFFFFFu;
    ASSERT_GT(std::count(pixels, pixels + kWidth * kHeight, kWhiteText), 0);

    views::ApplyTextShadow(kWidth, kHeight, pixels, kRed, kBlue, 0);
    PixelTarget screen(kWidth, kHeight);
    ASSERT_TRUE(BitBlt(screen.dc.GetSafeHdc(), 0, 0, kWidth, kHeight, memory.GetSafeHdc(), 0, 0, SRCCOPY));
    memory.SelectObject(previousFont);
    memory.SelectObject(previousBitmap);
    SaveWhenAsked(screen, "text-shadow-drop.png");

    // Probed as the screen shows them, y downwards.
    int text = 0;
    int shadow = 0;
    bool upLeftOfTextIsBackground = false;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t shown = screen.At(x, y);
            if (shown == kShownRed) {
                ++text;
                // The bottom row and right column have no screen pixel beyond them.
                const std::uint32_t downRight = screen.At(x + 1, y + 1);
                if (x + 1 < kWidth && y + 1 < kHeight) {
                    EXPECT_TRUE(downRight == kShownRed || downRight == kShownBlue) << x << ", " << y;
                }
                if (x > 0 && y > 0 && screen.At(x - 1, y - 1) == 0)
                    upLeftOfTextIsBackground = true;
            } else if (shown == kShownBlue) {
                ++shadow;
                EXPECT_EQ(screen.At(x - 1, y - 1), kShownRed) << x << ", " << y;
            } else {
                EXPECT_EQ(shown, 0u) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(text, 0);
    EXPECT_GT(shadow, 0);
    EXPECT_TRUE(upLeftOfTextIsBackground) << "a drop shadow, not an outline";
}
}
}
