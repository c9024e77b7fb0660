// The colouring and shadow pass of the text bitmaps, on buffers whose every pixel is known.
#include "views/drawers/TextShadowPass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace drawertest {
namespace {

constexpr std::uint32_t kWhite = 0x00FFFFFF;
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
        {"2 x 5 is too narrow", 2, 5, {0, kWhite, 0, 0, 0, 0, 0, 0, 0, 0}, 0, {0, kWhite, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"5 x 2 is too low", 5, 2, {0, kWhite, 0, 0, 0, 0, 0, 0, 0, 0}, 1, {0, kWhite, 0, 0, 0, 0, 0, 0, 0, 0}},
        // The centre: its screen neighbour down and right is the bottom row's right pixel.
        {"drop shadow", 3, 3, {0, 0, 0, 0, kWhite, 0, 0, 0, 0}, 0, {0, 0, S, 0, T, 0, 0, 0, 0}},
        {"outline", 3, 3, {0, 0, 0, 0, kWhite, 0, 0, 0, 0}, 1, {S, S, S, S, T, S, S, S, S}},
        {"any other style outlines", 3, 3, {0, 0, 0, 0, kWhite, 0, 0, 0, 0}, 7, {S, S, S, S, T, S, S, S, S}},
        // Text over text stays text, and a pixel that is not pure white stays as it is.
        {"two text pixels", 3, 3, {0, 0, 0, kWhite, kWhite, 0, 0, 0, 0}, 0, {0, S, S, T, T, 0, 0, 0, 0}},
        {"an almost white pixel is no text",
         3,
         3,
         {0, 0, 0, 0, 0x00FFFFFE, 0, 0, 0, 0},
         1,
         {0, 0, 0, 0, 0x00FFFFFE, 0, 0, 0, 0}},
        // On the edge the shadow falls outside and is dropped.
        {"text in the bottom right corner", 3, 3, {0, 0, kWhite, 0, 0, 0, 0, 0, 0}, 0, {0, 0, T, 0, 0, 0, 0, 0, 0}},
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
    pixels[4] = kWhite;
    views::ApplyTextShadow(3, 3, pixels.data(), RGB(0xFF, 0, 0), RGB(0, 0, 0), 0);
    EXPECT_EQ(pixels[4], 0xFFFF0000u);              // red: 0xFFRRGGBB
    EXPECT_EQ(pixels[2], 0xFF000000u);              // a black shadow is opaque, not "still 0"
    views::ApplyTextShadow(3, 3, nullptr, 0, 0, 0); // no buffer: nothing happens
}

}
}
