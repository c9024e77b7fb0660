#pragma once
// Settings the manager's tests change for the life of a scope object; on leaving the scope each
// setting is as it was before.
#include "settings/FrameKeys.h"
#include "settings/GeneralSwitchSettings.h"
#include "settings/ViewKindSettings.h"

#include <gtest/gtest.h>

namespace managertest {

// "SingleShotMeasurements".
class SingleShot {
public:
    explicit SingleShot(bool on) : m_previous(Settings::GetSingleShotMeasurements())
    {
        EXPECT_TRUE(Settings::SetSingleShotMeasurements(on));
    }
    ~SingleShot() { (void)Settings::SetSingleShotMeasurements(m_previous); }
    SingleShot(const SingleShot&) = delete;
    SingleShot& operator=(const SingleShot&) = delete;

private:
    bool m_previous;
};

// "MeasurementsVisibile" of the given frame's kind (the main frame kind by default).
class MeasurementsShown {
public:
    explicit MeasurementsShown(bool on, const Settings::IFrameWindow* frame = nullptr,
                               Settings::TouchMode touchMode = Settings::TouchMode::AsMainFrame)
        : m_frame(frame), m_touchMode(touchMode), m_previous(Settings::GetMeasurementsVisibile(frame, touchMode))
    {
        Settings::SetMeasurementsVisibile(on, m_frame, m_touchMode);
    }
    ~MeasurementsShown() { Settings::SetMeasurementsVisibile(m_previous, m_frame, m_touchMode); }
    MeasurementsShown(const MeasurementsShown&) = delete;
    MeasurementsShown& operator=(const MeasurementsShown&) = delete;

private:
    const Settings::IFrameWindow* m_frame;
    Settings::TouchMode m_touchMode;
    bool m_previous;
};

}
