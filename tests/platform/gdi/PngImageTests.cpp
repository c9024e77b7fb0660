/*
 * Checks the PNG reader on pictures assembled in memory, so the expected pixels come from the
 * bytes written and not from another decoder. One test reads valid pictures of several colour
 * types and compares the reported format and the straight-alpha pixels. The other feeds in
 * damaged, incomplete or oversized data and expects no image but an error text.
 */
#include "platform/gdi/PngImage.h"

#include "PngBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds binary row data from numbers; zero bytes are kept, which a plain string literal would end
// at.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (const int v : values)
        out += static_cast<char>(v);
    return out;
}

}

TEST(PngImage, ReportsTheStoredFormatAndKeepsStraightAlpha)
{
    struct Case {
        const char* what;
        std::string png;
        int colorType;
        int bitDepth;
        bool thirtyTwoBit;
        // Expected 0xAARRGGBB words with straight alpha; left empty when the values are not
        // compared.
        std::vector<std::uint32_t> pixels;
    };
    // Grey 100 with alpha 50 becomes 0x32646464, the grey repeated in each colour channel. In the
    // 1-bit row, 0x40 is 01000000, so the first pixel has index 0 and the second index 1.
    const Case cases[] = {
        // Half-transparent red stays (128, 255, 0, 0): premultiplying would give red 128.
        {"RGBA 8", pngtest::Png(2, 1, 6, 8, {Bytes({255, 0, 0, 128, 10, 20, 30, 0})}), 6, 8, true,
         {0x80FF0000u, 0x000A141Eu}},
        {"RGB 8", pngtest::Png(2, 1, 2, 8, {Bytes({1, 2, 3, 250, 251, 252})}), 2, 8, false,
         {0xFF010203u, 0xFFFAFBFCu}},
        {"grey 8", pngtest::Png(1, 2, 0, 8, {Bytes({0}), Bytes({200})}), 0, 8, false, {0xFF000000u, 0xFFC8C8C8u}},
        {"grey and alpha 8", pngtest::Png(1, 1, 4, 8, {Bytes({100, 50})}), 4, 8, false, {0x32646464u}},
        // Two palette entries, the second half transparent through tRNS; indices of 1 bit.
        {"palette 1", pngtest::Png(2, 1, 3, 1, {Bytes({0x40})},
                                   pngtest::Chunk("PLTE", Bytes({0, 0, 255, 255, 255, 0})) +
                                       pngtest::Chunk("tRNS", Bytes({255, 64}))),
         3, 1, false, {0xFF0000FFu, 0x40FFFF00u}},
        // Sixteen bits a channel is no 32-bit picture, whatever its values become at eight bits.
        {"RGBA 16", pngtest::Png(1, 1, 6, 16, {Bytes({0x12, 0, 0x34, 0, 0x56, 0, 0xFF, 0xFF})}), 6, 16, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto image = platform::ReadPngImage(c.png.data(), c.png.size(), error);
        ASSERT_TRUE(image.has_value()) << error;
        EXPECT_EQ(image->colorType, c.colorType);
        EXPECT_EQ(image->bitDepth, c.bitDepth);
        EXPECT_EQ(image->IsThirtyTwoBit(), c.thirtyTwoBit);
        if (!c.pixels.empty()) {
            EXPECT_EQ(image->pixels, c.pixels);
        }
        // Holds for the 16-bit picture too, whose pixel values are not checked.
        EXPECT_EQ(static_cast<std::size_t>(image->width * image->height), image->pixels.size());
    }
}

TEST(PngImage, RefusesDamagedAndOversizedPictures)
{
    const std::string whole = pngtest::Png(2, 2, 6, 8, {std::string(8, '\x11'), std::string(8, '\x22')});
    std::string badChecksum = whole;
    // The chunk data starts 4 bytes after the type's first letter, so offset 8 is its fifth byte:
    // the high byte of the stored block's length. The chunk checksum no longer matches.
    badChecksum[whole.find("IDAT") + 8] ^= 0x55;
    // Sides whose pixels would take 1 GiB: refused before anything is allocated.
    const std::string huge = pngtest::Png(16384, 16384, 6, 8, {});
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first 20 bytes are the signature (8), the chunk's length and type (8) and the width (4).
    // Cutting 20 off the end removes the end chunk (12), the data's checksum (4) and the zlib
    // checksum (4).
    const Case cases[] = {
        {"empty", ""},
        {"not a PNG", "GIF89a and then some more bytes"},
        {"only the signature and half a header", whole.substr(0, 20)},
        {"truncated inside the image data", whole.substr(0, whole.size() - 20)},
        {"a changed byte of the image data", badChecksum},
        {"rows missing", pngtest::Png(2, 3, 6, 8, {std::string(8, '\x11')})},
        {"too large", huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(platform::ReadPngImage(c.bytes.data(), c.bytes.size(), error).has_value());
        EXPECT_FALSE(error.empty());
    }
}
