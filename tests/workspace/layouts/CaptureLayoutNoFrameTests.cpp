// Capturing the arrangement as a layout needs the program's main frame: without one, or with a
// main window of another kind, there is nothing to capture.
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/core/CWinApp.h"
#include "tests/workspace/ThreadFrame.h"
#include "workspace/layouts/CLayoutInfoManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(CaptureLayoutWithoutMainFrame, GivesNoLayout)
{
    CWinApp application;
    CLayoutInfoManager store;
    int calls = 0;
    const CLayoutInfoManager::CaptureCallback countCalls = [&calls](const RECT&, std::int32_t) { ++calls; };

    application.m_pMainWnd = nullptr;
    EXPECT_EQ(store.CaptureLayout(L"Mine", false, false, countCalls), nullptr);

    // A frame that is not the main frame.
    workspacetest::KindFrame other(frames::kMainFrameKind);
    application.m_pMainWnd = &other;
    EXPECT_EQ(store.CaptureLayout(L"Mine", true, false, countCalls), nullptr);
    application.m_pMainWnd = nullptr;
    EXPECT_EQ(calls, 0);
}

}
