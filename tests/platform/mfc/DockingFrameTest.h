#pragma once
// The fixture of the tests that dock bars in a frame and float them from it.
#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "tests/HeadlessScreen.h"
#include "tests/platform/mfc/BarTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace mfctest {

// An 800 x 600 docking frame filling the headless screen, docking on every side, its panes
// docking at once (no outline dragged first). A derived fixture's SetUp calls this one first
// and docks its bars in `m_frame`.
class DockingFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = qvtest::UseHeadlessScreen();
        ASSERT_TRUE(m_host);
        CDockingManager::SetDockingMode(DT_IMMEDIATE);
        UseLibraryFrameClasses();
        m_frame = new CFrameWndEx;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 600}));
        ASSERT_TRUE(m_frame->EnableDocking(CBRS_ALIGN_ANY));
    }
    void TearDown() override
    {
        CDockingManager::SetDockingMode(DT_STANDARD);
        if (m_frame != nullptr)
            m_frame->DestroyWindow();
        qvtest::DrainQueue();
        platform::ResetInputState();
    }

    std::shared_ptr<platform::DisplayHeadless> m_host;
    CFrameWndEx* m_frame = nullptr;
};

}
