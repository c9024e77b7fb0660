#pragma once
// A started layer for each test, and a white 32-bit surface with a graphics on it.
#include "platform/gdi/Png.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace gdiplustest {

inline constexpr Gdiplus::ARGB kBlackArgb = 0xFF000000u;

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

// Deletes the graphics when it goes.
class GraphicsOn {
public:
    explicit GraphicsOn(HDC dc) { m_status = GdipCreateFromHDC(dc, &m_graphics); }
    ~GraphicsOn()
    {
        if (m_graphics != nullptr)
            (void)GdipDeleteGraphics(m_graphics);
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
            (void)GdipDeletePen(m_pen);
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
    (void)platform::WritePng(surface.Bitmap(), std::string(folder) + "/" + name + ".png", platform::PngAlpha::Opaque,
                             error);
}

}
