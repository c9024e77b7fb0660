#include "platform/gdi/BitmapFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cstring>

using platform::Bitmap;
using platform::BitmapLayout;

namespace {

HBITMAP Insert(std::unique_ptr<Bitmap> bitmap)
{
    if (!bitmap)
        return nullptr;
    return static_cast<HBITMAP>(platform::InsertGdiObject(std::move(bitmap)));
}

const std::vector<RGBQUAD> kMonochromeColors{RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};

}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    BitmapLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = 32;
    layout.strideAlignment = 2;
    std::vector<RGBQUAD> colors;
    if (dc != nullptr) {
        const auto found = platform::LookUpDeviceContext(dc);
        if (!found)
            return nullptr;
        // A memory DC makes bitmaps like the one it holds: a monochrome one for a fresh DC.
        if (found->GetType() == OBJ_MEMDC && found->Target().BitsPerPixel() == 1) {
            layout.bitsPerPixel = 1;
            colors = kMonochromeColors;
        }
    }
    return Insert(Bitmap::Make(layout, std::move(colors)));
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset)
{
    if (bits != nullptr)
        *bits = nullptr;
    if (dc != nullptr && !platform::LookUpDeviceContext(dc))
        return nullptr;
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr || offset != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int depth = header.biBitCount;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB || header.biPlanes != 1 ||
        (depth != 4 && depth != 8 && depth != 24 && depth != 32) || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biHeight == std::numeric_limits<LONG>::min()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    BitmapLayout layout;
    layout.width = header.biWidth;
    layout.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    layout.topDown = header.biHeight < 0;
    layout.bitsPerPixel = depth;
    layout.dibSection = true;
    // The sides are checked before the colour table that follows the header is read.
    if (Bitmap::StrideOf(layout) == 0)
        return nullptr;
    std::vector<RGBQUAD> colors;
    if (depth <= 8) {
        const DWORD full = 1u << depth;
        const DWORD used = header.biClrUsed == 0 ? full : std::min(header.biClrUsed, full);
        // The table follows the header, which may be longer than the 40 bytes declared.
        const auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(info) + header.biSize);
        colors.assign(table, table + used);
    }
    auto bitmap = Bitmap::Make(layout, std::move(colors));
    if (!bitmap)
        return nullptr;
    void* const pixels = bitmap->Bits();
    const HBITMAP handle = Insert(std::move(bitmap));
    if (handle != nullptr && bits != nullptr)
        *bits = pixels;
    return handle;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    BitmapLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = static_cast<int>(bitsPerPixel);
    layout.strideAlignment = 2;
    auto bitmap = Bitmap::Make(layout, bitsPerPixel == 1 ? kMonochromeColors : std::vector<RGBQUAD>{});
    if (!bitmap)
        return nullptr;
    if (bits != nullptr) {
        std::memcpy(bitmap->Bits(), bits, bitmap->ByteSize());
        bitmap->Load(RECT{0, 0, width, height});
    }
    return Insert(std::move(bitmap));
}

HBITMAP CreateBitmapIndirect(const BITMAP* description)
{
    if (description == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The rows the caller hands over are padded as its bmWidthBytes says; ours are padded to two
    // bytes, which is what the platform requires of that field, so anything else is refused.
    const LONG expected = ((description->bmWidth * description->bmBitsPixel + 15) / 16) * 2;
    if (description->bmBits != nullptr && description->bmWidthBytes != expected) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateBitmap(description->bmWidth, description->bmHeight, description->bmPlanes,
                        description->bmBitsPixel, description->bmBits);
}

LONG GetBitmapBits(HBITMAP handle, LONG count, LPVOID bits)
{
    const auto bitmap = platform::LookUpGdiObjectOf<Bitmap>(handle);
    if (!bitmap)
        return 0;
    if (bits == nullptr || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Device bitmaps keep the form this answers; a DIB section's rows are given top row first.
    const std::size_t stride = static_cast<std::size_t>(bitmap->Stride());
    const std::size_t total = std::min<std::size_t>(static_cast<std::size_t>(count), bitmap->ByteSize());
    auto* out = static_cast<BYTE*>(bits);
    for (std::size_t done = 0, y = 0; done < total; ++y) {
        const std::size_t part = std::min(stride, total - done);
        std::memcpy(out + done, bitmap->Row(static_cast<int>(y)), part);
        done += part;
    }
    return static_cast<LONG>(total);
}

BOOL GdiFlush()
{
    return TRUE;
}

namespace platform {

HBITMAP CreateAlphaSection(int width, int height, void** bits)
{
    *bits = nullptr;
    BitmapLayout layout;
    layout.width = width;
    layout.height = height;
    layout.dibSection = true;
    layout.alpha = true;
    auto bitmap = Bitmap::Make(layout, {});
    if (!bitmap)
        return nullptr;
    void* const pixels = bitmap->Bits();
    const HBITMAP handle = Insert(std::move(bitmap));
    if (handle != nullptr)
        *bits = pixels;
    return handle;
}

BITMAPINFO DibInfo(LONG width, LONG height, WORD bitCount)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}
