// Handles that name nothing or the wrong kind, and bitmap descriptions the layer does not draw:
// each call fails with its error and nothing is drawn or changed.
#include "GdiTestSupport.h"
#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/PathFunctions.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Makes GDI calls with dead, unknown or wrong-kind handles, refused bitmap headers or no open
// path, and checks that each reports failure, sets the expected error and leaves the surface
// white. A table pairs each call with its error; one loop clears the last error, makes the call,
// then reads the error and counts white pixels. The rows share one surface, brush, pen and region,
// so a row has to leave them as it found them. The objects are then used and deleted once more to
// show they survived.
BITMAPINFO Header(LONG width, LONG height, WORD depth, DWORD compression = BI_RGB)
{
    BITMAPINFO info = platform::DibInfo(width, height, depth);
    info.bmiHeader.biCompression = compression;
    return info;
}

// CreateDIBSection of the header: true when it was refused and left no bits behind.
bool SectionRefused(const BITMAPINFO& info)
{
    // Starts non-null so that a refusal passes only if the call itself wrote null here.
    void* bits = reinterpret_cast<void*>(1);
    const HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Reached only when a header was wrongly accepted; the section is freed so that the failing
    // test does not leak it.
    if (made != nullptr)
        DeleteObject(made);
    return made == nullptr && bits == nullptr;
}

}

TEST(BadInput, FailsWithItsErrorAndChangesNothing)
{
    gditest::MemorySurface surface(8, 8);
    const HDC dc = surface.Dc();
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    const HRGN region = CreateRectRgn(0, 0, 4, 4);
    // Created after the other objects and deleted at once, so its stale value cannot equal the
    // live handle of the brush, pen or region above.
    const HBRUSH deleted = CreateSolidBrush(RGB(7, 8, 9));
    ASSERT_TRUE(DeleteObject(deleted));
    const auto bogus = reinterpret_cast<HDC>(static_cast<std::uintptr_t>(0x12345678));
    // Changes only the static type: the handle converts to HGDIOBJ and then to HDC with its value
    // intact, so the call receives a real handle of the wrong kind.
    const auto asDc = [](HGDIOBJ object) { return static_cast<HDC>(object); };
    const RECT all{0, 0, 8, 8};
    // An 8 x 8 image of 16 bits needs 128 bytes and this holds 64, so the header has to be refused
    // before pixels are read.
    const std::vector<BYTE> frame(64, 0);
    const BITMAPINFO sixteenBits = Header(8, 8, 16);

    struct Case {
        const char* what;
        // Failure is null, zero, FALSE or ERROR depending on the function, so each row turns its
        // own result into true for "refused".
        std::function<bool()> fails;   // calls, and answers whether the call reported failure
        DWORD error;
    };
    // The size rows pass different limits. 30000 x 30000 x 4 is 3,600,000,000 bytes, above the
    // signed maximum 2,147,483,647 though below 2^32. With sides of 0x7FFFFFFF, rounding one 8-bit
    // row up to four bytes already gives 2^31.
    const Case cases[] = {
        {"a DC handle that names nothing", [&] { return SelectObject(bogus, brush) == nullptr; }, ERROR_INVALID_HANDLE},
        {"a region where a DC belongs", [&] { return !PatBlt(asDc(region), 0, 0, 8, 8, PATCOPY); }, ERROR_INVALID_HANDLE},
        {"a deleted brush", [&] { return SelectObject(dc, deleted) == nullptr; }, ERROR_INVALID_HANDLE},
        {"a deleted handle deleted again", [&] { return !DeleteObject(deleted); }, ERROR_INVALID_HANDLE},
        {"a deleted handle's type", [&] { return GetObjectType(deleted) == 0; }, ERROR_INVALID_HANDLE},
        {"a pen given as a brush", [&] { return !FillRect(dc, &all, reinterpret_cast<HBRUSH>(pen)); }, ERROR_INVALID_HANDLE},
        {"a brush given as a region", [&] { return CombineRgn(region, reinterpret_cast<HRGN>(brush), region, RGN_OR) == ERROR; },
         ERROR_INVALID_HANDLE},
        {"a brush given as a source DC", [&] { return !BitBlt(dc, 0, 0, 8, 8, asDc(brush), 0, 0, SRCCOPY); }, ERROR_INVALID_HANDLE},
        {"a region given as an icon", [&] { return !DrawIconEx(dc, 0, 0, reinterpret_cast<HICON>(region), 0, 0, 0, nullptr, DI_NORMAL); },
         ERROR_INVALID_HANDLE},
        {"DeleteObject of a DC", [&] { return !DeleteObject(dc); }, ERROR_INVALID_HANDLE},
        {"DeleteObject of a selected brush", [&] {
             const HGDIOBJ previous = SelectObject(dc, brush);
             const bool refused = !DeleteObject(brush);
             // Puts the old brush back so that later rows and the final deletion find this one
             // unselected. It runs before the loop reads the last error, so a successful
             // SelectObject must not alter that value.
             SelectObject(dc, previous);
             return refused;
         },
         ERROR_INVALID_PARAMETER},
        {"a 16-bit DIB section", [&] { return SectionRefused(sixteenBits); }, ERROR_INVALID_PARAMETER},
        {"a compressed DIB section", [&] { return SectionRefused(Header(8, 8, 8, 1)); }, ERROR_INVALID_PARAMETER},
        {"a DIB section of zero width", [&] { return SectionRefused(Header(0, 8, 32)); }, ERROR_INVALID_PARAMETER},
        {"a DIB section of zero height", [&] { return SectionRefused(Header(8, 0, 32)); }, ERROR_INVALID_PARAMETER},
        {"a DIB section whose byte size overflows 32 bits", [&] { return SectionRefused(Header(30000, 30000, 32)); },
         ERROR_INVALID_PARAMETER},
        {"a DIB section whose sides overflow 32 bits", [&] { return SectionRefused(Header(0x7FFFFFFF, 0x7FFFFFFF, 8)); },
         ERROR_INVALID_PARAMETER},
        {"StretchDIBits of 16 bits", [&] {
             return StretchDIBits(dc, 0, 0, 8, 8, 0, 0, 8, 8, frame.data(), &sixteenBits, DIB_RGB_COLORS, SRCCOPY) == 0;
         },
         ERROR_INVALID_PARAMETER},
        {"StretchDIBits whose byte size overflows", [&] {
             // 65536 x 65536 x 3 bytes is exactly 3 x 2^32, which truncates to 0 in 32 bits; a
             // size check on the truncated product would see an empty image.
             const BITMAPINFO huge = Header(0x10000, 0x10000, 24);
             return StretchDIBits(dc, 0, 0, 8, 8, 0, 0, 8, 8, frame.data(), &huge, DIB_RGB_COLORS, SRCCOPY) == 0;
         },
         ERROR_INVALID_PARAMETER},
        {"a bitmap of overflowing sides", [&] { return CreateBitmap(0x7FFFFFFF, 0x7FFFFFFF, 1, 1, nullptr) == nullptr; },
         ERROR_INVALID_PARAMETER},
        {"a compatible bitmap of zero width", [&] { return CreateCompatibleBitmap(dc, 0, 8) == nullptr; },
         ERROR_INVALID_PARAMETER},
        {"EndPath without BeginPath", [&] { return !EndPath(dc); }, ERROR_CAN_NOT_COMPLETE},
        {"PathToRegion without a path", [&] { return PathToRegion(dc) == nullptr; }, ERROR_CAN_NOT_COMPLETE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Many rows expect the same code, so without this an error left by the previous row could
        // pass for this one's.
        SetLastError(0);
        EXPECT_TRUE(c.fails());
        EXPECT_EQ(GetLastError(), c.error);
        // The surface is not repainted between rows, so a stray pixel also fails the rows after
        // the one that drew it.
        EXPECT_EQ(surface.Count(gditest::kWhite), 64);
    }
    // What was refused is still usable, and the DC still draws.
    EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH);
    EXPECT_TRUE(FillRect(dc, &all, brush));
    // The rectangle excludes its right and bottom edges, so (7, 7) is the last pixel the fill
    // reaches.
    EXPECT_EQ(surface.At(7, 7), RGB(1, 2, 3));
    // The casts give the list one element type. Deleting the brush also shows that no DC still has
    // it selected.
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(region)})
        EXPECT_TRUE(DeleteObject(object));
}
