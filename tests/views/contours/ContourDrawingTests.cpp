// What the contour tools draw (the view lies at the origin of its top-level host window): each
// polygon point goes on screen at once, into the window, with no paint of the view between; the
// wand's region covers the pixels it grew over.
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "settings/GeneralColourSettings.h"
#include "tests/TestProgramPaths.h"
#include "tests/views/contours/ContourScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace contourtest;

class ContourDrawing : public ContourScene {
protected:
    COLORREF Pixel(POINT point) const
    {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(screen != nullptr && screen->ReadWindowPixel(host.window.m_hWnd, point, colour));
        return colour;
    }
    void Save(const char* name) const
    {
        std::string error;
        EXPECT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd, qvtest::BesideThisProgram(name), error)) << error;
    }

    std::shared_ptr<platform::DisplayHeadless> screen =
        std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
};

TEST_F(ContourDrawing, APolygonsEdgeIsOnScreenAtOnceWithoutAPaint)
{
    ASSERT_NE(screen, nullptr);
    // Whatever is on screen now stays until the tool draws: no paint is pending.
    contours->UpdateWindow();
    const COLORREF edge = Settings::GetEditedROILineColor();
    SetMode(frames::VM_ROI_POLYGON);
    ClickAndWait(POINT{100, 100});
    EXPECT_NE(Pixel(POINT{150, 100}), edge);
    ClickAndWait(POINT{200, 100});
    Save("contour-polygon.png");
    EXPECT_EQ(Pixel(POINT{150, 100}), edge);
    EXPECT_NE(Pixel(POINT{150, 110}), edge);
}

TEST_F(ContourDrawing, TheWandsRegionCoversTheBandItGrewOver)
{
    ASSERT_NE(screen, nullptr);
    SetMode(frames::VM_ROI_GROWING);
    // Grey 250 at image column 85, tolerance 10: the bands of 250 and 240 (columns 80 to 111).
    Press(POINT{85 * 4 + 2, 256});
    Move(POINT{85 * 4 + 2, 276});
    Save("contour-wand.png");
    const COLORREF inside = Pixel(POINT{100 * 4, 300});
    EXPECT_NE(inside, Pixel(POINT{70 * 4, 300}));
    EXPECT_EQ(inside, Pixel(POINT{81 * 4, 30}));
    EXPECT_NE(inside, Pixel(POINT{113 * 4, 300}));
    Release(POINT{85 * 4 + 2, 276});
}

TEST_F(ContourDrawing, ThePhantomIsShownInItsOwnGreys)
{
    ASSERT_NE(screen, nullptr);
    contours->Invalidate(TRUE);
    contours->UpdateWindow();
    Pump();
    struct Band {
        int column;
        int grey;
    };
    for (const Band band :
         {Band{10, 10}, Band{40, 0}, Band{56, 30}, Band{70, 31}, Band{85, 250}, Band{100, 240}, Band{120, 239}}) {
        const POINT point{band.column * kViewPerPixel + 2, 300};
        EXPECT_EQ(Pixel(point), RGB(band.grey, band.grey, band.grey)) << band.column;
    }
}
}
