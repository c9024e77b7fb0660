// Stretching copies between DCs, and the HALFTONE stretch mode of both stretching calls.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using gditest::MemorySurface;

COLORREF Grey(int value)
{
    return RGB(value, value, value);
}

TEST(StretchBlt, ShrinksEnlargesAndMirrorsByTheStretchMode)
{
    MemorySurface source(2, 2);
    source.Bits()[0] = 0x000000;
    source.Bits()[1] = 0x646464;   // 100
    source.Bits()[2] = 0xC8C8C8;   // 200
    source.Bits()[3] = 0xFFFFFF;
    struct Case {
        const char* name;
        int mode;
        bool oneOfTheSources;
        COLORREF expected;
    };
    const Case cases[] = {
        {"halftone averages: (0 + 100 + 200 + 255) / 4 rounded", HALFTONE, false, Grey(139)},
        {"colour on colour keeps one source pixel", COLORONCOLOR, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySurface target(3, 3, RGB(1, 2, 3));
        EXPECT_NE(SetStretchBltMode(target.Dc(), c.mode), 0);
        EXPECT_EQ(GetStretchBltMode(target.Dc()), c.mode);
        ASSERT_TRUE(StretchBlt(target.Dc(), 1, 1, 1, 1, source.Dc(), 0, 0, 2, 2, SRCCOPY));
        const COLORREF got = target.At(1, 1);
        if (c.oneOfTheSources) {
            EXPECT_TRUE(got == Grey(0) || got == Grey(100) || got == Grey(200) || got == Grey(255)) << std::hex << got;
        } else {
            EXPECT_EQ(got, c.expected);
        }
        EXPECT_EQ(target.At(0, 0), RGB(1, 2, 3));
        EXPECT_EQ(target.At(2, 1), RGB(1, 2, 3));
    }

    // 1:1 under HALFTONE is a copy; a negative height turns the rows upside down.
    MemorySurface copy(2, 2);
    SetStretchBltMode(copy.Dc(), HALFTONE);
    ASSERT_TRUE(StretchBlt(copy.Dc(), 0, 0, 2, 2, source.Dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(std::memcmp(copy.Bits(), source.Bits(), 16), 0);
    MemorySurface flipped(2, 2);
    ASSERT_TRUE(StretchBlt(flipped.Dc(), 0, 1, 2, -2, source.Dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(flipped.At(0, 0), Grey(200));
    EXPECT_EQ(flipped.At(1, 1), Grey(100));

    // Enlarged under HALFTONE: between two source pixels the colours blend, at the edges the
    // edge pixel stands.
    MemorySurface wide(8, 1);
    SetStretchBltMode(wide.Dc(), HALFTONE);
    ASSERT_TRUE(StretchBlt(wide.Dc(), 0, 0, 8, 1, source.Dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(wide.At(0, 0), Grey(0));
    EXPECT_EQ(wide.At(7, 0), Grey(100));
    // Pixel 4's centre (4.5 of 8) lies at 0.625 of the way from source centre 0 to 1: 62.5.
    EXPECT_EQ(wide.At(4, 0), Grey(63));
}

TEST(StretchBlt, APictureShrunkUnderHalftoneKeepsItsCornerColours)
{
    // An 11 x 11 picture of four coloured quadrants around a grey cross.
    MemorySurface picture(11, 11);
    const COLORREF corners[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0)};
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            COLORREF colour = Grey(128);
            if (x != 5 && y != 5)
                colour = corners[(y > 5 ? 2 : 0) + (x > 5 ? 1 : 0)];
            picture.Bits()[y * 11 + x] = MemorySurface::ToPixel(colour);
        }
    MemorySurface target(9, 9);
    SetStretchBltMode(target.Dc(), HALFTONE);
    ASSERT_TRUE(StretchBlt(target.Dc(), 1, 1, 7, 7, picture.Dc(), 0, 0, 11, 11, SRCCOPY));
    EXPECT_EQ(target.At(1, 1), corners[0]);
    EXPECT_EQ(target.At(7, 1), corners[1]);
    EXPECT_EQ(target.At(1, 7), corners[2]);
    EXPECT_EQ(target.At(7, 7), corners[3]);
    EXPECT_EQ(target.At(0, 0), gditest::kWhite);
}

TEST(StretchBlt, FromADibSectionAsStretchDIBitsDrawsItsBits)
{
    // A 24-bit bottom-up section of 13 x 7 with a pattern of its own.
    const BITMAPINFO info = platform::DibInfo(13, 7, 24);
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    auto* bytes = static_cast<BYTE*>(bits);
    for (int i = 0; i < 40 * 7; ++i)
        bytes[i] = static_cast<BYTE>(i * 29 + 7);
    const HDC sourceDc = CreateCompatibleDC(nullptr);
    const HGDIOBJ old = SelectObject(sourceDc, section);
    struct Size {
        int width;
        int height;
    };
    for (const int mode : {COLORONCOLOR, BLACKONWHITE, WHITEONBLACK, HALFTONE}) {
        for (const Size size : {Size{13, 7}, Size{5, 3}, Size{30, 17}}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << size.width << " x " << size.height);
            MemorySurface byBlt(32, 20);
            MemorySurface byBits(32, 20);
            SetStretchBltMode(byBlt.Dc(), mode);
            SetStretchBltMode(byBits.Dc(), mode);
            ASSERT_TRUE(StretchBlt(byBlt.Dc(), 1, 2, size.width, size.height, sourceDc, 0, 0, 13, 7, SRCCOPY));
            ASSERT_NE(StretchDIBits(byBits.Dc(), 1, 2, size.width, size.height, 0, 0, 13, 7, bits, &info,
                                    DIB_RGB_COLORS, SRCCOPY),
                      0);
            EXPECT_EQ(std::memcmp(byBlt.Bits(), byBits.Bits(), 32 * 20 * 4), 0);
        }
    }
    SelectObject(sourceDc, old);
    DeleteDC(sourceDc);
    DeleteObject(section);
}

TEST(StretchBlt, BadSourcesExtentsAndOperationsDrawNothing)
{
    MemorySurface source(4, 4, gditest::kBlack);
    MemorySurface target(4, 4);
    const HDC deleted = CreateCompatibleDC(nullptr);
    DeleteDC(deleted);
    MemorySurface back(4, 4);
    const HDC windowDc = platform::CreateWindowSurfaceDC(back.Bitmap(), POINT{0, 0}, nullptr);
    struct Case {
        const char* name;
        HDC from;
        int sourceWidth;
        int destWidth;
        DWORD rop;
        DWORD error;
    };
    const Case cases[] = {
        {"a deleted source", deleted, 4, 4, SRCCOPY, ERROR_INVALID_HANDLE},
        {"a source that is no memory DC", windowDc, 4, 4, SRCCOPY, ERROR_INVALID_HANDLE},
        {"a zero source extent", source.Dc(), 0, 4, SRCCOPY, ERROR_INVALID_PARAMETER},
        {"a zero destination extent", source.Dc(), 4, 0, SRCCOPY, ERROR_INVALID_PARAMETER},
        {"another operation", source.Dc(), 4, 4, PATINVERT, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLastError(0);
        EXPECT_FALSE(StretchBlt(target.Dc(), 0, 0, c.destWidth, 4, c.from, 0, 0, c.sourceWidth, 4, c.rop));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(target.Count(gditest::kWhite), 16);
    }
    EXPECT_EQ(SetStretchBltMode(target.Dc(), 5), 0);
    DeleteDC(windowDc);
}

}
