// The content rectangle of roaming views, on phantoms whose content and padding the test places.
#include "objectmodel/Slice_C.h"

#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/objectmodel/SliceTestImages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// One painted rectangle. Both edges count, so {0, 10, 39, 69} covers 40 columns by 60 rows, 2400
// of the 8000 samples in a default frame.
struct Block {
    std::int32_t left, top, right, bottom;  // inclusive
    std::uint32_t value;
};

// A 100 x 80 frame of `background` with the blocks painted over it in order.
std::vector<std::uint32_t> Phantom(std::uint32_t background, const std::vector<Block>& blocks, std::int32_t width = 100,
                                   std::int32_t height = 80)
{
    // Samples lie row by row, so column 39 of row 10 is at index 10 * 100 + 39 = 1039. Blocks have
    // to fit the frame: a column of 100 would land in column 0 of the next row.
    std::vector<std::uint32_t> samples(static_cast<std::size_t>(width * height), background);
    // Where blocks overlap, the later one wins.
    for (const Block& block : blocks) {
        for (std::int32_t y = block.top; y <= block.bottom; ++y)
            for (std::int32_t x = block.left; x <= block.right; ++x)
                samples[static_cast<std::size_t>(y * width + x)] = block.value;
    }
    return samples;
}

// The frame size is fixed at 100 x 80, so samples must hold 8000 * samplesPerPixel values. The
// tests pass -1 as padding for an image that has no padding value.
utility::intrusive_ptr<Slice_C> MakeImage(const std::vector<std::uint32_t>& samples, std::int32_t bits,
                                          std::int32_t padding, std::int32_t paddingLimit = -1,
                                          std::int32_t samplesPerPixel = 1)
{
    slicetest::SourceShape shape;
    shape.columns = 100;
    shape.rows = 80;
    shape.bitsAllocated = bits;
    shape.bitsStored = bits;
    shape.samplesPerPixel = samplesPerPixel;
    shape.padding = padding;
    shape.paddingLimit = paddingLimit;
    const auto image = slicetest::MakeSlice(slicetest::MakeSeries("MG"), slicetest::kDigitalMammography);
    image->SetFrameSource(slicetest::MakeSource(shape, samples));
    return image;
}

// The cache is reset after the write so that the next read sees the new value. A failed ASSERT
// leaves only this helper, not the calling test, and then skips the reset.
void SetCrop(bool on)
{
    ASSERT_TRUE(Profile::WriteRegistryInt(L"Settings", L"ImageRoamingCrop", on ? 1 : 0));
    Settings::ResetCache();
}

// Starts from empty settings; the tests still set the crop switch themselves instead of relying on
// its default.
class SliceContentBoundsTest : public ::testing::Test {
protected:
    void SetUp() override { slicetest::UseEmptySettings(); }
};

// The breast: columns 0..39, rows 10..69; a label at columns 80..89, rows 0..4.
const std::vector<Block> kBreastAndLabel = {{0, 10, 39, 69, 500}, {80, 0, 89, 4, 900}};

TEST_F(SliceContentBoundsTest, CropFindsTheContentOnTheSearchedSide)
{
    SetCrop(true);
    struct Case {
        const char* what;
        std::vector<Block> blocks;
        bool oriented;
        std::int32_t mode;
        RECT expected;
    };
    // Serves as input for mode 0 and as a marker elsewhere: its odd values make a rectangle that
    // was never written easy to recognise.
    const RECT caller{5, 6, 7, 8};
    // Mirroring replaces left by 100 - right and right by 100 - left, so columns 0..39 become
    // 61..100 and the caller's 5..7 becomes 93..95. Unmirrored mode 1 ends at the empty columns
    // 40..79, which also keeps the label's rows out and leaves top at 10; mode 2 reaches the
    // label, giving right 89 and top 0. With orientation the two modes change sides. The 5 x 5
    // block is 25 of 8000 samples, about 0.3 per cent.
    const Case cases[] = {
        {"breast alone, mode 1", {{0, 10, 39, 69, 500}}, false, 1, {0, 10, 39, 69}},
        {"mode 1 stops before the label", kBreastAndLabel, false, 1, {0, 10, 39, 69}},
        {"mode 2 runs to the label", kBreastAndLabel, false, 2, {0, 0, 89, 69}},
        {"oriented mode 1 searches left and is mirrored", kBreastAndLabel, true, 1, {11, 0, 100, 69}},
        {"oriented mode 2 searches right and is mirrored", kBreastAndLabel, true, 2, {61, 10, 100, 69}},
        {"mode 0 keeps the caller's rectangle", kBreastAndLabel, false, 0, caller},
        {"mode 0 oriented mirrors the caller's rectangle", kBreastAndLabel, true, 0, {93, 6, 95, 8}},
        {"content under 4 per cent gives the whole image", {{50, 50, 54, 54, 500}}, false, 1, {0, 0, 99, 79}},
        {"no content at all is not small", {}, false, 0, caller},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected rectangles are the same for both sample widths.
        for (const std::int32_t bits : {8, 16}) {
            SCOPED_TRACE(bits);
            const auto image = MakeImage(Phantom(0, c.blocks), bits, 0);
            // Reset for each call, because the call overwrites it and mode 0 reads it.
            RECT rect = caller;
            SIZE size{};
            EXPECT_TRUE(image->GetContentBounds(rect, c.oriented, &size, c.mode));
            EXPECT_EQ(size.cx, 100);
            EXPECT_EQ(size.cy, 80);
            EXPECT_EQ(rect.left, c.expected.left);
            EXPECT_EQ(rect.top, c.expected.top);
            EXPECT_EQ(rect.right, c.expected.right);
            EXPECT_EQ(rect.bottom, c.expected.bottom);
        }
    }
}

TEST_F(SliceContentBoundsTest, WholeImageWhenCropIsOffOrThereIsNoPadding)
{
    struct Case {
        const char* what;
        bool crop;
        std::int32_t padding;
        bool oriented;
        RECT expected;
    };
    // Either condition alone is enough to give the full frame in place of the caller's rectangle.
    // The last column and row are inclusive, 99 and 79; mirrored, 0..99 becomes 1..100.
    const Case cases[] = {
        {"crop off", false, 0, false, {0, 0, 99, 79}},
        {"crop off, mirrored", false, 0, true, {1, 0, 100, 79}},
        {"no padding value", true, -1, false, {0, 0, 99, 79}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCrop(c.crop);
        const auto image = MakeImage(Phantom(0, kBreastAndLabel), 16, c.padding);
        RECT rect{5, 6, 7, 8};
        // The size pointer is optional.
        EXPECT_TRUE(image->GetContentBounds(rect, c.oriented, nullptr, 1));
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
}

TEST_F(SliceContentBoundsTest, ColourImagesAndImagesWithoutSourceAreRefusedWhileCropping)
{
    SetCrop(true);
    // Three samples per pixel, hence 100 * 80 * 3 values, all equal to the padding value 0.
    const auto colour = MakeImage(std::vector<std::uint32_t>(100 * 80 * 3, 0), 8, 0, -1, 3);
    RECT rect{5, 6, 7, 8};
    SIZE size{};
    EXPECT_FALSE(colour->GetContentBounds(rect, false, &size, 1));
    // A refusal leaves the caller's rectangle as it was.
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.bottom, 8);
    EXPECT_EQ(size.cx, 100);  // written before the test

    // The same colour image is accepted once cropping is off, since its samples then need no
    // search.
    SetCrop(false);
    EXPECT_TRUE(colour->GetContentBounds(rect, false, nullptr, 1));
    EXPECT_EQ(rect.right, 99);

    // Cropping is still off here, so this refusal comes from the missing frame source alone. The
    // size is cleared first to show that it is not written in this case.
    const auto empty = slicetest::MakeSlice();
    size = {};
    EXPECT_FALSE(empty->GetContentBounds(rect, false, &size, 1));
    EXPECT_EQ(size.cx, 0);
}

TEST_F(SliceContentBoundsTest, PaddingRangeMarksEveryValueInsideAsPadding)
{
    SetCrop(true);
    // Padding 3 with range limit 10 (given in either order): a background of 5 and a stripe
    // of the limit value itself are padding; the breast of 500 is content.
    const std::vector<Block> blocks = {{0, 10, 39, 69, 500}, {60, 0, 99, 79, 10}, {45, 0, 46, 79, 3}};
    // Mode 2 runs to the farthest content, so a stripe wrongly taken as content would push right
    // past 39. If only the exact value 3 counted as padding, the background of 5 would be content
    // and the result would be the whole frame.
    for (const auto& [padding, limit] : {std::pair{3, 10}, std::pair{10, 3}}) {
        SCOPED_TRACE(padding);
        const auto image = MakeImage(Phantom(5, blocks), 16, padding, limit);
        RECT rect{};
        EXPECT_TRUE(image->GetContentBounds(rect, false, nullptr, 2));
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 10);
        EXPECT_EQ(rect.right, 39);
        EXPECT_EQ(rect.bottom, 69);
    }
}

TEST_F(SliceContentBoundsTest, PixelAspectScalesTheWiderAxis)
{
    // Without cropping the rectangle is the whole image, so only the spacing can change it.
    SetCrop(false);
    struct Case {
        double columnSpacing;
        double rowSpacing;
        RECT expected;
    };
    // The axis with the larger spacing is stretched by the ratio of the two, and the other keeps
    // its size. The inclusive edge itself is scaled: 99 * 0.2 / 0.1 = 198, not 199, and 79 * 0.25
    // / 0.125 = 158. Equal spacings change nothing.
    const Case cases[] = {
        {0.2, 0.1, {0, 0, 198, 79}},
        {0.125, 0.25, {0, 0, 99, 158}},
        {0.1, 0.1, {0, 0, 99, 79}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columnSpacing);
        const auto image = MakeImage(Phantom(0, {}), 16, 0);
        image->SetPixelSpacing(c.columnSpacing, c.rowSpacing);
        RECT rect{};
        EXPECT_TRUE(image->GetContentBounds(rect, false, nullptr, 1));
        EXPECT_EQ(rect.left, c.expected.left);
        EXPECT_EQ(rect.top, c.expected.top);
        EXPECT_EQ(rect.right, c.expected.right);
        EXPECT_EQ(rect.bottom, c.expected.bottom);
    }
}

}
