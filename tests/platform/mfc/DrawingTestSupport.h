#pragma once
// Colours and a CDC over a memory surface, for the drawing tests of the class library.
#include "platform/mfc/CDC.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace mfctest {

using gditest::kBlack;
using gditest::kWhite;
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Probe {
    int x;
    int y;
    COLORREF expected;
};

// A CDC over a white memory surface, given back before the surface goes.
class SurfaceDC {
public:
    SurfaceDC(int width, int height, COLORREF fill = kWhite) : surface(width, height, fill) { dc.Attach(surface.Dc()); }
    ~SurfaceDC() { dc.Detach(); }
    void ExpectProbes(const std::vector<Probe>& probes) const
    {
        for (const Probe& probe : probes) {
            SCOPED_TRACE(testing::Message() << "at (" << probe.x << ", " << probe.y << ")");
            EXPECT_EQ(surface.At(probe.x, probe.y), probe.expected) << std::hex;
        }
    }
    gditest::MemorySurface surface;
    CDC dc;
};

}
