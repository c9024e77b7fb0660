/*
 * Implements the GDI device context calls over DeviceContext objects that callers know only by
 * handle. A call on an existing DC first resolves its handle through LookUpDeviceContext and
 * answers its own failure value when nothing is found. Setters check their argument, read the old
 * value and then store the new one, so a refused call changes nothing. Clip calls build a new
 * region, hand it to SetClip and answer the kind of the resulting effective clip. Creation pairs a
 * DC with a tiny bitmap of its own, which DeleteDC removes along with it.
 */
#include "platform/gdi/DeviceContextFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/ScreenFormat.h"

#include <algorithm>
#include <functional>

using platform::DeviceContext;
using platform::LookUpDeviceContext;
using platform::UniqueRegion;

namespace {

// The DC's clip kind; the program's own clip when none is set is the whole DC.
int ClipKind(const DeviceContext& dc)
{
    return platform::RegionKind(dc.EffectiveClip().get());
}

// The program's clip, or a region over the whole device plane when it has none, so that the
// clip functions can narrow it. The plane, not the bitmap: a bitmap selected later may be larger.
UniqueRegion ClipOrWhole(const DeviceContext& dc)
{
    // A copy, because the caller narrows the region in place and then gives it to SetClip; the
    // clip in force must stay whole until then.
    if (dc.Clip() != nullptr)
        return UniqueRegion(cairo_region_copy(dc.Clip()));
    // From -2^29 to 2^29 on both axes: the sides of 2^30 and the far edges still fit a 32-bit int,
    // which a plane over the full int range would not.
    constexpr int kHalfPlane = 1 << 29;
    const cairo_rectangle_int_t plane{-kHalfPlane, -kHalfPlane, 2 * kHalfPlane, 2 * kHalfPlane};
    return UniqueRegion(cairo_region_create_rectangle(&plane));
}

// Cairo takes a corner and a size where RECT holds edges: device edges 10 and 30 become x 10,
// width 20. The mapping in force now is applied, so moving the origins later does not move a clip
// built from this.
cairo_rectangle_int_t DeviceRect(const DeviceContext& dc, int left, int top, int right, int bottom)
{
    const RECT device = dc.ToDevice(RECT{left, top, right, bottom});
    return cairo_rectangle_int_t{device.left, device.top, device.right - device.left, device.bottom - device.top};
}

}

namespace {

// The 1 x 1 monochrome bitmap a DC holds when it draws into no bitmap of the program's, which
// dies with the DC; null when it cannot be made.
HBITMAP MakeOwnBitmap(std::shared_ptr<platform::Bitmap>& made)
{
    platform::BitmapLayout layout;
    layout.width = 1;
    layout.height = 1;
    layout.bitsPerPixel = 1;
    layout.strideAlignment = 2;
    // Index 0 is black and index 1 white.
    auto bitmap = platform::Bitmap::Make(layout, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}});
    if (!bitmap)
        return nullptr;
    made = std::move(bitmap);
    const auto handle = static_cast<HBITMAP>(platform::InsertSharedGdiObject(made));
    // The program may hand it back to SelectObject, never delete it.
    made->MarkStock();
    return handle;
}

// The bitmap is made first, so a failure there leaves no DC to undo. `complete` runs before the DC
// gets its handle, so nobody can look up a half-made one. Claim comes last because it needs that
// handle.
HDC InsertWithOwnBitmap(DWORD type, const std::function<void(DeviceContext&)>& complete)
{
    std::shared_ptr<platform::Bitmap> shared;
    const HBITMAP bitmapHandle = MakeOwnBitmap(shared);
    if (bitmapHandle == nullptr)
        return nullptr;
    auto made = std::make_unique<DeviceContext>(type, bitmapHandle, shared, POINT{0, 0}, UniqueRegion());
    made->SetOwnBitmap(bitmapHandle);
    complete(*made);
    const auto handle = static_cast<HDC>(platform::InsertGdiObject(std::move(made)));
    shared->Claim(handle);
    return handle;
}

}

HDC platform::CreatePrinterDeviceContext(const PrinterMetrics& metrics, std::unique_ptr<DeviceOwner> owner)
{
    // Capturing by reference is enough, as the lambda runs before InsertWithOwnBitmap returns. If
    // the bitmap cannot be made it does not run at all, and `owner` dies with this call's
    // parameter.
    return InsertWithOwnBitmap(OBJ_DC, [&](DeviceContext& dc) { dc.MakePrinter(metrics, std::move(owner)); });
}

HDC CreateCompatibleDC(HDC dc)
{
    // `dc` is only checked; nothing of it is carried over to the new DC.
    if (dc != nullptr && !LookUpDeviceContext(dc))
        return nullptr;
    return InsertWithOwnBitmap(OBJ_MEMDC, [](DeviceContext&) {});
}

BOOL DeleteDC(HDC dc)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    // The selections are given up while the handle still names the DC. `found` has to keep the
    // object alive past RemoveGdiObject, since OwnBitmap is read afterwards; it is null for a DC
    // that was given no bitmap of its own.
    found->ReleaseSelections(dc);
    found->ReleaseOwner();
    platform::RemoveGdiObject(dc);
    if (found->OwnBitmap() != nullptr)
        platform::RemoveGdiObject(found->OwnBitmap());
    return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return nullptr;
    auto selected = platform::LookUpGdiObject(object);
    if (!selected) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The object's actual type picks the slot, not the type of handle the caller holds. Bitmaps
    // are looked up again as Bitmap, because SelectBitmap needs the concrete class, and they take
    // the DC's handle too.
    switch (selected->GetType()) {
    case OBJ_BITMAP:
        if (auto bitmap = platform::LookUpGdiObjectOf<platform::Bitmap>(object))
            return found->SelectBitmap(dc, static_cast<HBITMAP>(object), std::move(bitmap));
        return nullptr;
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return found->SelectPen(object, std::move(selected));
    case OBJ_BRUSH:
        return found->SelectBrush(object, std::move(selected));
    case OBJ_FONT:
        return found->SelectFont(object, std::move(selected));
    case OBJ_REGION: {
        const int kind = SelectClipRgn(dc, static_cast<HRGN>(object));
        // ERROR is 0 and would read as a null handle, so it is turned into HGDI_ERROR. Other kinds
        // travel as the handle's value: SIMPLEREGION comes back as a handle equal to 2.
        return kind == ERROR ? HGDI_ERROR : reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(kind));
    }
    default:
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return nullptr;
    // An extended pen is asked for as OBJ_PEN too; OBJ_EXTPEN and OBJ_REGION end in the default
    // case, though SelectObject accepts both.
    switch (type) {
    case OBJ_PEN:
        return found->Pen();
    case OBJ_BRUSH:
        return found->Brush();
    case OBJ_FONT:
        return found->Font();
    case OBJ_BITMAP:
        return found->TargetHandle();
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
}

COLORREF SetTextColor(HDC dc, COLORREF color)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return CLR_INVALID;
    const COLORREF previous = found->TextColor();
    // Only the three colour bytes are kept: 0x02112233 is stored as 0x00112233. A colour set here
    // therefore cannot read back as CLR_INVALID, which has its high byte set.
    found->SetTextColor(color & 0x00FFFFFF);
    return previous;
}

COLORREF GetTextColor(HDC dc)
{
    const auto found = LookUpDeviceContext(dc);
    return found ? found->TextColor() : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return CLR_INVALID;
    const COLORREF previous = found->BkColor();
    found->SetBkColor(color & 0x00FFFFFF);
    return previous;
}

COLORREF GetBkColor(HDC dc)
{
    const auto found = LookUpDeviceContext(dc);
    return found ? found->BkColor() : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return 0;
    // No valid mode is 0, which leaves 0 free to report failure.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int previous = found->BkMode();
    found->SetBkMode(mode);
    return previous;
}

int GetBkMode(HDC dc)
{
    const auto found = LookUpDeviceContext(dc);
    return found ? found->BkMode() : 0;
}

int SetStretchBltMode(HDC dc, int mode)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return 0;
    if (mode != BLACKONWHITE && mode != WHITEONBLACK && mode != COLORONCOLOR && mode != HALFTONE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int previous = found->StretchMode();
    found->SetStretchMode(mode);
    return previous;
}

int GetStretchBltMode(HDC dc)
{
    const auto found = LookUpDeviceContext(dc);
    return found ? found->StretchMode() : 0;
}

BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    // `previous` is optional here, while the matching getters fail on a null pointer. It is filled
    // before the change, so a caller can put the old origin back later.
    if (previous != nullptr)
        *previous = found->WindowOrigin();
    found->SetWindowOrigin(POINT{x, y});
    return TRUE;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    if (previous != nullptr)
        *previous = found->ViewportOrigin();
    found->SetViewportOrigin(POINT{x, y});
    return TRUE;
}

BOOL GetWindowOrgEx(HDC dc, POINT* origin)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found || origin == nullptr)
        return FALSE;
    *origin = found->WindowOrigin();
    return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found || origin == nullptr)
        return FALSE;
    *origin = found->ViewportOrigin();
    return TRUE;
}

int SetMapMode(HDC dc, int mode)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return 0;
    // MM_TEXT keeps the default extents of MappingMode; the metric and English modes fill in both
    // below. The origins are left as they are.
    platform::MappingMode mapping;
    mapping.mode = mode;
    // The device's own size in millimetres and pixels fixes both extents; y grows upwards.
    const int width = GetDeviceCaps(dc, HORZSIZE);
    const int height = GetDeviceCaps(dc, VERTSIZE);
    switch (mode) {
    case MM_TEXT:
        break;
    case MM_LOMETRIC:
        // Tenths of a millimetre: a device 320 mm and 1920 pixels wide gets 3200 units over 1920
        // pixels, so 100 units (10 mm) cover 60 pixels.
        mapping.windowExtent = SIZE{width * 10, height * 10};
        break;
    case MM_HIENGLISH:
        // An inch is 25.4 mm, so a width of 254 mm gives 254 * 10000 / 254 = 10000 units, ten
        // inches in thousandths. Multiplying before dividing keeps the precision.
        mapping.windowExtent = SIZE{width * 10000 / 254, height * 10000 / 254};
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (mode != MM_TEXT) {
        mapping.viewportExtent = SIZE{GetDeviceCaps(dc, HORZRES), -GetDeviceCaps(dc, VERTRES)};
        // A device that reports no size gives no usable scale. The check comes before SetMapping,
        // so the old mode survives the refusal.
        if (mapping.windowExtent.cx <= 0 || mapping.windowExtent.cy <= 0 || mapping.viewportExtent.cx <= 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
    }
    const int previous = found->Mapping().mode;
    found->SetMapping(mapping);
    return previous;
}

int GetMapMode(HDC dc)
{
    const auto found = LookUpDeviceContext(dc);
    return found ? found->Mapping().mode : 0;
}

BOOL GetWindowExtEx(HDC dc, SIZE* extent)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found || extent == nullptr)
        return FALSE;
    *extent = found->Mapping().windowExtent;
    return TRUE;
}

BOOL GetViewportExtEx(HDC dc, SIZE* extent)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found || extent == nullptr)
        return FALSE;
    *extent = found->Mapping().viewportExtent;
    return TRUE;
}

int SaveDC(HDC dc)
{
    const auto found = LookUpDeviceContext(dc);
    return found ? found->Save() : 0;
}

BOOL RestoreDC(HDC dc, int level)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    if (!found->Restore(level)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return ERROR;
    // With no clip set, the intersection with the plane is the rectangle itself; with a clip over
    // x 0 to 100, a rectangle from 50 to 150 leaves 50 to 100. Leaving nothing is no failure: the
    // answer is then NULLREGION, not ERROR.
    UniqueRegion clip = ClipOrWhole(*found);
    const cairo_rectangle_int_t rect = DeviceRect(*found, left, top, right, bottom);
    cairo_region_intersect_rectangle(clip.get(), &rect);
    found->SetClip(std::move(clip));
    return ClipKind(*found);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return ERROR;
    UniqueRegion clip = ClipOrWhole(*found);
    const cairo_rectangle_int_t rect = DeviceRect(*found, left, top, right, bottom);
    // Cutting from the middle of an unclipped DC leaves a hole, hence COMPLEXREGION; a rectangle
    // wholly outside the DC leaves the kind as it was.
    cairo_region_subtract_rectangle(clip.get(), &rect);
    found->SetClip(std::move(clip));
    return ClipKind(*found);
}

int SelectClipRgn(HDC dc, HRGN region)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found)
        return ERROR;
    if (region == nullptr) {
        found->SetClip(UniqueRegion());
        return ClipKind(*found);
    }
    const auto selected = platform::LookUpGdiObjectOf<platform::Region>(region);
    if (!selected)
        return ERROR;
    // This replaces the old clip rather than narrowing it. As the DC gets its own copy, the
    // program may change or delete its region afterwards.
    found->SetClip(selected->Copy());
    return ClipKind(*found);
}

int GetClipBox(HDC dc, RECT* box)
{
    const auto found = LookUpDeviceContext(dc);
    if (!found || box == nullptr)
        return ERROR;
    const UniqueRegion clip = found->EffectiveClip();
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(clip.get(), &extents);
    // Both corners go through the DC's mapping: in MM_TEXT with the viewport origin at (10, 10), a
    // device box from (0, 0) to (100, 100) becomes (-10, -10) to (90, 90).
    const POINT topLeft = found->ToLogical(POINT{extents.x, extents.y});
    const POINT bottomRight = found->ToLogical(POINT{extents.x + extents.width, extents.y + extents.height});
    *box = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    const int kind = platform::RegionKind(clip.get());
    // An empty clip answers a zero box whatever the origins; with the origins above, an empty box
    // at device (0, 0) would otherwise come out as (-10, -10, -10, -10).
    if (kind == NULLREGION)
        *box = RECT{0, 0, 0, 0};
    return kind;
}
