// The shipped caption-button styles as the English pack (this program's resource module) gives
// them: sixteen glyph images a scale, each its glyph in its own colour on clear ground, the
// normal and disabled colours taken from the two colours a window passes.
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kClear = 0;
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kGrey = 0xFFA9A9A9u;
constexpr std::uint32_t kDarkGlyph = 0xFFCDCDCDu;

struct Scale {
    const wchar_t* name;
    int side;
    int line;
};
constexpr Scale kScales[] = {
    {L"CAPTION_BUTTON_100", 10, 1},
    {L"CAPTION_BUTTON_125", 12, 1},
    {L"CAPTION_BUTTON_150", 15, 1},
    {L"CAPTION_BUTTON_200", 20, 2},
};

// Pixel (x, y) of image `image` of the strip.
std::uint32_t At(const CSkinnedControlRenderer* renderer, const Scale& scale, int image, int x, int y)
{
    return styletest::StripPixel(renderer, image * scale.side + x, y);
}

TEST(CaptionButtonStyles, EveryScaleHasSixteenGlyphsOfItsSize)
{
    const SkinnedParameterSet light{{WORD{0}, RGB(0, 0, 0)}, {WORD{15}, RGB(169, 169, 169)}};
    for (const Scale& scale : kScales) {
        SCOPED_TRACE(std::string(scale.name, scale.name + std::char_traits<wchar_t>::length(scale.name)));
        const CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(scale.name, light);
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetImageCount(), 16u);
        EXPECT_EQ(renderer->GetImageSize(), CSize(scale.side, scale.side));
        const int n = scale.side;
        const int p = scale.line;
        const int middle = n / 2 - p / 2;
        const int offset = n / 5;
        for (int state = 0; state < 4; ++state) {
            SCOPED_TRACE(testing::Message() << "state " << state);
            // Close: hot and pressed white, disabled grey, normal black.
            const std::uint32_t closeColour = state == 3 ? kGrey : (state == 0 ? kBlack : kWhite);
            const std::uint32_t otherColour = state == 3 ? kGrey : kBlack;
            EXPECT_EQ(At(renderer, scale, state, 0, 0), closeColour);
            EXPECT_EQ(At(renderer, scale, state, n - 1, n - 1), closeColour);
            EXPECT_EQ(At(renderer, scale, state, n - 1, 0), closeColour);
            EXPECT_EQ(At(renderer, scale, state, n / 2, 0), kClear);
            // Minimise: the middle line.
            EXPECT_EQ(At(renderer, scale, 4 + state, 0, middle), otherColour);
            EXPECT_EQ(At(renderer, scale, 4 + state, n - 1, middle + p - 1), otherColour);
            EXPECT_EQ(At(renderer, scale, 4 + state, n / 2, middle - 1), kClear);
            EXPECT_EQ(At(renderer, scale, 4 + state, n / 2, middle + p), kClear);
            // Maximise: the square's outline, the lines p wide.
            EXPECT_EQ(At(renderer, scale, 8 + state, p - 1, p - 1), otherColour);
            EXPECT_EQ(At(renderer, scale, 8 + state, n - p, n / 2), otherColour);
            EXPECT_EQ(At(renderer, scale, 8 + state, p, p), kClear);
            // Restore: the back square from (offset, 0), the front one from (0, offset).
            EXPECT_EQ(At(renderer, scale, 12 + state, offset, 0), otherColour);
            EXPECT_EQ(At(renderer, scale, 12 + state, 0, offset), otherColour);
            EXPECT_EQ(At(renderer, scale, 12 + state, 0, 0), kClear);
            EXPECT_EQ(At(renderer, scale, 12 + state, n - 1, offset + p), otherColour);
            EXPECT_EQ(At(renderer, scale, 12 + state, offset, offset + p), kClear);
        }
    }
}

// Whether pixel (x, y) of a glyph square of side n with lines p wide belongs to the glyph of
// `image` / 4, worked from the shapes the window draws with lines: the two diagonals of the
// square p wide, the middle rows, the square's outline, and for restore a back square of side
// n - o from (o, 0) behind a front one from (0, o), o = n / 5.
bool OnGlyph(int glyph, int n, int p, int x, int y)
{
    switch (glyph) {
    case 0:
        return (x - y >= 0 && x - y < p) || (x + y > n - 1 - p && x + y <= n - 1);
    case 1:
        return y >= n / 2 - p / 2 && y < n / 2 - p / 2 + p;
    case 2:
        return x < p || x >= n - p || y < p || y >= n - p;
    default: {
        const int o = n / 5;
        const int side = n - o;
        if (x < side && y >= o)
            return x < p || x >= side - p || y < o + p || y >= n - p;
        if (x >= o && y < side)
            return x < o + p || x >= n - p || y < p || y >= side - p;
        return false;
    }
    }
}

TEST(CaptionButtonStyles, EveryImageIsItsGlyphAndNothingElse)
{
    const SkinnedParameterSet light{{WORD{0}, RGB(0, 0, 0)}, {WORD{15}, RGB(169, 169, 169)}};
    for (const Scale& scale : kScales) {
        SCOPED_TRACE(std::string(scale.name, scale.name + std::char_traits<wchar_t>::length(scale.name)));
        const CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(scale.name, light);
        ASSERT_NE(renderer, nullptr);
        for (int image = 0; image < 16; ++image) {
            const int state = image % 4;
            const bool closeLit = image < 4 && (state == 1 || state == 2);
            const std::uint32_t colour = state == 3 ? kGrey : (closeLit ? kWhite : kBlack);
            int wrong = 0;
            for (int y = 0; y < scale.side; ++y)
                for (int x = 0; x < scale.side; ++x) {
                    const std::uint32_t expected = OnGlyph(image / 4, scale.side, scale.line, x, y) ? colour : kClear;
                    const std::uint32_t actual = At(renderer, scale, image, x, y);
                    if (actual != expected && ++wrong <= 3)
                        ADD_FAILURE() << "image " << image << " pixel (" << x << ", " << y << "): " << std::hex
                                      << actual << " instead of " << expected;
                }
            EXPECT_EQ(wrong, 0) << "image " << image;
        }
    }
}

TEST(CaptionButtonStyles, TheWindowsColoursDriveTheNormalAndDisabledGlyphs)
{
    const SkinnedParameterSet dark{{WORD{0}, RGB(205, 205, 205)}, {WORD{15}, RGB(120, 130, 140)}};
    const Scale& scale = kScales[0];
    const CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(scale.name, dark);
    ASSERT_NE(renderer, nullptr);
    struct Case {
        int image;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {0, kDarkGlyph},  {4, kDarkGlyph},  {8, kDarkGlyph},   {12, kDarkGlyph},  // normal
        {3, 0xFF78828Cu}, {7, 0xFF78828Cu}, {11, 0xFF78828Cu}, {15, 0xFF78828Cu}, // disabled
        {1, kWhite},      {2, kWhite},                                            // close hot, pressed
        {5, kBlack},      {10, kBlack},     {14, kBlack},                         // the others hot, pressed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "image " << c.image);
        // Pixel (offset, 0) lies on every glyph but minimise's, whose line is row 5.
        const int y = c.image >= 4 && c.image < 8 ? 5 : 0;
        const int x = c.image >= 12 ? 2 : 0;
        EXPECT_EQ(At(renderer, scale, c.image, x, y), c.colour);
    }
}

}
