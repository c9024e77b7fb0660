// The control styles the skinned button loads, as the English pack carries them: each family
// runs with the state count, frame size and margins the button draws by, paints every frame it
// declares, and tells its looks apart.
#include "tests/ui/controls/StyleBytes.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/SkinnedControlRendererCache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace buttonstyles {

// Styles that share one geometry: how many frames the strip has, the size of one frame, and the
// four margins in the order left, top, right, bottom.
struct Family {
    std::vector<std::wstring> names;
    UINT states;
    CSize size;
    WORD left, top, right, bottom;
};

// Builds one name for each middle part, as in CHECK_BOX_THRESHOLD_ + BLUE + _13X13. An empty
// middle is allowed and gives names such as COMBOBOX_ARROW_DOWN_THRESHOLD_100.
std::vector<std::wstring> Each(const std::wstring& prefix, std::initializer_list<const wchar_t*> middles,
                               const std::wstring& suffix)
{
    std::vector<std::wstring> names;
    for (const wchar_t* middle : middles) {
        std::wstring name = prefix;
        name.append(middle).append(suffix);
        names.push_back(std::move(name));
    }
    return names;
}

// The frame `frame` of the strip as its pixels.
std::vector<std::uint32_t> FramePixels(const CSkinnedControlRenderer& renderer, UINT frame)
{
    // Frames lie side by side in the strip, so frame 2 of a 13 pixel wide style starts at x = 26.
    // Pixels are gathered row by row, which makes two frames of one style comparable as plain
    // vectors.
    const CSize size = renderer.GetImageSize();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(styletest::StripPixel(&renderer, static_cast<int>(frame) * size.cx + x, y));
    return pixels;
}

TEST(ButtonStyles, EveryFamilyLoadsWithTheGeometryTheButtonDrawsBy)
{
    const std::vector<Family> families = {
        {Each(L"BUTTON_THRESHOLD_", {L"BLUE", L"BW", L"ORANGE"}, L""), 6, {7, 7}, 3, 3, 3, 3},
        {Each(L"CHECK_BOX_THRESHOLD_", {L"BLUE", L"BW", L"ORANGE"}, L"_13X13"), 12, {13, 13}, 0, 0, 0, 0},
        {Each(L"CHECK_BOX_THRESHOLD_", {L"BLUE", L"BW", L"ORANGE"}, L"_16X16"), 12, {16, 16}, 0, 0, 0, 0},
        {Each(L"CHECK_BOX_THRESHOLD_", {L"BLUE", L"BW", L"ORANGE"}, L"_20X20"), 12, {20, 20}, 0, 0, 0, 0},
        {Each(L"RADIO_BUTTON_THRESHOLD_", {L"BLUE", L"BW", L"ORANGE"}, L"_13X13"), 8, {13, 13}, 0, 0, 0, 0},
        {Each(L"RADIO_BUTTON_THRESHOLD_", {L"BLUE", L"BW", L"ORANGE"}, L"_16X16"), 8, {16, 16}, 0, 0, 0, 0},
        {Each(L"RADIO_BUTTON_THRESHOLD_", {L"BLUE", L"BW", L"ORANGE"}, L"_20X20"), 8, {20, 20}, 0, 0, 0, 0},
        {Each(L"COMBOBOX_ARROW_DOWN_THRESHOLD_", {L"", L"BW_"}, L"100"), 8, {10, 7}, 0, 0, 0, 0},
        {Each(L"COMBOBOX_ARROW_DOWN_THRESHOLD_", {L"", L"BW_"}, L"125"), 8, {9, 6}, 0, 0, 0, 0},
        {Each(L"COMBOBOX_ARROW_DOWN_THRESHOLD_", {L"", L"BW_"}, L"150"), 8, {11, 7}, 0, 0, 0, 0},
        {Each(L"COMBOBOX_ARROW_DOWN_THRESHOLD_", {L"", L"BW_"}, L"200"), 8, {14, 9}, 0, 0, 0, 0},
        {Each(L"COMBOBOX_ARROW_RIGHT_THRESHOLD_", {L"", L"BW_"}, L"100"), 8, {6, 11}, 0, 0, 0, 0},
        {Each(L"COMBOBOX_ARROW_RIGHT_THRESHOLD_", {L"", L"BW_"}, L"125"), 8, {6, 9}, 0, 0, 0, 0},
        {Each(L"COMBOBOX_ARROW_RIGHT_THRESHOLD_", {L"", L"BW_"}, L"150"), 8, {7, 11}, 0, 0, 0, 0},
        {Each(L"COMBOBOX_ARROW_RIGHT_THRESHOLD_", {L"", L"BW_"}, L"200"), 8, {9, 14}, 0, 0, 0, 0},
        {{L"GROUP_BOX_METRO", L"GROUP_BOX_METRO_BW"}, 1, {4, 4}, 1, 1, 2, 2},
    };
    for (const Family& family : families) {
        for (const std::wstring& name : family.names) {
            // Copying character by character suits these names because they are plain ASCII.
            SCOPED_TRACE(std::string(name.begin(), name.end()));
            CSkinnedControlRenderer* renderer = GetSkinnedControlRenderer(name.c_str(), {});
            // Ends the whole test when a style is missing, since everything below reads through
            // the pointer.
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(renderer->GetImageCount(), family.states);
            EXPECT_EQ(renderer->GetImageSize(), family.size);
            const CSkinnedControlRenderer::StyleHeader& header = renderer->Header();
            EXPECT_EQ(header.left, family.left);
            EXPECT_EQ(header.top, family.top);
            EXPECT_EQ(header.right, family.right);
            EXPECT_EQ(header.bottom, family.bottom);
            // Every state of a family looks different, but the arrows repeat their four looks
            // for buttons after those for combo boxes: each half, the button's frames 4 to 7
            // among them, tells its four looks apart.
            const bool arrow = family.states == 8 && family.size.cx != family.size.cy;
            const UINT run = arrow ? 4 : family.states;
            // Collects the looks of the whole strip, while the set inside the loop starts afresh
            // for each run.
            std::set<std::vector<std::uint32_t>> all;
            // An arrow style takes two passes, frames 0 to 3 and 4 to 7. Other families take one
            // pass over all their states.
            for (UINT first = 0; first < family.states; first += run) {
                std::set<std::vector<std::uint32_t>> looks;
                for (UINT frame = first; frame < first + run; ++frame) {
                    const std::vector<std::uint32_t> pixels = FramePixels(*renderer, frame);
                    ASSERT_FALSE(pixels.empty());
                    int painted = 0;
                    // The top byte is the pixel's alpha, so a pixel counts as painted as soon as
                    // it is not fully transparent.
                    for (const std::uint32_t pixel : pixels)
                        painted += (pixel >> 24) != 0 ? 1 : 0;
                    EXPECT_GT(painted, 0) << "frame " << frame << " is empty";
                    looks.insert(pixels);
                    all.insert(pixels);
                }
                // The set drops duplicates, so a size below the run means that two frames of the
                // run look the same.
                EXPECT_EQ(looks.size(), run) << "frames from " << first;
            }
            // For arrows this proves the repetition: eight frames went in and only four looks may
            // remain, so the second half matches the first. For the others the number equals the
            // state count, 12 for a check box.
            EXPECT_EQ(all.size(), run);
        }
    }
}

}
