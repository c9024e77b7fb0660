#pragma once
// A tools page's frame on a headless screen: the English pack's texts, the frame's services, the
// screen segments' services for real (the views ask the frame's segment manager: the frames' fake
// has none to give), settings that start empty and are cleared afterwards, and a main frame made
// from its template whose active view the test chooses.
#include "app/core/MainFrameServices.h"
#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <gtest/gtest.h>

namespace toolstest {

// The main frame whose active view is the test's.
class ActiveViewFrame : public CMainFrame {
public:
    IFrameView* GetActiveView() override { return activeView; }
    // The test's pane when it sets one, else the frame's own answer.
    IFramePane* GetActivePane() override { return activePane != nullptr ? activePane : CMainFrame::GetActivePane(); }
    // The test's scope manager when it sets one, else the frame's own.
    IFrameScopeManager* GetScopeManager() override
    {
        return scopeManager != nullptr ? scopeManager : CMainFrame::GetScopeManager();
    }
    IFrameView* activeView = nullptr;
    IFramePane* activePane = nullptr;
    IFrameScopeManager* scopeManager = nullptr;
};

// A derived scene lets go of its page and views before it calls TearDown, and after SetUp goes on
// only without a fatal failure.
class PageFrameScene : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        UseScreen({{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}});
        AfxSetResourceHandle(m_texts);
        frames::RegisterFrameServices();
        RegisterScreenSegmentServices();
        ClearSettings();
        m_frame = LoadFrameFrom<ActiveViewFrame>(kMainFrameResourceId);
        ASSERT_NE(m_frame, nullptr);
    }
    void TearDown() override
    {
        if (m_frame != nullptr) {
            m_frame->activeView = nullptr;
            m_frame->activePane = nullptr;
        }
        framestest::MainFrameTest::TearDown();
        RegisterMainFrameMaker(nullptr);
        ClearSettings();
    }

    ActiveViewFrame* m_frame = nullptr;
};

}
