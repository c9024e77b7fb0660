/*
 * Checks the functions behind the memory map without a window: marking address ranges in a
 * picture, finding its longest free runs, and turning those into a caption and the block under a
 * pixel into a tip. Most pictures are built by hand in a vector of kPixelCount bytes and passed as
 * views, so the expected pixels and texts follow from plain arithmetic at 16 KiB per pixel. The
 * last test draws the running process instead and looks up its own executable there.
 */
#include "ui/diagnostics/MemoryMapPicture.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <tuple>
#include <vector>

namespace {

using MemoryMap::kPixelCount;

// A picture of committed memory with the given free runs in it, one committed pixel apart.
std::vector<std::uint8_t> PictureWithFreeRuns(const std::vector<std::size_t>& runs)
{
    std::vector<std::uint8_t> pixels(kPixelCount, MemoryMap::kCommitted);
    // Pixel 0 stays committed and one committed pixel follows each run, so neighbouring runs never
    // merge: {128, 64, 128} fills pixels 1 to 128, 130 to 193 and 195 to 322. The runs and their
    // gaps must fit into kPixelCount, since the fill does not check.
    std::size_t at = 1;
    for (const std::size_t run : runs) {
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(at), run, MemoryMap::kFree);
        at += run + 1;
    }
    return pixels;
}

TEST(MemoryMapPicture, TheCaptionNamesTheFourLongestFreeRunsInMebibytes)
{
    struct Case {
        const char* what;
        std::vector<std::size_t> runs;
        const wchar_t* caption;
    };
    // 64 pixels make one mebibyte and the rest is cut off: 4096 / 64 = 64, while 63 / 64 = 0. The
    // figures are listed from the longest down, whatever the order in the picture, and missing
    // runs show as 0.
    const Case cases[] = {
        {"64 MiB shows as 64, 63 pixels as 0", {4096, 63}, L"Memory Map [LargestFree = 64 MB, 0 MB, 0 MB, 0 MB]"},
        {"two equal largest runs both appear", {128, 64, 128}, L"Memory Map [LargestFree = 2 MB, 2 MB, 1 MB, 0 MB]"},
        {"the fifth longest falls out", {64, 128, 192, 256, 320}, L"Memory Map [LargestFree = 5 MB, 4 MB, 3 MB, 2 MB]"},
        {"no free pixel at all", {}, L"Memory Map [LargestFree = 0 MB, 0 MB, 0 MB, 0 MB]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> pixels = PictureWithFreeRuns(c.runs);
        EXPECT_EQ(MemoryMap::CaptionFor(MemoryMap::LargestFreeRuns(MemoryMap::ConstPixels(pixels.data(), kPixelCount))),
                  c.caption);
    }

    // The whole picture free is one run of 262144 pixels: 4096 MiB, which the caption's
    // 12-bit field shows as 0.
    const std::vector<std::uint8_t> free(kPixelCount, MemoryMap::kFree);
    const auto runs = MemoryMap::LargestFreeRuns(MemoryMap::ConstPixels(free.data(), kPixelCount));
    // The count itself is exact; it is the caption that cannot show it, as 4096 needs a thirteenth
    // bit.
    EXPECT_EQ(runs[0], 262144);
    std::vector<std::uint8_t> tail(kPixelCount, MemoryMap::kCommitted);
    // This run ends with the picture, so no other pixel closes it and it must be counted all the
    // same.
    std::fill(tail.end() - 640, tail.end(), MemoryMap::kFree);
    EXPECT_EQ(MemoryMap::LargestFreeRuns(MemoryMap::ConstPixels(tail.data(), kPixelCount))[0], 640);
}

TEST(MemoryMapPicture, RangesMarkTheirPixelsModuloFourGibibytesKeepingTheLargerValue)
{
    struct Case {
        const char* what;
        std::uint64_t address;
        std::uint64_t size;
        std::uint8_t kind;
        std::vector<std::pair<std::size_t, std::uint8_t>> expected; // pixel, value
        std::size_t marked;                                         // pixels not 0
    };
    // The index is the address modulo 4 GiB divided by 0x4000. The range from 0x12000 is only two
    // pixels long, but it starts in the middle of pixel 4 and its last byte, 0x19FFF, lies in
    // pixel 6, so three are marked. At 0xFFFFC000 the first pixel is the picture's last and the
    // second is pixel 0. The 20 GiB range covers every pixel, and its start keeps 11 rather than
    // being lowered to 10.
    const Case cases[] = {
        {"4 KiB at 0x10000: one pixel, its first page", 0x10000, 4096, MemoryMap::kCommitted, {{4, 5}}, 1},
        {"a range across pixels", 0x12000, 0x8000, MemoryMap::kReserved, {{4, 3}, {5, 2}, {6, 2}}, 3},
        {"frame data above 4 GiB lands at its address modulo 4 GiB",
         0x300020000,
         0x4000,
         MemoryMap::kSourceFrame,
         {{8, 9}},
         1},
        {"a range over the picture's end wraps to its start",
         0xFFFFC000,
         0x8000,
         MemoryMap::kGeneralFrame,
         {{kPixelCount - 1, 13}, {0, 12}},
         2},
        {"more than 4 GiB marks the picture once",
         0x4000,
         (std::uint64_t{5} << 32),
         MemoryMap::kDisplayFrame,
         {{1, 11}, {0, 10}, {2, 10}},
         kPixelCount},
        {"nothing for an empty range", 0x4000, 0, MemoryMap::kCommitted, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> pixels(kPixelCount, 0);
        MemoryMap::MarkRange(MemoryMap::Pixels(pixels.data(), kPixelCount), c.address, c.size, c.kind);
        for (const auto& [pixel, value] : c.expected)
            EXPECT_EQ(pixels[pixel], value) << pixel;
        // Counting the marked pixels catches stray marks that the expected list does not mention.
        EXPECT_EQ(static_cast<std::size_t>(
                      std::count_if(pixels.begin(), pixels.end(), [](std::uint8_t v) { return v != 0; })),
                  c.marked);
    }

    // Frame data over a reservation shows as frame data; the reservation does not cover it.
    std::vector<std::uint8_t> pixels(kPixelCount, 0);
    const MemoryMap::Pixels view(pixels.data(), kPixelCount);
    // The reservation is marked second, so simply overwriting would leave 3 and 2 in pixels 16 and
    // 17 instead of 9 and 8.
    MemoryMap::MarkRange(view, 0x40000, 0x10000, MemoryMap::kSourceFrame);
    MemoryMap::MarkRange(view, 0x40000, 0x10000, MemoryMap::kReserved);
    EXPECT_EQ(pixels[16], 9);
    EXPECT_EQ(pixels[17], 8);
}

TEST(MemoryMapPicture, TheBlockUnderAPixelAndItsTip)
{
    std::vector<std::uint8_t> pixels(kPixelCount, 0);
    const MemoryMap::Pixels view(pixels.data(), kPixelCount);
    // The last three ranges touch without a free pixel between them, so a block's ends have to be
    // found from the pixel values, not from gaps.
    MemoryMap::MarkRange(view, 0x10000, 4096, MemoryMap::kCommitted);        // pixel 4
    MemoryMap::MarkRange(view, 0x100000, 0x100000, MemoryMap::kReserved);    // pixels 64..127
    MemoryMap::MarkRange(view, 0x200000, 0x20000, MemoryMap::kDisplayFrame); // 128..135
    MemoryMap::MarkRange(view, 0x220000, 0x4000, MemoryMap::kOtherState);    // 136
    const MemoryMap::ConstPixels picture(pixels.data(), kPixelCount);

    struct Case {
        const char* what;
        std::size_t pixel;
        const wchar_t* tip;
    };
    // Sizes come from whole pixels: the 4096 bytes at pixel 4 show as 16 KB. The free run over
    // pixels 5 to 63 is 59 * 16 = 944 KB, and the one from pixel 137 to the end is 262007 * 16 KB,
    // a little under 4094 MB, which is cut to 4093.
    const Case cases[] = {
        {"the committed page", 4, L"00010000-00013FFF COMMITED (16 KB)"},
        {"the reservation, from its middle", 100, L"00100000-001FFFFF RESERVED (1 MB)"},
        {"the reservation's first pixel", 64, L"00100000-001FFFFF RESERVED (1 MB)"},
        {"the free run before the reservation", 70 - 10, L"00014000-000FFFFF FREE (944 KB)"},
        {"the free run at the picture's start", 0, L"00000000-0000FFFF FREE (64 KB)"},
        {"display frame data", 130, L"00200000-0021FFFF ImageData::FrameData (display) (128 KB)"},
        {"another state has no tip", 136, L""},
        {"the free rest of the picture", 200000, L"00224000-FFFFFFFF FREE (4093 MB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MemoryMap::TipTextFor(MemoryMap::BlockAt(picture, c.pixel)), c.tip);
    }

    // Takes a block made by hand, one pixel long, so the texts of the remaining kinds are tested
    // without a picture.
    const auto tip = [](std::uint64_t start, std::uint8_t kind) {
        return MemoryMap::TipTextFor(MemoryMap::Block{start, 0x4000, kind});
    };
    EXPECT_EQ(tip(0x4000, MemoryMap::kSourceFrame), L"00004000-00007FFF ImageData::FrameData (source) (16 KB)");
    EXPECT_EQ(tip(0x4000, MemoryMap::kGeneralFrame), L"00004000-00007FFF ImageData::FrameData (general) (16 KB)");
    // No file is mapped at a free address: the name is unknown.
    EXPECT_EQ(tip(0x4000, MemoryMap::kImage), L"00004000-00007FFF MAPPED FILE (?\?\?)");
}

TEST(MemoryMapPicture, AnImageBlockOfTheProgramNamesItsFile)
{
    // The address of a function in this program serves as a place known to lie in its image.
    const auto code = reinterpret_cast<std::uint64_t>(&PictureWithFreeRuns);
    // Above 4 GiB the division further down would give an index past the end of the picture.
    if (code >= MemoryMap::kPictureBytes)
        GTEST_SKIP() << "this build places the program above 4 GiB";
    std::array<char, PATH_MAX> executable{};
    // readlink writes no terminating zero, so the path is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", executable.data(), executable.size() - 1);
    ASSERT_GT(length, 0);
    const std::string path(executable.data(), static_cast<std::size_t>(length));

    std::vector<std::uint8_t> pixels(kPixelCount);
    // Draws the process as it is now; the returned value is not needed here.
    std::ignore = MemoryMap::DrawPicture(MemoryMap::Pixels(pixels.data(), kPixelCount));
    const MemoryMap::Block block =
        MemoryMap::BlockAt(MemoryMap::ConstPixels(pixels.data(), kPixelCount), code / MemoryMap::kBytesPerPixel);
    EXPECT_EQ(block.kind, MemoryMap::kImage);
    const std::wstring tip = MemoryMap::TipTextFor(block);
    // Each byte of the path becomes one wide character, and the name is expected to be cut after
    // 259 of them.
    const std::wstring named = L" MAPPED FILE (" + std::wstring(path.begin(), path.end()).substr(0, 259) + L")";
    // Without this check a shorter tip would make the subtraction below wrap around, and substr
    // would throw.
    ASSERT_GE(tip.size(), named.size()) << tip.c_str();
    // Only the end is compared, since the image's address range differs from build to build.
    EXPECT_EQ(tip.substr(tip.size() - named.size()), named) << tip.c_str();
}
}
