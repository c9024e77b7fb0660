// The physical size of a view on a calibrated display. The monitors are a member of the
// application state, made with the state: the test makes a state of its own and ends it.
#include "app/state/Global_C.h"
#include "app/state/StateMembers.h"
#include "tests/HeadlessScreen.h"
#include "tests/views/base/BaseViewStandIn.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every display has the same calibrated pixel size, or none.
class CalibratedMonitors final : public state::Monitors {
public:
    void Load() override {}
    void Refresh() override {}
    bool GetCalibratedPixelSize(HMONITOR__* monitor, double& width, double& height) override
    {
        if (monitor == nullptr || !calibrated)
            return false;
        width = pixelWidth;
        height = pixelHeight;
        return true;
    }

    bool calibrated = true;
    double pixelWidth = 0.25;
    double pixelHeight = 0.5;
};

TEST(BaseViewPhysicalSize, TheClientSizeTimesTheCalibratedPixelSizeOfItsDisplay)
{
    // The monitors are made with the state: a state an earlier test of the process left goes
    // first, so that the next one is made here with the calibrated monitors.
    Global_C::Destroy();
    state::MemberMaker<state::Monitors>::Register([] { return std::make_unique<CalibratedMonitors>(); });
    auto& monitors = static_cast<CalibratedMonitors&>(*Global_C::Instance().GetMonitors());
    const auto screen = qvtest::UseHeadlessScreen();
    {
        viewstest::BaseViewStandIn view;
        double width = -1;
        double height = -1;
        // No window: no size.
        EXPECT_FALSE(view.GetPhysicalSize(width, height));
        ASSERT_TRUE(view.CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr));
        ASSERT_TRUE(view.GetPhysicalSize(width, height));
        EXPECT_DOUBLE_EQ(width, 16.0);
        EXPECT_DOUBLE_EQ(height, 24.0);
        // A display the list cannot tell the pixel size of.
        monitors.calibrated = false;
        EXPECT_FALSE(view.GetPhysicalSize(width, height));
        view.DestroyWindow();
    }
    qvtest::UseStandardHeadlessDisplay();
    Global_C::Destroy();
    state::MemberMaker<state::Monitors>::Register(nullptr);
}

}
