#pragma once
// What the layer's benchmarks draw on: the layer started for the run, and a white full-HD
// 32-bit top-down DIB section selected into a memory DC.
#include "platform/base/BitmapInfo.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdiplus/GdiplusFlat.h"

#include <cstring>

namespace gdiplusbench {

inline constexpr int kWidth = 1920;
inline constexpr int kHeight = 1080;

class LayerStarted {
public:
    LayerStarted()
    {
        const GdiplusStartupInput input;
        m_started = GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
    }
    ~LayerStarted() { GdiplusShutdown(m_token); }
    LayerStarted(const LayerStarted&) = delete;
    LayerStarted& operator=(const LayerStarted&) = delete;

    bool Started() const { return m_started; }

private:
    ULONG_PTR m_token = 0;
    bool m_started = false;
};

class FullHdSurface {
public:
    FullHdSurface()
    {
        const BITMAPINFO info = platform::DibInfo(kWidth, -kHeight, 32);
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_dc = CreateCompatibleDC(nullptr);
        m_previous = SelectObject(m_dc, m_bitmap);
        std::memset(m_bits, 0xFF, static_cast<std::size_t>(kWidth) * kHeight * 4);
    }
    ~FullHdSurface()
    {
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    FullHdSurface(const FullHdSurface&) = delete;
    FullHdSurface& operator=(const FullHdSurface&) = delete;

    HDC Dc() const { return m_dc; }
    void* Bits() const { return m_bits; }

private:
    HBITMAP m_bitmap = nullptr;
    void* m_bits = nullptr;
    HDC m_dc = nullptr;
    HGDIOBJ m_previous = nullptr;
};

}
