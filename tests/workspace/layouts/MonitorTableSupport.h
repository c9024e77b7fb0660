#pragma once
// Monitors set per case on the headless host for the monitor table, the screen assignment and
// the alignment tests: the host's monitors, the monitor list refreshed with every display used
// again, "SkipLayoutMonitors" removed, and the process's standard display and the application
// state as the case found it given back after.
#include "app/state/Global_C.h"
#include "platform/display/DisplayHeadless.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/HeadlessScreen.h"
#include "tests/workspace/ApplicationStateScope.h"
#include "workspace/layouts/LayoutMonitorList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace monitortable {

// Whole monitors as their own work areas, the first one primary.
inline std::vector<platform::MonitorDescription> WholeMonitors(const std::vector<RECT>& rects)
{
    std::vector<platform::MonitorDescription> monitors;
    for (const RECT& rect : rects)
        monitors.push_back({rect, rect, monitors.empty()});
    return monitors;
}

// Every record of the monitor list used again, so that no case inherits another's exclusions.
inline void UseEveryListedMonitor()
{
    state::Monitors& list = GetLayoutMonitorList();
    list.Refresh();
    for (std::int32_t i = 0; i < list.GetCount(); ++i) {
        state::MonitorRecord record;
        if (list.GetMonitor(i, record))
            list.SetUsed(record.adapterKey, record.monitorName, true);
    }
}

// Sets the host's monitors and refreshes the monitor list over them.
inline void UseMonitorTableDisplay(const std::vector<platform::MonitorDescription>& monitors)
{
    ASSERT_NE(platform::UseHeadlessDisplay(monitors), nullptr);
    UseEveryListedMonitor();
}

class MonitorTableScope : public ::testing::Test {
protected:
    void SetUp() override { Profile::DeleteValue(L"Settings", L"SkipLayoutMonitors"); }
    void TearDown() override
    {
        Profile::DeleteValue(L"Settings", L"SkipLayoutMonitors");
        Profile::DeleteValue(L"Settings", L"LayoutScreensPlacingMode");
        Settings::ResetCache();
        Global_C::Instance().SetDisplayEnumerationFailed(false);
        qvtest::UseStandardHeadlessDisplay();
        UseEveryListedMonitor();
        m_state.Restore();
    }

private:
    workspacetest::ApplicationStateScope m_state;
};

inline bool SameMonitorRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}
