/*
 * Turns pairs of bitmaps into icon or cursor objects and back, and paints those objects into
 * device contexts. CreateIconIndirect unpacks its bitmaps into plain pixel arrays held by an Icon,
 * so later drawing needs neither source bitmap. GetIconInfo repacks the arrays into new bitmaps,
 * and DrawIconEx combines them with the destination through per-axis lookup tables. Icons and
 * cursors share one class and one removal path, and differ only in a flag and in how the hot spot
 * is chosen.
 */
#include "platform/gdi/IconFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Icon.h"
#include "platform/gdi/PixelBlock.h"

#include <algorithm>
#include <cstring>

using platform::Icon;

namespace {

// The 32-bit surface pixels of a bitmap (the top byte as its bits hold it), top row first.
std::vector<std::uint32_t> SurfacePixelsOf(platform::Bitmap& bitmap)
{
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    // The surface is loaded before it is read. Rows are then copied singly because the surface has
    // its own stride, while the result is packed: pixel (x, y) lies at y * width + x, which the
    // mask code relies on.
    bitmap.Load(RECT{0, 0, width, height});
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = platform::SurfaceRow(bitmap.SurfacePixels(), bitmap.SurfaceStride(), y);
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width), row,
                    static_cast<std::size_t>(width) * 4);
    }
    return pixels;
}

// A device bitmap holding the pixels: monochrome from 0/1 bytes, else 32 bits.
HBITMAP MakeBitmap(int width, int height, const std::vector<std::uint8_t>* mask, const std::vector<std::uint32_t>* color)
{
    // The pixels go into the bitmap's own rows afterwards, so the lookup doubles as the test for a
    // failed creation.
    const HBITMAP bitmap = CreateBitmap(width, height, 1, mask != nullptr ? 1 : 32, nullptr);
    const auto made = platform::LookUpGdiObjectOf<platform::Bitmap>(bitmap);
    if (!made)
        return nullptr;
    for (int y = 0; y < height; ++y) {
        BYTE* row = made->Row(y);
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
            if (mask != nullptr) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
                // Only ones are written; a zero leaves the bit as the new bitmap had it.
                if ((*mask)[i] != 0)
                    row[x / 8] = static_cast<BYTE>(row[x / 8] | (0x80 >> (x % 8)));
            } else {
                std::memcpy(row + x * 4, &(*color)[i], 4);
            }
        }
    }
    // The loop wrote the bitmap's rows, not its surface, so the surface is loaded from them last.
    made->Load(RECT{0, 0, width, height});
    return bitmap;
}

BOOL Destroy(HICON icon)
{
    const auto found = platform::LookUpGdiObjectOf<Icon>(icon);
    if (!found)
        return FALSE;
    // The system cursors are shared by the whole process.
    if (found->IsStock()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    platform::RemoveGdiObject(icon);
    return TRUE;
}

}

// Validates both handles and their sizes before reading pixels, so a refused call has created
// nothing.
HICON CreateIconIndirect(const ICONINFO* info)
{
    if (info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto mask = platform::LookUpGdiObjectOf<platform::Bitmap>(info->hbmMask);
    if (!mask) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Icon::Pixels pixels;
    pixels.width = mask->Width();
    pixels.monochrome = info->hbmColor == nullptr;
    std::shared_ptr<platform::Bitmap> color;
    if (pixels.monochrome) {
        // The two masks are stacked and must be equally tall: a 32 by 64 mask gives a 32 by 32
        // icon.
        if (mask->Height() % 2 != 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        pixels.height = mask->Height() / 2;
    } else {
        color = platform::LookUpGdiObjectOf<platform::Bitmap>(info->hbmColor);
        if (!color || color->Width() != mask->Width() || color->Height() != mask->Height()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        pixels.height = mask->Height();
    }
    // Mask pixels read as white (1) or black (0), whatever the mask bitmap's format.
    const std::vector<std::uint32_t> maskPixels = SurfacePixelsOf(*mask);
    // This is the area of the icon, not of the mask bitmap. For a 32 by 64 monochrome mask it is
    // 1024, so the AND half is entries 0 to 1023 and the XOR half starts at 1024.
    const std::size_t area = static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height);
    pixels.andMask.resize(area);
    for (std::size_t i = 0; i < area; ++i)
        pixels.andMask[i] = (maskPixels[i] & 0x00FFFFFFu) != 0 ? 1 : 0;
    if (pixels.monochrome) {
        pixels.xorMask.resize(area);
        for (std::size_t i = 0; i < area; ++i)
            pixels.xorMask[i] = (maskPixels[area + i] & 0x00FFFFFFu) != 0 ? 1 : 0;
    } else {
        pixels.color = SurfacePixelsOf(*color);
        // Only 32-bit images carry alpha; the others' top byte is the surface's own.
        if (color->BitsPerPixel() == 32) {
            // An image whose top bytes are all 0 counts as having no alpha. It is then drawn
            // through its mask, where blending by those zeros would make it invisible.
            for (const std::uint32_t pixel : pixels.color)
                pixels.hasAlpha = pixels.hasAlpha || (pixel >> 24) != 0;
        } else {
            // Clearing the byte also matters to GetIconInfo, which hands these pixels out as a
            // 32-bit bitmap: an icon made again from that copy still has no alpha.
            for (std::uint32_t& pixel : pixels.color)
                pixel &= 0x00FFFFFFu;
        }
    }
    // An icon's hot spot is its centre whatever the caller passes; only a cursor's is its own.
    const POINT hotSpot = info->fIcon ? POINT{pixels.width / 2, pixels.height / 2}
                                      : POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)};
    return static_cast<HICON>(platform::InsertGdiObject(std::make_unique<Icon>(info->fIcon, hotSpot, std::move(pixels))));
}

// Builds the answer in a local and copies it out only on success, so a failed call leaves `info`
// as it was.
BOOL GetIconInfo(HICON icon, ICONINFO* info)
{
    const auto found = platform::LookUpGdiObjectOf<Icon>(icon);
    if (!found)
        return FALSE;
    if (info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Icon::Pixels& pixels = found->Image();
    ICONINFO result{};
    result.fIcon = found->IsIcon();
    result.xHotspot = static_cast<DWORD>(found->HotSpot().x);
    result.yHotspot = static_cast<DWORD>(found->HotSpot().y);
    if (pixels.monochrome) {
        // Appending the XOR bytes to the AND bytes restores the stacked layout that
        // CreateIconIndirect splits: a 16 by 16 icon gives 512 entries for a 16 by 32 mask.
        std::vector<std::uint8_t> both = pixels.andMask;
        both.insert(both.end(), pixels.xorMask.begin(), pixels.xorMask.end());
        result.hbmMask = MakeBitmap(pixels.width, pixels.height * 2, &both, nullptr);
    } else {
        result.hbmMask = MakeBitmap(pixels.width, pixels.height, &pixels.andMask, nullptr);
        result.hbmColor = MakeBitmap(pixels.width, pixels.height, nullptr, &pixels.color);
    }
    // One bitmap may have been made when the other failed. The caller never sees the handles in
    // that case, so they are deleted here.
    if (result.hbmMask == nullptr || (!pixels.monochrome && result.hbmColor == nullptr)) {
        DeleteObject(result.hbmMask);
        DeleteObject(result.hbmColor);
        return FALSE;
    }
    *info = result;
    return TRUE;
}

BOOL DestroyIcon(HICON icon)
{
    return Destroy(icon);
}

BOOL DestroyCursor(HCURSOR cursor)
{
    return Destroy(cursor);
}

// Works in two stages: a scaled context first has its rectangle turned into device units and the
// call repeated, then the pixel loop maps destination pixels back to icon pixels.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFreeBrush,
                UINT flags)
{
    const auto found = platform::LookUpDeviceContext(dc);
    const auto drawn = found ? platform::LookUpGdiObjectOf<Icon>(icon) : nullptr;
    // The icon is looked up only when the context was found, so this one test covers both handles.
    if (!drawn)
        return FALSE;
    if (found->IsPrinter() || step != 0 || flickerFreeBrush != nullptr || (flags & DI_NORMAL) == 0 || (flags & ~DI_NORMAL) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Icon::Pixels& pixels = drawn->Image();
    // Settled before scaling, so the icon's own size counts in logical units: a 32-pixel icon in a
    // context scaled by 2 covers 64 device pixels.
    if (width <= 0)
        width = pixels.width;
    if (height <= 0)
        height = pixels.height;
    if (found->IsScaled()) {
        const RECT box = found->ToDevice(RECT{x, y, x + width, y + height});
        const platform::DeviceSpace space(*found);
        // A box that shrinks to nothing must be passed on as 1, because 0 would be read as a
        // request for the icon's own size.
        return DrawIconEx(dc, box.left, box.top, icon, std::max<int>(box.right - box.left, 1),
                          std::max<int>(box.bottom - box.top, 1), step, flickerFreeBrush, flags);
    }
    // Source columns and rows are worked out once, leaving the pixel loop with lookups only. Both
    // tables are indexed from the rectangle's top-left corner, as are the row and column numbers
    // ForEachRun supplies.
    const std::vector<int> columns = platform::NearestMap(width, 0, pixels.width);
    const std::vector<int> rows = platform::NearestMap(height, 0, pixels.height);
    const bool useMask = (flags & DI_MASK) != 0;
    const bool useImage = (flags & DI_IMAGE) != 0;

    const RECT logical{x, y, x + width, y + height};
    platform::DeviceDrawing drawing(*found, &logical);
    drawing.ForEachRun(logical, [&](std::uint32_t* out, int row, int first, int last) {
        const std::size_t rowStart = static_cast<std::size_t>(rows[static_cast<std::size_t>(row)]) *
                                     static_cast<std::size_t>(pixels.width);
        for (int column = first; column < last; ++column) {
            const std::size_t i = rowStart + static_cast<std::size_t>(columns[static_cast<std::size_t>(column)]);
            std::uint32_t value = out[column];
            // Blending needs both flags and ignores the AND mask. With DI_IMAGE alone the colours
            // are copied and their alpha is dropped.
            if (!pixels.monochrome && pixels.hasAlpha && useImage && useMask) {
                // Straight (not premultiplied) alpha, as icons keep it.
                const std::uint32_t source = pixels.color[i];
                const std::uint32_t alpha = source >> 24;
                std::uint32_t result = 0;
                // Adding 127 rounds to the nearest value: source 200 over 100 at alpha 128 gives
                // (25600 + 12700 + 127) / 255 = 150. The loop stops at 24 bits so that the
                // destination keeps its own top byte.
                for (int shift = 0; shift < 24; shift += 8) {
                    const std::uint32_t s = (source >> shift) & 0xFF;
                    const std::uint32_t d = (value >> shift) & 0xFF;
                    result |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
                }
                out[column] = result | (value & 0xFF000000u);
                continue;
            }
            if (!useMask) {
                // The image alone is copied.
                const std::uint32_t image = pixels.monochrome ? (pixels.xorMask[i] != 0 ? 0x00FFFFFFu : 0u)
                                                              : pixels.color[i] & 0x00FFFFFFu;
                out[column] = (value & 0xFF000000u) | image;
                continue;
            }
            // The AND step must come before the XOR. For a monochrome icon, mask and image bits 0,
            // 0 give black, 0, 1 white, 1, 0 the destination unchanged, and 1, 1 its inverse, so
            // 0x336699 becomes 0xCC9966.
            if (pixels.andMask[i] == 0)
                value &= 0xFF000000u;
            if (useImage) {
                if (pixels.monochrome)
                    value ^= pixels.xorMask[i] != 0 ? 0x00FFFFFFu : 0u;
                else
                    value ^= pixels.color[i] & 0x00FFFFFFu;
            }
            out[column] = value;
        }
    });
    return TRUE;
}
