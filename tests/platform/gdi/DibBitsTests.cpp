// Reading bitmaps back as DIBs of each depth and order, and drawing scan-line ranges of a DIB.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using gditest::kWhite;
using gditest::MemorySurface;

constexpr int kWidth = 13;   // odd, so rows of every depth end in padding
constexpr int kHeight = 5;

std::size_t Stride(int bits)
{
    return (static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

// A header with room for a 256-entry colour table.
struct DibHeader {
    BITMAPINFO256 block{};
    BITMAPINFO* Info() { return reinterpret_cast<BITMAPINFO*>(&block); }
};

// A DIB section of the depth and order whose every byte of pixels is known: byte i of each row
// is (row * 31 + i * 7) masked to what the depth's padding-free bytes may hold.
struct KnownSection {
    HBITMAP bitmap = nullptr;
    BYTE* bits = nullptr;
    DibHeader header;

    KnownSection(int depth, bool topDown)
    {
        header.block.bmiHeader = platform::DibInfo(kWidth, topDown ? -kHeight : kHeight, static_cast<WORD>(depth)).bmiHeader;
        for (int i = 0; i < 256; ++i)
            header.block.bmiColors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 3), 0};
        void* pixels = nullptr;
        bitmap = CreateDIBSection(nullptr, header.Info(), DIB_RGB_COLORS, &pixels, nullptr, 0);
        bits = static_cast<BYTE*>(pixels);
        const std::size_t used = (static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(depth) + 7) / 8;
        for (int row = 0; row < kHeight; ++row)
            for (std::size_t i = 0; i < used; ++i)
                bits[static_cast<std::size_t>(row) * Stride(depth) + i] = static_cast<BYTE>(row * 31 + i * 7 + 1);
        // A 32-bit section's fourth bytes are not read back as colour: zero them.
        if (depth == 32)
            for (int row = 0; row < kHeight; ++row)
                for (int x = 0; x < kWidth; ++x)
                    bits[static_cast<std::size_t>(row) * Stride(32) + static_cast<std::size_t>(x) * 4 + 3] = 0;
        // The last byte of a 4-bit row holds half a pixel and half padding: keep the padding 0.
        if (depth == 4)
            for (int row = 0; row < kHeight; ++row)
                bits[static_cast<std::size_t>(row) * Stride(4) + 6] &= 0xF0;
    }
    ~KnownSection() { DeleteObject(bitmap); }
    KnownSection(const KnownSection&) = delete;
    KnownSection& operator=(const KnownSection&) = delete;
};

TEST(GetDIBits, EachDepthInBothOrdersGivesTheBitmapsOwnBits)
{
    MemorySurface screen(1, 1);
    for (const int depth : {4, 8, 24, 32}) {
        for (const bool sectionTopDown : {false, true}) {
            for (const bool askTopDown : {false, true}) {
                SCOPED_TRACE("depth " + std::to_string(depth) + (sectionTopDown ? " top-down" : " bottom-up") +
                             " section, read " + (askTopDown ? "top-down" : "bottom-up"));
                KnownSection section(depth, sectionTopDown);
                ASSERT_NE(section.bitmap, nullptr);
                DibHeader asked;
                asked.block.bmiHeader =
                    platform::DibInfo(kWidth, askTopDown ? -kHeight : kHeight, static_cast<WORD>(depth)).bmiHeader;
                std::vector<BYTE> read(Stride(depth) * kHeight, 0xEE);
                EXPECT_EQ(GetDIBits(screen.Dc(), section.bitmap, 0, kHeight, read.data(), asked.Info(), DIB_RGB_COLORS),
                          kHeight);
                EXPECT_EQ(asked.block.bmiHeader.biSizeImage, Stride(depth) * kHeight);
                // Same order: the same bytes; the other order: the rows reversed.
                for (int row = 0; row < kHeight; ++row) {
                    const int from = sectionTopDown == askTopDown ? row : kHeight - 1 - row;
                    ASSERT_EQ(std::memcmp(read.data() + static_cast<std::size_t>(row) * Stride(depth),
                                          section.bits + static_cast<std::size_t>(from) * Stride(depth), Stride(depth)),
                              0)
                        << "row " << row;
                }
                if (depth <= 8) {
                    EXPECT_EQ(std::memcmp(asked.block.bmiColors, section.header.block.bmiColors,
                                          (std::size_t{1} << depth) * sizeof(RGBQUAD)),
                              0);
                }
            }
        }
    }
}

TEST(GetDIBits, OneBitMasksAndSixteenBitsFromColour)
{
    MemorySurface screen(1, 1);
    // A monochrome bitmap 16 x 2 (rows of two bytes): 0xA5 0x0F then 0xFF 0x00; 1 is white.
    const BYTE maskBits[] = {0xA5, 0x0F, 0xFF, 0x00};
    const HBITMAP mask = CreateBitmap(16, 2, 1, 1, maskBits);
    DibHeader asked;
    asked.block.bmiHeader = platform::DibInfo(16, -2, 1).bmiHeader;
    std::vector<BYTE> read(8, 0xEE);
    EXPECT_EQ(GetDIBits(screen.Dc(), mask, 0, 2, read.data(), asked.Info(), DIB_RGB_COLORS), 2);
    const std::vector<BYTE> expected = {0xA5, 0x0F, 0, 0, 0xFF, 0x00, 0, 0};
    EXPECT_EQ(read, expected);
    EXPECT_EQ(asked.block.bmiColors[1].rgbRed, 255);
    DeleteObject(mask);

    // 5-5-5 from 32 bits: (255, 128, 8) is 11111 10000 00001; (7, 8, 16) is 00000 00001 00010.
    MemorySurface colour(2, 1);
    colour.Bits()[0] = 0x00FF8008;
    colour.Bits()[1] = 0x00070810;
    DibHeader sixteen;
    sixteen.block.bmiHeader = platform::DibInfo(2, 1, 16).bmiHeader;
    std::vector<std::uint16_t> words(2, 0xEEEE);
    EXPECT_EQ(GetDIBits(screen.Dc(), colour.Bitmap(), 0, 1, words.data(), sixteen.Info(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(words[0], 0x7E01);
    EXPECT_EQ(words[1], 0x0022);
}

TEST(GetDIBits, TheHeaderAloneAndScanRanges)
{
    MemorySurface screen(1, 1);
    KnownSection section(8, false);
    DibHeader header;
    header.block.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    EXPECT_NE(GetDIBits(screen.Dc(), section.bitmap, 0, 0, nullptr, header.Info(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(header.block.bmiHeader.biWidth, kWidth);
    EXPECT_EQ(header.block.bmiHeader.biHeight, kHeight);
    EXPECT_EQ(header.block.bmiHeader.biBitCount, 8);
    EXPECT_EQ(header.block.bmiHeader.biSizeImage, Stride(8) * kHeight);

    // Two lines from the second bottom one: the section's rows 1 and 2 (it is bottom-up too).
    std::vector<BYTE> read(Stride(8) * 2);
    EXPECT_EQ(GetDIBits(screen.Dc(), section.bitmap, 1, 2, read.data(), header.Info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(std::memcmp(read.data(), section.bits + Stride(8), Stride(8) * 2), 0);
    // A range past the last line is cut; one that starts past it copies nothing.
    EXPECT_EQ(GetDIBits(screen.Dc(), section.bitmap, 4, 9, read.data(), header.Info(), DIB_RGB_COLORS), 1);
    EXPECT_EQ(GetDIBits(screen.Dc(), section.bitmap, 5, 1, read.data(), header.Info(), DIB_RGB_COLORS), 0);

    DibHeader wrong;
    wrong.block.bmiHeader = platform::DibInfo(kWidth + 1, kHeight, 8).bmiHeader;
    EXPECT_EQ(GetDIBits(screen.Dc(), section.bitmap, 0, 1, read.data(), wrong.Info(), DIB_RGB_COLORS), 0);
    wrong.block.bmiHeader = platform::DibInfo(kWidth, kHeight, 7).bmiHeader;
    EXPECT_EQ(GetDIBits(screen.Dc(), section.bitmap, 0, 1, read.data(), wrong.Info(), DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(screen.Dc(), section.bitmap, 0, 1, read.data(), nullptr, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(screen.Dc(), nullptr, 0, 1, read.data(), header.Info(), DIB_RGB_COLORS), 0);
}

TEST(SetDIBitsToDevice, DrawsOnlyTheScanLinesGiven)
{
    // A 24-bit DIB 4 x 6; scan line s (from the bottom) is all the colour (s * 40, 0, 255 - s).
    const auto colourOf = [](int scan) { return RGB(scan * 40, 0, 255 - scan); };
    std::vector<BYTE> whole(12 * 6);
    for (int scan = 0; scan < 6; ++scan)
        for (int x = 0; x < 4; ++x) {
            BYTE* pixel = whole.data() + scan * 12 + x * 3;
            pixel[0] = GetBValue(colourOf(scan));
            pixel[1] = GetGValue(colourOf(scan));
            pixel[2] = GetRValue(colourOf(scan));
        }
    for (const bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        BITMAPINFO info = platform::DibInfo(4, topDown ? -6 : 6, 24);
        MemorySurface surface(8, 8);
        // Scan lines 1 and 2 only, the buffer starting at line 1.
        EXPECT_EQ(SetDIBitsToDevice(surface.Dc(), 2, 1, 4, 6, 0, 0, 1, 2, whole.data() + 12, &info, DIB_RGB_COLORS), 2);
        // Scan line s lands on row 1 + s of a top-down DIB, on row 1 + 5 - s of a bottom-up one.
        for (int scan = 0; scan < 6; ++scan) {
            const int row = topDown ? 1 + scan : 6 - scan;
            const COLORREF expected = scan == 1 || scan == 2 ? colourOf(scan) : kWhite;
            EXPECT_EQ(surface.At(2, row), expected) << "scan " << scan;
            EXPECT_EQ(surface.At(5, row), expected) << "scan " << scan;
        }
        EXPECT_EQ(surface.At(1, 3), kWhite);
        EXPECT_EQ(surface.At(6, 3), kWhite);
        EXPECT_EQ(SetDIBitsToDevice(surface.Dc(), 0, 0, 4, 6, 0, 0, 6, 1, whole.data(), &info, DIB_RGB_COLORS), 0);
        EXPECT_EQ(SetDIBitsToDevice(surface.Dc(), 0, 0, 4, 6, 0, 0, 0, 1, nullptr, &info, DIB_RGB_COLORS), 0);
    }
}

}
