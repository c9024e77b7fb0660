#pragma once
// The fixture of the main frame's tests: the generic frame's fixture, whose frames here are main
// frames made on the headless screen the way the generic creation makes them.
#include "frames/main/CMainFrame.h"
#include "tests/frames/FrameTestSupport.h"

namespace framestest {

class MainFrameTest : public FrameTest {
protected:
    // A main frame made the thread's main window and loaded from `resourceId` at 640 x 480;
    // null when the load failed.
    CMainFrame* LoadMainFrame(UINT resourceId = 128) { return LoadFrameFrom<CMainFrame>(resourceId); }
};

}
