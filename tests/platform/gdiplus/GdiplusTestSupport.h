#pragma once
// A started layer for each test or for a scope, a graphics and a pen that delete themselves,
// pixel probes and the shapes several suites draw.
#include "platform/gdi/Png.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace gdiplustest {

inline constexpr Gdiplus::ARGB kBlackArgb = 0xFF000000u;

inline void Check(Gdiplus::Status status)
{
    EXPECT_EQ(status, Gdiplus::Ok);
}

class Started : public ::testing::Test {
protected:
    void SetUp() override
    {
        const GdiplusStartupInput input;
        ASSERT_EQ(GdiplusStartup(&m_token, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override { GdiplusShutdown(m_token); }

private:
    ULONG_PTR m_token = 0;
};

// The layer started while the scope lives, as the program starts it: for a scene that is not a
// fixture of its own, or a fixture that derives from another.
class Running {
public:
    Running()
    {
        const GdiplusStartupInput input;
        EXPECT_EQ(GdiplusStartup(&m_token, &input, nullptr), Gdiplus::Ok);
    }
    ~Running()
    {
        if (m_token != 0)
            GdiplusShutdown(m_token);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    ULONG_PTR m_token = 0;
};

// Owns whichever object of the layer its deleter frees.
template <class T, GpStatus (*Delete)(T*)>
class Owned {
public:
    Owned() = default;
    ~Owned()
    {
        if (m_object != nullptr)
            Delete(m_object);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T** out() { return &m_object; }
    T* get() const { return m_object; }
    // Frees it now.
    Gdiplus::Status Dispose()
    {
        const Gdiplus::Status status = Delete(m_object);
        m_object = nullptr;
        return status;
    }

private:
    T* m_object = nullptr;
};

// Deletes the graphics when it goes.
class GraphicsOn {
public:
    explicit GraphicsOn(HDC dc) { m_status = GdipCreateFromHDC(dc, &m_graphics); }
    ~GraphicsOn()
    {
        if (m_graphics != nullptr)
            GdipDeleteGraphics(m_graphics);
    }
    GraphicsOn(const GraphicsOn&) = delete;
    GraphicsOn& operator=(const GraphicsOn&) = delete;
    GpGraphics* get() const { return m_graphics; }
    Gdiplus::Status status() const { return m_status; }

private:
    GpGraphics* m_graphics = nullptr;
    Gdiplus::Status m_status = Gdiplus::GenericError;
};

class PenOf {
public:
    explicit PenOf(Gdiplus::ARGB color, Gdiplus::REAL width = 1, GpUnit unit = Gdiplus::UnitWorld)
    {
        m_status = GdipCreatePen1(color, width, unit, &m_pen);
    }
    ~PenOf()
    {
        if (m_pen != nullptr)
            GdipDeletePen(m_pen);
    }
    PenOf(const PenOf&) = delete;
    PenOf& operator=(const PenOf&) = delete;
    GpPen* get() const { return m_pen; }
    Gdiplus::Status status() const { return m_status; }

private:
    GpPen* m_pen = nullptr;
    Gdiplus::Status m_status = Gdiplus::GenericError;
};

// Saves the surface for a look when QV_SAVE_PICTURES names a folder.
inline void SavePicture(const gditest::MemorySurface& surface, const std::string& name)
{
    const char* folder = std::getenv("QV_SAVE_PICTURES");
    if (folder == nullptr)
        return;
    std::string error;
    platform::WritePng(surface.Bitmap(), std::string(folder) + "/" + name + ".png", platform::PngAlpha::Opaque, error);
}

// A pixel and the colour worked out for it.
struct Probe {
    int x;
    int y;
    COLORREF expected;
};

// Each probed pixel has its colour, each channel within `tolerance`.
inline void ExpectProbes(const gditest::MemorySurface& surface, const std::vector<Probe>& probes, int tolerance = 0)
{
    const auto channel = [](COLORREF color, int shift) { return static_cast<int>((color >> shift) & 0xFF); };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "pixel (" << p.x << ", " << p.y << ")");
        const COLORREF got = surface.At(p.x, p.y);
        for (const int shift : {0, 8, 16})
            EXPECT_LE(std::abs(channel(got, shift) - channel(p.expected, shift)), tolerance)
                << std::hex << "got 0x" << got << ", expected 0x" << p.expected;
    }
}

// The five-pointed star on the circle of radius 40 about (50, 50), its points in drawing order:
// its middle pentagon is wound twice.
inline std::vector<GpPointF> Pentagram()
{
    std::vector<GpPointF> points;
    for (int i = 0; i < 5; ++i) {
        const double angle = -M_PI / 2 + (i * 2 % 5) * 2 * M_PI / 5;
        points.emplace_back(static_cast<float>(50 + 40 * std::cos(angle)),
                            static_cast<float>(50 + 40 * std::sin(angle)));
    }
    return points;
}

}
