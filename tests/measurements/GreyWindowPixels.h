#pragma once
// A measurement drawn on its view filled with one grey, read back from the host window's pixels
// as the headless display holds them; the window is saved as a PNG beside the test program to be
// looked at.
#include "measurements/objects/CMeasurement.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/mfc/core/CClientDC.h"
#include "tests/TestProgramPaths.h"
#include "views/image/CImageView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace measurementtest {

class GreyWindowPixels {
public:
    GreyWindowPixels(CMeasurement& measurement, CImageView* view, HWND top, int side, COLORREF grey,
                     const char* screenshot)
        : m_top(top), m_display(std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost()))
    {
        {
            CClientDC dc(view);
            dc.FillSolidRect(0, 0, side, side, grey);
            EXPECT_EQ(measurement.Draw(dc, view, 0), S_OK);
        }
        if (m_display) {
            std::string error;
            EXPECT_TRUE(m_display->SaveWindowScreenshot(m_top, qvtest::BesideThisProgram(screenshot), error)) << error;
        }
    }

    // Whether the display is the headless one, whose pixels can be read.
    bool IsReadable() const { return m_display != nullptr; }

    COLORREF At(LONG x, LONG y) const
    {
        COLORREF read = 0;
        EXPECT_TRUE(m_display->ReadWindowPixel(m_top, POINT{x, y}, read));
        return read;
    }

private:
    HWND m_top;
    std::shared_ptr<platform::DisplayHeadless> m_display;
};

}
