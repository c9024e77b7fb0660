#include "platform/window/LayeredWindows.h"

#include "platform/base/LastError.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPresenter.h"
#include "platform/window/WindowRecord.h"

#include <mutex>
#include <utility>

namespace {

std::shared_ptr<platform::WindowRecord> LayeredRecord(HWND window)
{
    const auto record = platform::LookUpWindow(window);
    if (!record) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    std::shared_lock guard(platform::WindowLock());
    if ((record->exStyle & WS_EX_LAYERED) == 0 || record->messageOnly) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return record;
}

}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags)
{
    const auto record = LayeredRecord(window);
    if (!record)
        return FALSE;
    HBITMAP dropped = nullptr;
    {
        std::unique_lock guard(platform::WindowLock());
        auto& layer = record->layer;
        layer.attributeFlags = flags;
        layer.attributeKey = key;
        layer.attributeAlpha = alpha;
        layer.attributesSet = true;
        // Attributes replace a picture: the window's own drawing shows again.
        dropped = std::exchange(layer.picture, nullptr);
    }
    if (dropped != nullptr)
        DeleteObject(dropped);
    if (const auto presenter = platform::GetWindowPresenter())
        presenter->WindowLayerChanged(window);
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags)
{
    const auto record = LayeredRecord(window);
    if (!record)
        return FALSE;
    std::shared_lock guard(platform::WindowLock());
    const auto& layer = record->layer;
    if (!layer.attributesSet) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (key != nullptr)
        *key = layer.attributeKey;
    if (alpha != nullptr)
        *alpha = layer.attributeAlpha;
    if (flags != nullptr)
        *flags = layer.attributeFlags;
    return TRUE;
}

BOOL UpdateLayeredWindow(HWND window, HDC, const POINT* position, const SIZE* size, HDC source,
                         const POINT* sourcePoint, COLORREF key, const BLENDFUNCTION* blend, DWORD flags)
{
    const auto record = LayeredRecord(window);
    if (!record)
        return FALSE;
    if ((flags & ULW_ALPHA) != 0 && blend == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    const SIZE extent = size != nullptr ? *size : SIZE{rect.right - rect.left, rect.bottom - rect.top};
    if (extent.cx <= 0 || extent.cy <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    HBITMAP picture = nullptr;
    if (source != nullptr) {
        const BITMAPINFO info = platform::DibInfo(extent.cx, -extent.cy, 32);
        void* bits = nullptr;
        picture = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HDC target = CreateCompatibleDC(nullptr);
        if (picture == nullptr || target == nullptr) {
            if (target != nullptr)
                DeleteDC(target);
            if (picture != nullptr)
                DeleteObject(picture);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return FALSE;
        }
        const HGDIOBJ before = SelectObject(target, picture);
        const POINT from = sourcePoint != nullptr ? *sourcePoint : POINT{0, 0};
        const BOOL copied = BitBlt(target, 0, 0, extent.cx, extent.cy, source, from.x, from.y, SRCCOPY);
        SelectObject(target, before);
        DeleteDC(target);
        if (!copied) {
            DeleteObject(picture);
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    }
    platform::LayerBlending blending;
    if ((flags & ULW_ALPHA) != 0) {
        blending.mode = (blend->AlphaFormat & AC_SRC_ALPHA) != 0 ? platform::LayerMode::PerPixelAlpha
                                                                 : platform::LayerMode::ConstantAlpha;
        blending.alpha = blend->SourceConstantAlpha;
    } else if ((flags & ULW_COLORKEY) != 0) {
        blending.mode = platform::LayerMode::ColorKey;
        blending.key = key;
    }
    HBITMAP dropped = nullptr;
    {
        std::unique_lock guard(platform::WindowLock());
        auto& layer = record->layer;
        layer.attributesSet = false;
        layer.pictureBlending = blending;
        if (picture != nullptr)
            dropped = std::exchange(layer.picture, picture);
    }
    if (dropped != nullptr)
        DeleteObject(dropped);
    if (position != nullptr || size != nullptr) {
        const POINT at = position != nullptr ? *position : POINT{rect.left, rect.top};
        SetWindowPos(window, nullptr, at.x, at.y, extent.cx, extent.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (const auto presenter = platform::GetWindowPresenter())
        presenter->WindowLayerChanged(window);
    return TRUE;
}

platform::LayeredWindowState platform::GetLayeredWindowState(HWND window)
{
    LayeredWindowState state;
    const auto record = LookUpWindow(window);
    if (!record)
        return state;
    std::shared_lock guard(WindowLock());
    const auto& layer = record->layer;
    if ((record->exStyle & WS_EX_LAYERED) == 0)
        return state;
    if (layer.picture != nullptr) {
        state.layered = true;
        state.picture = layer.picture;
        state.blending = layer.pictureBlending;
    } else if (layer.attributesSet) {
        state.layered = true;
        if ((layer.attributeFlags & LWA_COLORKEY) != 0) {
            state.blending.mode = LayerMode::ColorKey;
            state.blending.key = layer.attributeKey;
        }
        if ((layer.attributeFlags & LWA_ALPHA) != 0) {
            // A key and an alpha together: the key leaves pixels out, the alpha blends the rest.
            state.blending.alpha = layer.attributeAlpha;
        }
    }
    return state;
}

void platform::ForgetLayeredWindow(HWND window)
{
    const auto record = LookUpWindow(window);
    if (!record)
        return;
    HBITMAP dropped;
    {
        std::unique_lock guard(WindowLock());
        dropped = std::exchange(record->layer.picture, nullptr);
    }
    if (dropped != nullptr)
        DeleteObject(dropped);
}
