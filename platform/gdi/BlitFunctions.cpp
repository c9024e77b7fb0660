#include "platform/gdi/BlitFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/PixelBlock.h"

#include <algorithm>
#include <optional>
#include <vector>

using platform::DeviceContext;

namespace {

RECT Normalised(int x, int y, int width, int height)
{
    RECT rect{x, y, x + width, y + height};
    if (rect.right < rect.left)
        std::swap(rect.left, rect.right);
    if (rect.bottom < rect.top)
        std::swap(rect.top, rect.bottom);
    return rect;
}

// A copy of a source area of a DC's bitmap as 0x00RRGGBB-style pixels (top byte kept), so that
// a source and destination sharing one bitmap never overlap, with what lies outside the bitmap
// marked absent.
struct SourceBlock {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::vector<bool> present;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    bool Has(int x, int y) const { return present[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

SourceBlock ReadSource(DeviceContext& source, int x, int y, int width, int height)
{
    SourceBlock block;
    const POINT offset = source.SurfaceOffset();
    block.left = x + offset.x;
    block.top = y + offset.y;
    block.width = width;
    block.height = height;
    block.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    block.present.assign(block.pixels.size(), false);
    platform::Bitmap& bitmap = source.Target();
    const RECT area{block.left, block.top, block.left + width, block.top + height};
    bitmap.Load(area);
    const RECT inside = platform::ClipToSize(area, bitmap.Width(), bitmap.Height());
    for (int sy = inside.top; sy < inside.bottom; ++sy) {
        const std::uint32_t* row = platform::SurfaceRow(bitmap.SurfacePixels(), bitmap.SurfaceStride(), sy);
        for (int sx = inside.left; sx < inside.right; ++sx) {
            const std::size_t i = static_cast<std::size_t>(sy - block.top) * static_cast<std::size_t>(width) +
                                  static_cast<std::size_t>(sx - block.left);
            block.pixels[i] = row[sx];
            block.present[i] = true;
        }
    }
    return block;
}

// The byte of a raster operation that holds its truth table: bit (4P + 2S + D) is the result
// for pattern bit P, source bit S and destination bit D.
int TruthTable(DWORD rop)
{
    return static_cast<int>((rop >> 16) & 0xFF);
}

bool UsesSource(DWORD rop)
{
    const int table = TruthTable(rop);
    return ((table >> 2) & 0x33) != (table & 0x33);
}

bool UsesPattern(DWORD rop)
{
    const int table = TruthTable(rop);
    return ((table >> 4) & 0x0F) != (table & 0x0F);
}

// The binary mix (R2_...) that an operation without a source is: its bit (2P + D) is the
// operation's bit (4P + D).
int MixOf(DWORD rop)
{
    const int table = TruthTable(rop);
    const int binary = (table & 1) | (((table >> 1) & 1) << 1) | (((table >> 4) & 1) << 2) | (((table >> 5) & 1) << 3);
    return binary + 1;
}

}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD rop)
{
    const auto target = platform::LookUpDeviceContext(dest);
    if (!target)
        return FALSE;
    if (!UsesSource(rop))
        return PatBlt(dest, x, y, width, height, rop);
    const auto from = platform::LookUpDeviceContext(source);
    if (!from)
        return FALSE;
    // A page cannot be read back.
    if (from->IsPrinter()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (rop != SRCCOPY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (width <= 0 || height <= 0)
        return TRUE;
    // Pages take images, and scaled mapping modes stretch: both are StretchBlt's.
    if (target->IsPrinter() || target->IsScaled() || from->IsScaled())
        return StretchBlt(dest, x, y, width, height, source, sourceX, sourceY, width, height, rop);
    const SourceBlock block = ReadSource(*from, sourceX, sourceY, width, height);
    const bool fromMonochrome = from->Target().BitsPerPixel() == 1;
    const bool toMonochrome = target->Target().BitsPerPixel() == 1;
    const std::uint32_t zero = platform::PixelOfColor(target->TextColor()) & 0x00FFFFFFu;
    const std::uint32_t one = platform::PixelOfColor(target->BkColor()) & 0x00FFFFFFu;
    const std::uint32_t sourceBackground = platform::PixelOfColor(from->BkColor()) & 0x00FFFFFFu;

    const RECT logical{x, y, x + width, y + height};
    platform::DeviceDrawing drawing(*target, &logical);
    drawing.ForEachRun(logical, [&](std::uint32_t* out, int row, int first, int last) {
        for (int column = first; column < last; ++column) {
            if (!block.Has(column, row))
                continue;
            std::uint32_t pixel = block.At(column, row);
            if (fromMonochrome && !toMonochrome)
                pixel = (pixel & 0x00FFFFFFu) != 0 ? one : zero;
            else if (toMonochrome && !fromMonochrome)
                pixel = (pixel & 0x00FFFFFFu) == sourceBackground ? 0x00FFFFFFu : 0u;
            out[column] = pixel;
        }
    });
    return TRUE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    if (UsesSource(rop) || found->IsPrinter()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (found->IsScaled()) {
        const RECT device = found->ToDevice(RECT{x, y, x + width, y + height});
        const platform::DeviceSpace space(*found);
        return PatBlt(dc, device.left, device.top, device.right - device.left, device.bottom - device.top, rop);
    }
    const auto brush = platform::LookUpGdiObjectOf<platform::Brush>(found->Brush());
    if (!brush)
        return FALSE;
    platform::Paint paint = platform::Paint::Solid(0);
    if (!platform::Paint::OfBrush(*brush, *found, paint) && UsesPattern(rop))
        return TRUE;   // a null brush paints nothing
    const RECT rect = Normalised(x, y, width, height);
    platform::DeviceDrawing drawing(*found, &rect);
    platform::PaintRectangle(drawing, paint, MixOf(rop), rect);
    return TRUE;
}

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                int sourceWidth, int sourceHeight, BLENDFUNCTION blend)
{
    const auto target = platform::LookUpDeviceContext(dest);
    const auto from = target ? platform::LookUpDeviceContext(source) : nullptr;
    if (!target || !from)
        return FALSE;
    // Pages take opaque images only.
    if (target->IsPrinter() || from->IsPrinter()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (target->IsScaled() || from->IsScaled()) {
        const RECT to = target->ToDevice(RECT{x, y, x + width, y + height});
        const RECT read = from->ToDevice(RECT{sourceX, sourceY, sourceX + sourceWidth, sourceY + sourceHeight});
        const platform::DeviceSpace targetSpace(*target);
        const std::optional<platform::DeviceSpace> sourceSpace =
            from != target ? std::optional<platform::DeviceSpace>(std::in_place, *from) : std::nullopt;
        return AlphaBlend(dest, to.left, to.top, to.right - to.left, to.bottom - to.top, source, read.left, read.top,
                          read.right - read.left, read.bottom - read.top, blend);
    }
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 || width <= 0 || height <= 0 || sourceWidth <= 0 ||
        sourceHeight <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const SourceBlock block = ReadSource(*from, sourceX, sourceY, sourceWidth, sourceHeight);
    const std::vector<int> columns = platform::NearestMap(width, 0, sourceWidth);
    const std::vector<int> rows = platform::NearestMap(height, 0, sourceHeight);
    const std::uint32_t constant = blend.SourceConstantAlpha;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;

    const RECT logical{x, y, x + width, y + height};
    platform::DeviceDrawing drawing(*target, &logical);
    drawing.ForEachRun(logical, [&](std::uint32_t* out, int row, int first, int last) {
        const int by = rows[static_cast<std::size_t>(row)];
        for (int column = first; column < last; ++column) {
            const int bx = columns[static_cast<std::size_t>(column)];
            if (!block.Has(bx, by))
                continue;
            const std::uint32_t pixel = block.At(bx, by);
            // Each channel, alpha included: source scaled by the constant alpha, then the
            // destination kept in the part the scaled source alpha leaves.
            const std::uint32_t sourceAlpha = perPixel ? ((pixel >> 24) * constant) / 255 : constant;
            std::uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const std::uint32_t s = (pixel >> shift) & 0xFF;
                const std::uint32_t d = (out[column] >> shift) & 0xFF;
                const std::uint32_t scaled = (s * constant) / 255;
                std::uint32_t value = perPixel ? scaled + (d * (255 - sourceAlpha)) / 255
                                               : (s * constant + d * (255 - constant)) / 255;
                value = std::min<std::uint32_t>(value, 255);
                result |= value << shift;
            }
            out[column] = result;
        }
    });
    return TRUE;
}
