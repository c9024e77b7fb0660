#pragma once
// The fixture of the main frame's tests: the generic frame's fixture, whose frames here are main
// frames made on the headless screen the way the generic creation makes them.
#include "app/core/OpenStudies.h"
#include "app/state/Global_C.h"
#include "frames/generic/CTCmdUI.h"
#include "frames/main/CMainFrame.h"
#include "platform/window/MessageBox.h"
#include "studies/StudiesContainer_C.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/MessageQueue.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace framestest {

// The command straight to its handler, past the update rule that WM_COMMAND asks first, then what
// the handler posted to this thread.
inline void RunCommandHandler(CMainFrame& frame, UINT id)
{
    frame.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    qvtest::DrainQueue();
}

// The update rule of a command of the frame: enabled, and the check mark (-1 when the rule left
// it alone).
inline std::pair<bool, int> CommandState(CMainFrame& frame, UINT id)
{
    class CheckProbe final : public CTCmdUI {
    public:
        void SetCheck(int check) override
        {
            checkSet = true;
            CTCmdUI::SetCheck(check);
        }
        bool checkSet = false;
    };
    CheckProbe probe;
    probe.m_nID = id;
    EXPECT_TRUE(probe.DoUpdate(&frame, TRUE)) << id << " has an update handler";
    return {probe.IsEnabled(), probe.checkSet ? probe.GetCheck() : -1};
}

using qvtest::MessageBoxRecorder;

// The application's answer about its open studies: the application state's container, for a
// test to register with RegisterOpenStudies.
class StateOpenStudies final : public IOpenStudies {
public:
    bool HasOpenStudies() override { return !Global_C::Instance().GetOpenStudies().GetStudies()->empty(); }
    StudiesContainer_C* GetStudiesContainer() override { return &Global_C::Instance().GetOpenStudies(); }
};

class MainFrameTest : public FrameTest {
protected:
    // A main frame made the thread's main window and loaded from `resourceId` at 640 x 480;
    // null when the load failed.
    CMainFrame* LoadMainFrame(UINT resourceId = 128) { return LoadFrameFrom<CMainFrame>(resourceId); }
};

}
