#pragma once
// The overlays switch of one frame kind set for one scope and put back after it: the frame (null
// for the calling thread's main frame) and the touch-screen keys choose whose switch.
#include "settings/ViewKindSettings.h"

#include <gtest/gtest.h>

namespace annotationstest {

class OverlaysSwitch {
public:
    OverlaysSwitch(const Settings::IFrameWindow* frame, Settings::TouchMode touchMode, bool on)
        : m_frame(frame), m_touchMode(touchMode), m_previous(Settings::GetOverlaysVisibile(frame, touchMode))
    {
        Settings::SetOverlaysVisibile(on, m_frame, m_touchMode);
        EXPECT_EQ(Settings::GetOverlaysVisibile(m_frame, m_touchMode), on);
    }
    ~OverlaysSwitch() { Settings::SetOverlaysVisibile(m_previous, m_frame, m_touchMode); }
    OverlaysSwitch(const OverlaysSwitch&) = delete;
    OverlaysSwitch& operator=(const OverlaysSwitch&) = delete;

private:
    const Settings::IFrameWindow* m_frame;
    Settings::TouchMode m_touchMode;
    bool m_previous;
};

}
