// The application object starts the anti-aliased graphics layer as it is constructed.
#include "app/core/CQuenryApp.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdiplus/GdiplusFlat.h"
#include "platform/gdiplus/StartupCount.h"
#include "tests/app/core/AppTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

TEST(ApplicationGdiplus, TheApplicationLeavesTheLayerStartedAndASecondOneOnlyRaisesTheCount)
{
    apptest::TheApplication();
    const HDC dc = CreateCompatibleDC(nullptr);
    GpGraphics* graphics = nullptr;
    EXPECT_EQ(GdipCreateFromHDC(dc, &graphics), Gdiplus::Ok);
    EXPECT_EQ(GdipDeleteGraphics(graphics), Gdiplus::Ok);
    DeleteDC(dc);

    const int before = platform::gdiplus::StartupCount();
    EXPECT_GE(before, 1);
    // An application object adopts the thread it is made on: the second is made on its own.
    std::thread([] { CQuenryApp second; }).join();
    EXPECT_EQ(platform::gdiplus::StartupCount(), before + 1);
}
