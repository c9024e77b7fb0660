#pragma once
// The fixture of the tests of the main frame as the application makes it: through the maker the
// frame services register, loaded from the English pack's frame resource 128 on a 1280 x 1024
// headless monitor.
#include "app/core/MainFrameServices.h"
#include "frames/main/CMainFrame.h"
#include "tests/frames/MainFrameTestSupport.h"

#include <gtest/gtest.h>

namespace framestest {

class ApplicationMainFrameTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        UseScreen({{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}});
        // The frame's menu, toolbars and texts are the English pack's, as in the program.
        AfxSetResourceHandle(m_texts);
        frames::RegisterFrameServices();
    }
    void TearDown() override
    {
        MainFrameTest::TearDown();
        RegisterMainFrameMaker(nullptr);
    }

    // The steps of the application's CreateMainFrame: the registered maker's frame becomes the
    // main window and is loaded from resource 128 with the application's style. Null when the
    // load failed.
    CMainFrame* CreateAsTheApplicationDoes()
    {
        CFrameWnd* made = MakeMainFrame();
        if (made == nullptr)
            return nullptr;
        m_application.m_pMainWnd = made;
        if (made->LoadFrame(kMainFrameResourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE) == FALSE) {
            m_application.m_pMainWnd = nullptr;
            return nullptr;
        }
        m_frames.push_back(made);
        return dynamic_cast<CMainFrame*>(made);
    }
};

}
