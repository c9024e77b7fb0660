#pragma once
// What the layer's benchmarks draw on: the layer started for the run, and a white full-HD
// 32-bit top-down DIB section selected into a memory DC.
#include "bench/platform/gdi/BenchSurface.h"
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
    FullHdSurface() { std::memset(m_surface.pixels, 0xFF, static_cast<std::size_t>(kWidth) * kHeight * 4); }

    HDC Dc() const { return m_surface.dc; }
    void* Bits() const { return m_surface.pixels; }

private:
    gdibench::BenchSurface m_surface{kWidth, kHeight};
};

}
