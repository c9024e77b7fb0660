/*
 * Enlarges an icon by drawing it into a new 32-bit bitmap and building a second icon from that
 * bitmap and a blank mask. Every GDI object made on the way is released whether or not the icon
 * could be made, so the caller has only the returned icon to destroy.
 */
#include "frames/touch/TouchScaledIcon.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CGlobalData.h"

#include <vector>

namespace frames {

HICON ScaleIconByFactor(HICON icon, int factor)
{
    ICONINFO info{};
    if (icon == nullptr || factor < 1 || !GetIconInfo(icon, &info))
        return nullptr;
    BITMAP bitmap{};
    const HBITMAP measured = info.hbmColor != nullptr ? info.hbmColor : info.hbmMask;
    const bool measuredOk = GetObjectW(measured, sizeof(bitmap), &bitmap) != 0;
    // GetIconInfo hands out copies of both bitmaps, which leak unless they are deleted here,
    // before the early return below.
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        DeleteObject(info.hbmMask);
    if (!measuredOk || bitmap.bmWidth <= 0 || bitmap.bmHeight <= 0)
        return nullptr;
    const int width = bitmap.bmWidth * factor;
    const int height = bitmap.bmHeight * factor;

    void* bits = nullptr;
    const BITMAPINFO dib = platform::DibInfo(width, -height, 32);
    const HBITMAP colour = CreateDIBSection(nullptr, &dib, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Rows of a CreateBitmap mask are padded to 16 bits: 50 pixels take 65 / 16 * 2 = 8 bytes.
    // Zero bits mask nothing out.
    const std::vector<BYTE> zeros(static_cast<std::size_t>((width + 15) / 16 * 2) * height, 0);
    const HBITMAP mask = CreateBitmap(width, height, 1, 1, zeros.data());
    const HDC dc = CreateCompatibleDC(nullptr);
    HICON scaled = nullptr;
    if (colour != nullptr && mask != nullptr && dc != nullptr) {
        const HGDIOBJ previous = SelectObject(dc, colour);
        DrawIconEx(dc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL);
        // The bitmap must be out of the device context before CreateIconIndirect uses it.
        SelectObject(dc, previous);
        ICONINFO made{};
        made.fIcon = TRUE;
        made.hbmColor = colour;
        made.hbmMask = mask;
        scaled = CreateIconIndirect(&made);
    }
    if (dc != nullptr)
        DeleteDC(dc);
    // CreateIconIndirect copies both bitmaps, so the new icon does not depend on these.
    if (colour != nullptr)
        DeleteObject(colour);
    if (mask != nullptr)
        DeleteObject(mask);
    return scaled;
}

int TouchButtonIconSize()
{
    return 32 * GetGlobalData().GetWholeInterfaceScale();
}

}
