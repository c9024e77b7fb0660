/*
 * Makes brush objects and hands them out as GDI handles. The creators build a platform::Brush and
 * pass its ownership on through Insert, while CreateBrushIndirect picks a creator by style and
 * builds only the null brush itself. A pattern brush takes its own copy of the bitmap's pixels, so
 * drawing into the bitmap later leaves the brush as it was.
 */
#include "platform/gdi/BrushFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/PixelBlock.h"

#include <memory>
#include <vector>

namespace {

HBRUSH Insert(std::unique_ptr<platform::Brush> brush)
{
    return static_cast<HBRUSH>(platform::InsertGdiObject(std::move(brush)));
}

}

HBRUSH CreateSolidBrush(COLORREF color)
{
    // The top byte is no part of the stored colour: 0x020000FF is kept as 0x000000FF.
    return Insert(std::make_unique<platform::Brush>(LOGBRUSH{BS_SOLID, color & 0x00FFFFFF, 0}));
}

HBRUSH CreateHatchBrush(int style, COLORREF color)
{
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Insert(std::make_unique<platform::Brush>(
        LOGBRUSH{BS_HATCHED, color & 0x00FFFFFF, static_cast<ULONG_PTR>(style)}));
}

HBRUSH CreatePatternBrush(HBITMAP handle)
{
    const auto bitmap = platform::LookUpGdiObjectOf<platform::Bitmap>(handle);
    if (!bitmap)
        return nullptr;
    const int width = bitmap->Width();
    const int height = bitmap->Height();
    const bool monochrome = bitmap->BitsPerPixel() == 1;
    bitmap->Load(RECT{0, 0, width, height});
    std::vector<std::uint32_t> pattern(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = platform::SurfaceRow(bitmap->SurfacePixels(), bitmap->SurfaceStride(), y);
        for (int x = 0; x < width; ++x) {
            // With the top byte dropped first, a monochrome pixel of 0xFF000000 counts as 0, not
            // 1.
            const std::uint32_t pixel = row[x] & 0x00FFFFFFu;
            pattern[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                monochrome ? (pixel != 0 ? 1u : 0u) : pixel;
        }
    }
    return Insert(std::make_unique<platform::Brush>(width, height, monochrome, std::move(pattern)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* description)
{
    if (description == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    switch (description->lbStyle) {
    case BS_SOLID:
        return CreateSolidBrush(description->lbColor);
    case BS_NULL:
        return Insert(std::make_unique<platform::Brush>(LOGBRUSH{BS_NULL, 0, 0}));
    case BS_HATCHED:
        // Compared at full width before the cast to int: in a 64-bit build 0x100000002 would
        // otherwise be cut to 2 and pass as HS_FDIAGONAL.
        if (description->lbHatch > static_cast<ULONG_PTR>(HS_DIAGCROSS))
            break;
        return CreateHatchBrush(static_cast<int>(description->lbHatch), description->lbColor);
    case BS_PATTERN:
        // For this style lbHatch carries the bitmap handle.
        return CreatePatternBrush(reinterpret_cast<HBITMAP>(description->lbHatch));
    default:
        break;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

BOOL UnrealizeObject(HGDIOBJ object)
{
    const auto found = platform::LookUpGdiObject(object);
    // 0 matches none of the accepted types, so an unknown handle fails just as one of another type
    // does.
    const DWORD type = found ? found->GetType() : 0;
    if (type != OBJ_BRUSH && type != OBJ_PEN && type != OBJ_EXTPEN) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
