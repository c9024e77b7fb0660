// A distance, an angle, a Cobb angle and a cardiothoracic ratio drawn together in the view's own
// window over CT_small, each made by the manager's presses, as a user sees them: each kind's
// colour lies on its lines, the lines do not paint each other's places, and the window is kept
// as a picture beside the test program.
#include "measurements/objects/CMeasurementAngle.h"
#include "measurements/objects/CMeasurementCTR.h"
#include "measurements/objects/CMeasurementCobbAngle.h"
#include "measurements/objects/CMeasurementDistance.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/mfc/core/CClientDC.h"
#include "tests/TestProgramPaths.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/lines3d/SliceStackScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lineskindspicture {

class LineKindsPicture : public lines3dtest::SliceStackScene {};

// The measurement made by presses at the client points, the mouse moving to each before it.
void Create(CMeasurement& measurement, CBaseView* view, const std::vector<POINT>& presses)
{
    measurementtest::CreationDriver driver(measurement, view);
    for (const POINT& press : presses)
        driver.Click(press);
    EXPECT_FALSE(driver.IsCreating()) << measurement.GetStoredTypeName();
}

TEST_F(LineKindsPicture, FourLineKindsDrawnTogetherInTheViewsWindow)
{
    ShowImage(stack[0]);
    utility::intrusive_ptr<CMeasurementDistance> distance(new CMeasurementDistance(nullptr));
    utility::intrusive_ptr<CMeasurementAngle> angle(new CMeasurementAngle(nullptr));
    utility::intrusive_ptr<CMeasurementCobbAngle> cobb(new CMeasurementCobbAngle(nullptr));
    utility::intrusive_ptr<CMeasurementCTR> ctr(new CMeasurementCTR(nullptr));
    // The upper left quarter holds the distance, the upper right the angle, the lower left the
    // Cobb angle; the cardiothoracic ratio's template lies across the lower half of the image
    // (its rows 0.6 to 0.85: client y 276 to 326).
    Create(*distance, view, {POINT{180, 180}, POINT{240, 180}});
    Create(*angle, view, {POINT{300, 200}, POINT{300, 160}, POINT{340, 160}});
    Create(*cobb, view, {POINT{170, 230}, POINT{240, 230}, POINT{170, 260}, POINT{240, 250}});
    Create(*ctr, view, {POINT{256, 300}, POINT{256, 300}});
    ASSERT_EQ(distance->GetGroupCount(), 2);
    ASSERT_EQ(angle->GetGroupCount(), 3);
    ASSERT_EQ(cobb->GetGroupCount(), 4);
    ASSERT_EQ(ctr->GetPointCount(), 6);

    // Each kind in a colour of its own, so that the picture tells them apart.
    distance->SetColor(RGB(255, 0, 0));
    angle->SetColor(RGB(0, 0, 255));
    cobb->SetColor(RGB(255, 0, 255));
    ctr->SetColor(RGB(0, 255, 255));
    ::RedrawWindow(view->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    {
        CClientDC dc(view);
        for (CMeasurement* measurement : std::vector<CMeasurement*>{distance.get(), angle.get(), cobb.get(), ctr.get()})
            EXPECT_EQ(measurement->Draw(dc, view, 0), S_OK) << measurement->GetStoredTypeName();
    }
    const auto display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    ASSERT_TRUE(display);
    // The view fills the pane at the top-left corner of the host's top window.
    const HWND window = host.window.m_hWnd;
    const auto pixel = [&](POINT at) {
        COLORREF colour = 0;
        EXPECT_TRUE(display->ReadWindowPixel(window, at, colour));
        return colour;
    };
    std::string error;
    EXPECT_TRUE(display->SaveWindowScreenshot(window, qvtest::BesideThisProgram("measurements-line-kinds.png"), error))
        << error;

    // Half-way along each drawn line, in its measurement's colour: the distance's line, the
    // angle's two arms, the Cobb angle's first line and the ratio's thoracic segment (y 326).
    EXPECT_EQ(pixel({210, 180}), RGB(255, 0, 0));
    EXPECT_EQ(pixel({300, 180}), RGB(0, 0, 255));
    EXPECT_EQ(pixel({320, 160}), RGB(0, 0, 255));
    EXPECT_EQ(pixel({205, 230}), RGB(255, 0, 255));
    EXPECT_EQ(pixel({256, 326}), RGB(0, 255, 255));
    // Between the Cobb angle's lines, which do not meet there, none of the four colours.
    for (const COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 255), RGB(0, 255, 255)})
        EXPECT_NE(pixel({205, 245}), colour);
}

}
