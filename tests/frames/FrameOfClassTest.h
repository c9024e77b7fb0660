#pragma once
// The frame test for frames of the test's own classes (a test frame with handlers or slots of
// its own), loaded as the test frame is.
#include "tests/frames/FrameTestSupport.h"

namespace framestest {

class FrameOfClassTest : public FrameTest {
protected:
    // A frame of class `Frame` made the thread's main window and loaded from resource 128, at
    // 640 x 480; null when the load failed (the window then took the object with it).
    template <class Frame>
    Frame* LoadFrameOf()
    {
        auto* frame = new Frame();
        m_application.m_pMainWnd = frame;
        if (!frame->LoadFrame(128, WS_OVERLAPPEDWINDOW | WS_VISIBLE)) {
            m_application.m_pMainWnd = nullptr;
            return nullptr;
        }
        m_frames.push_back(frame);
        frame->MoveWindow(0, 0, 640, 480);
        qvtest::DrainQueue();
        return frame;
    }
};

}
