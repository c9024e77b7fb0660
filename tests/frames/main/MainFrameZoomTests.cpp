// True-size zoom against the monitors the user described. The monitors are a member of the
// application state, made once per process with the state: this runs in a process of its own.
#include "app/state/Global_C.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/Monitors.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/main/DescribedMonitors.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using framestest::DescribedMonitors;
using framestest::DescribedMonitorServices;

TEST(MainFrameZoom, TrueSizeNeedsEveryMonitorInUseCalibrated)
{
    ASSERT_EQ(Global_C::Existing(), nullptr) << "the state must be made here, with the monitors";
    state::MemberMaker<state::Monitors>::Register([] { return std::make_unique<DescribedMonitors>(); });
    auto& monitors = static_cast<DescribedMonitors&>(*Global_C::Instance().GetMonitors());
    SetMonitorServices(std::make_unique<DescribedMonitorServices>());
    viewfakes::FakeServices fakes;
    {
        CMainFrame frame;
        struct Case {
            int used;
            int calibrated;
            int mode;
            int expected;
        };
        const Case cases[] = {
            {2, 2, 1, 1}, {2, 2, 2, 2}, // all calibrated: true size as asked
            {2, 1, 1, 0}, {2, 1, 2, 0}, // one of two: refused
            {1, 0, 1, 0}, {1, 0, 2, 0}, // the one monitor uncalibrated: refused
            {2, 0, 3, 3}, {2, 0, 0, 0}, // other modes pass unchecked
            {0, 0, 1, 1},               // no monitor in use: the counts agree
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.used << " used, " << c.calibrated << " calibrated, mode " << c.mode);
            monitors.used = c.used;
            monitors.calibrated = c.calibrated;
            EXPECT_EQ(frame.ValidateZoomMode(c.mode), c.expected);
        }
    }
    SetMonitorServices(nullptr);
    Global_C::Destroy();
    state::MemberMaker<state::Monitors>::Register(nullptr);
}

}
