#include "frames/touch/TouchTabIcons.h"

#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"

namespace {

inline constexpr int kTouchTabIconBaseSide = 48;

}

int TouchTabIconFactor(double scale)
{
    const int factor = static_cast<int>(scale);
    return factor < 1 ? 1 : factor;
}

int TouchTabIconSide(double scale)
{
    return TouchTabIconFactor(scale) * kTouchTabIconBaseSide;
}

HICON ScaleTouchTabIcon(HICON icon, int side, int factor)
{
    if (icon == nullptr || side <= 0 || factor < 1)
        return nullptr;
    const int large = side * factor;
    BITMAPINFO info = platform::DibInfo(large, -large, 32);
    void* bits = nullptr;
    const HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HBITMAP mask = CreateBitmap(large, large, 1, 1, nullptr);
    const HDC dc = CreateCompatibleDC(nullptr);
    HICON scaled = nullptr;
    if (colour != nullptr && mask != nullptr && dc != nullptr) {
        const HGDIOBJ before = SelectObject(dc, colour);
        (void)DrawIconEx(dc, 0, 0, icon, large, large, 0, nullptr, DI_IMAGE);
        (void)SelectObject(dc, mask);
        (void)DrawIconEx(dc, 0, 0, icon, large, large, 0, nullptr, DI_MASK);
        (void)SelectObject(dc, before);
        ICONINFO made{};
        made.fIcon = TRUE;
        made.hbmMask = mask;
        made.hbmColor = colour;
        scaled = CreateIconIndirect(&made);
    }
    if (dc != nullptr)
        DeleteDC(dc);
    if (mask != nullptr)
        DeleteObject(mask);
    if (colour != nullptr)
        DeleteObject(colour);
    return scaled;
}
