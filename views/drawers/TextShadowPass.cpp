/*
 * Turns white text on a zeroed bitmap into coloured text with a shadow, in place and in one pass.
 * Exact pixel values serve as the state: 0x00FFFFFF is text still to be handled, 0 is free
 * background, and whatever is written has alpha 0xFF, so it is never mistaken for either.
 */
#include "views/drawers/TextShadowPass.h"

namespace views {

namespace {

constexpr std::uint32_t kTextWhite = 0x00FFFFFF;

// COLORREF holds red in its lowest byte, the bitmap holds blue there, so the two are swapped:
// 0x00332211 becomes 0xFF112233.
constexpr std::uint32_t OpaquePixelOf(COLORREF colour)
{
    const std::uint32_t red = colour & 0xFF;
    const std::uint32_t green = (colour >> 8) & 0xFF;
    const std::uint32_t blue = (colour >> 16) & 0xFF;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

// Neighbour offsets as (x, row) in bottom-up rows: a row further down the screen is a row lower
// in memory.
struct Offset {
    int dx;
    int drow;
};
constexpr Offset kDropShadow[] = {{1, -1}};
constexpr Offset kOutline[] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// Offsets and count are template arguments, so each shadow style gets its own instance of the
// loop.
template <const Offset* Offsets, int Count>
void ShadowText(int width, int height, std::uint32_t* __restrict pixels, std::uint32_t text, std::uint32_t shadow)
{
    for (int row = 0; row < height; ++row) {
        std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * width;
        for (int x = 0; x < width; ++x) {
            if (line[x] != kTextWhite)
                continue;
            line[x] = text;
            for (int i = 0; i < Count; ++i) {
                const int nx = x + Offsets[i].dx;
                const int nrow = row + Offsets[i].drow;
                if (nx < 0 || nx >= width || nrow < 0 || nrow >= height)
                    continue;
                // With a width of 5, drop-shadowed text at x 2, row 2 reaches index 1 * 5 + 3 = 8.
                std::uint32_t& neighbour = pixels[static_cast<std::ptrdiff_t>(nrow) * width + nx];
                // A text pixel not reached yet is still white and keeps its turn.
                if (neighbour == 0)
                    neighbour = shadow;
            }
        }
    }
}

}

void ApplyTextShadow(int width, int height, std::uint32_t* pixels, COLORREF textColour, COLORREF shadowColour,
                     int style)
{
    if (pixels == nullptr || width < 3 || height < 3)
        return;
    const std::uint32_t text = OpaquePixelOf(textColour);
    const std::uint32_t shadow = OpaquePixelOf(shadowColour);
    if (style == 0)
        ShadowText<kDropShadow, 1>(width, height, pixels, text, shadow);
    else
        ShadowText<kOutline, 8>(width, height, pixels, text, shadow);
}

}
