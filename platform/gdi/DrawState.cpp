/*
 * Draws text or a bitmap either directly, with DrawTextW or BitBlt, or as a flat silhouette made
 * by filling a region. DrawStateW checks the input, gathers it into an Image and settles the size
 * before the flags choose the path. For the silhouette, ShapeOf renders the image off screen and
 * turns its non-white pixels into a region. That region starts at (0, 0), so DrawStateW has to
 * move it into place before it fills.
 */
#include "platform/gdi/DrawState.h"

#include "platform/base/BitmapInfo.h"
#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// The low four bits of the flags choose the kind, the rest the look: 0x0024 is DST_BITMAP (4) with
// DSS_DISABLED (0x0020).
constexpr UINT kKindMask = 0x000F;

using OwnedDc = platform::GdiHandle<HDC, &DeleteDC>;
using OwnedObject = platform::GdiHandle<HGDIOBJ>;

// The kind decides which fields count: text and textFormat for the two text kinds, bitmap for
// DST_BITMAP. The text is a copy; the bitmap stays the caller's and is not deleted here.
struct Image {
    UINT kind = 0;
    std::wstring text;
    UINT textFormat = 0;
    HBITMAP bitmap = nullptr;
};

// The shape of the image, drawn black on white into a 32-bit surface of cx x cy, as a region
// with its origin at the surface's top-left; null when the surface cannot be made.
HRGN ShapeOf(HDC dc, const Image& image, int cx, int cy)
{
    // The negative height makes the surface top-down, so row y in memory is row y of the region.
    const BITMAPINFO info = platform::DibInfo(cx, -cy, 32);
    void* bits = nullptr;
    const OwnedObject surface(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // Declared after the surface so that it is destroyed first: the DC is gone before the bitmap
    // selected into it is deleted.
    const OwnedDc scratch(CreateCompatibleDC(dc));
    if (surface.Get() == nullptr || scratch.Get() == nullptr)
        return nullptr;
    SelectObject(scratch.Get(), surface.Get());
    // White means "not part of the shape". Left at zero, the untouched pixels would be black and
    // the whole box would end up in the region.
    std::memset(bits, 0xFF, static_cast<std::size_t>(cx) * static_cast<std::size_t>(cy) * sizeof(std::uint32_t));
    if (image.kind == DST_BITMAP) {
        const OwnedDc source(CreateCompatibleDC(dc));
        if (source.Get() == nullptr || SelectObject(source.Get(), image.bitmap) == nullptr)
            return nullptr;
        BitBlt(scratch.Get(), 0, 0, cx, cy, source.Get(), 0, 0, SRCCOPY);
    } else {
        // The glyphs aliased, so that the shape has no fringe of half-inked pixels.
        LOGFONTW font{};
        if (GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font) != sizeof font)
            GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
        font.lfQuality = NONANTIALIASED_QUALITY;
        const OwnedObject aliased(CreateFontIndirectW(&font));
        SelectObject(scratch.Get(), aliased.Get());
        SetBkMode(scratch.Get(), TRANSPARENT);
        SetTextColor(scratch.Get(), RGB(0, 0, 0));
        RECT box{0, 0, cx, cy};
        DrawTextW(scratch.Get(), image.text.c_str(), static_cast<int>(image.text.size()), &box, image.textFormat);
        // Takes the aliased font out of the DC before its owner deletes it at the end of this
        // block.
        SelectObject(scratch.Get(), GetStockObject(DEFAULT_GUI_FONT));
    }
    // Rows of runs of pixels that are not white.
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < cy; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * cx;
        for (int x = 0; x < cx;) {
            // Only the three colour bytes are compared, so 0x00FFFFFF and 0xFFFFFFFF both count as
            // white.
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < cx && (row[x] & 0xFFFFFF) != 0xFFFFFF)
                ++x;
            // x has stopped one past the run, which suits a region's exclusive right edge. In a
            // row white, black, black, white, black, the runs are [1, 3) and [4, 5).
            const OwnedObject run(CreateRectRgn(start, y, x, y + 1));
            CombineRgn(shape, shape, static_cast<HRGN>(run.Get()), RGN_OR);
        }
    }
    // The caller owns the region. An all-white image gives an empty region, not null, so the
    // caller does not take it for a failure.
    return shape;
}

}

// The callback has no parameter name because no kind calls it: DST_COMPLEX ends in the
// ERROR_INVALID_PARAMETER branch with DST_ICON.
BOOL DrawStateW(HDC dc, HBRUSH brush, DRAWSTATEPROC, LPARAM lData, WPARAM wData, int x, int y, int cx, int cy,
                UINT flags)
{
    const auto context = platform::LookUpDeviceContext(dc);
    if (!context)
        return FALSE;
    // Control images are drawn in pixels, which a printer's page does not have.
    if (context->IsPrinter()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Image image;
    image.kind = flags & kKindMask;
    if (image.kind == DST_TEXT || image.kind == DST_PREFIXTEXT) {
        const auto* text = reinterpret_cast<LPCWSTR>(lData);
        if (text == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // A length other than 0 is taken as it is, without looking for a terminator, so that many
        // characters must be readable.
        image.text.assign(text, wData != 0 ? static_cast<std::size_t>(wData) : std::wcslen(text));
        image.textFormat = DT_SINGLELINE | DT_NOCLIP | (image.kind == DST_TEXT ? DT_NOPREFIX : 0) |
                           ((flags & DSS_HIDEPREFIX) != 0 ? DT_HIDEPREFIX : 0);
        // Only 0 for both asks for the natural size. A width of 0 with a height of 20 is kept, and
        // draws nothing.
        if (cx == 0 && cy == 0) {
            RECT measured{0, 0, 0, 0};
            DrawTextW(dc, image.text.c_str(), static_cast<int>(image.text.size()), &measured, image.textFormat | DT_CALCRECT);
            cx = measured.right;
            cy = measured.bottom;
        }
    } else if (image.kind == DST_BITMAP) {
        image.bitmap = reinterpret_cast<HBITMAP>(lData);
        BITMAP description{};
        if (GetObjectType(image.bitmap) != OBJ_BITMAP || GetObjectW(image.bitmap, sizeof description, &description) == 0) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (cx == 0 && cy == 0) {
            cx = description.bmWidth;
            cy = description.bmHeight;
        }
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // An empty box counts as success. Stopping here also keeps ShapeOf from negative sizes, which
    // its casts to size_t would turn into huge ones.
    if (cx <= 0 || cy <= 0)
        return TRUE;

    // The plain look ignores the brush.
    if ((flags & (DSS_DISABLED | DSS_MONO)) == 0) {
        if (image.kind == DST_BITMAP) {
            const OwnedDc source(CreateCompatibleDC(dc));
            if (source.Get() == nullptr || SelectObject(source.Get(), image.bitmap) == nullptr)
                return FALSE;
            return BitBlt(dc, x, y, cx, cy, source.Get(), 0, 0, SRCCOPY);
        }
        // The caller's background mode is put back after the text is drawn.
        const int mode = SetBkMode(dc, TRANSPARENT);
        RECT box{x, y, x + cx, y + cy};
        DrawTextW(dc, image.text.c_str(), static_cast<int>(image.text.size()), &box, image.textFormat);
        SetBkMode(dc, mode);
        return TRUE;
    }

    const OwnedObject shape(ShapeOf(dc, image, cx, cy));
    if (shape.Get() == nullptr)
        return FALSE;
    const auto region = static_cast<HRGN>(shape.Get());
    // Regions fill in device coordinates.
    const POINT offset = context->Offset();
    // With x = 10 and an offset of 5, column 0 of the shape lands on device column 15.
    OffsetRgn(region, x + offset.x, y + offset.y);
    // Tested before the brush is looked at, so DSS_DISABLED wins over DSS_MONO when both are set.
    if ((flags & DSS_DISABLED) != 0) {
        // The highlight goes first, one pixel down and right; the shadow then covers it where the
        // two overlap. In the other order the highlight would eat into the shadow.
        OffsetRgn(region, 1, 1);
        FillRgn(dc, region, GetSysColorBrush(COLOR_3DHILIGHT));
        OffsetRgn(region, -1, -1);
        FillRgn(dc, region, GetSysColorBrush(COLOR_3DSHADOW));
        return TRUE;
    }
    if (brush != nullptr)
        return FillRgn(dc, region, brush);
    const OwnedObject own(CreateSolidBrush(context->TextColor()));
    return FillRgn(dc, region, static_cast<HBRUSH>(own.Get()));
}
