#pragma once
// The scene of the tools pane's tests: the application's main frame made as the program makes it
// on a headless 1600 x 1000 screen, with the frames' own services, the stand-ins of later
// subsystems and the tools panel's own answers, so that the frame makes the real pane with the
// panel in it. Test makers give every identifier of the panel's pages a test sub-dialog; the
// frame's active view is a window of the test. Settings start and end empty.
#include "app/core/MainFrameServices.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/roles/IFrameView.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/MessageQueue.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/toolspanel/panel/PanelTestScene.h"
#include "toolspanel/ToolsPanelRegistration.h"
#include "toolspanel/panel/CToolsGenericDlg.h"
#include "toolspanel/panel/CToolsGenericTab.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <gtest/gtest.h>

#include <vector>

namespace panetest {

// The main frame whose active view is the test's.
class ViewingMainFrame : public CMainFrame {
public:
    IFrameView* GetActiveView() override { return activeView; }
    IFrameView* activeView = nullptr;
};

class ToolsPaneScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tools pane turns on the process-wide minimum-size handling of the docking; the
        // tests after these find it as it was.
        m_enforcedMinimumSizes = CBasePane::GetEnforceMinimumSizes();
        m_screen = platform::UseHeadlessDisplay({{{0, 0, 1600, 1000}, {0, 0, 1600, 1000}, true}});
        ASSERT_TRUE(m_screen);
        platform::ResetInputState();
        toolstest::ClearSettings();
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        frames::RegisterFrameServices();
        // The registration brings the pages' own makers; the test's take their places after it.
        toolspanel::RegisterToolsPanel();
        for (const int identifier : paneltest::AllPageIdentifiers())
            ASSERT_NO_FATAL_FAILURE(RegisterMaker(identifier));
    }
    void TearDown() override
    {
        DestroyFrame();
        SetToolsPanelServices(nullptr);
        RegisterMainFrameMaker(nullptr);
        for (const int identifier : m_registered)
            toolspanel::UnregisterSubDialogMaker(identifier);
        toolstest::ClearSettings();
        platform::ResetInputState();
        qvtest::UseStandardHeadlessDisplay();
        CBasePane::SetEnforceMinimumSizes(m_enforcedMinimumSizes);
    }

    // A test sub-dialog of `width` pixels under the identifier, named by its key name.
    void RegisterMaker(int identifier, int width = 180)
    {
        toolstest::TestSubDialogShape shape;
        shape.identifier = identifier;
        shape.name = paneltest::KeyNameOf(identifier);
        shape.width = width;
        ASSERT_TRUE(toolspanel::RegisterSubDialogMaker(
            identifier, [shape](int) { return std::make_unique<paneltest::PanelSubDialog>(shape); }));
        m_registered.push_back(identifier);
    }

    // The main frame loaded as the application loads it, shown at `placement`, with a view
    // window of its own as its active view.
    ::testing::AssertionResult LoadFrame(const CRect& placement = CRect(0, 0, 1400, 900))
    {
        m_frame = new ViewingMainFrame;
        m_application.m_pMainWnd = m_frame;
        if (m_frame->LoadFrame(kMainFrameResourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE) == FALSE) {
            m_application.m_pMainWnd = nullptr;
            m_frame = nullptr;
            return ::testing::AssertionFailure() << "the main frame does not load";
        }
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame->MoveWindow(placement);
        if (!m_view.Create(AfxRegisterWndClass(0), L"view", WS_CHILD | WS_VISIBLE, CRect(700, 300, 800, 400), m_frame,
                           0xE900))
            return ::testing::AssertionFailure() << "no view window";
        m_fakeView.window = &m_view;
        m_frame->activeView = &m_fakeView;
        qvtest::DrainQueue();
        if (Pane() == nullptr || Panel() == nullptr)
            return ::testing::AssertionFailure() << "the frame made no tools pane with a panel";
        return ::testing::AssertionSuccess();
    }
    void DestroyFrame()
    {
        if (m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd()) != FALSE) {
            m_frame->activeView = nullptr;
            m_frame->DestroyWindow();
        }
        m_frame = nullptr;
        m_application.m_pMainWnd = nullptr;
        qvtest::DrainQueue();
    }

    CToolsGenericTab* Pane() const { return m_frame != nullptr ? m_frame->GetToolsPane() : nullptr; }
    CToolsGenericDlg* Panel() const { return m_frame != nullptr ? m_frame->GetToolsDialog() : nullptr; }
    paneltest::PanelSubDialog* SubDialog(int identifier) const
    {
        return dynamic_cast<paneltest::PanelSubDialog*>(Panel()->FindSubDialog(identifier));
    }
    // The frame's docking lays its panes out now.
    void LayOut()
    {
        m_frame->GetDockingManager()->AdjustDockingLayout();
        m_frame->RecalcLayout();
        qvtest::DrainQueue();
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    qvtest::MessageBoxRecorder m_boxes{IDCANCEL};
    CWinApp m_application{L"Tools Pane Tests"};
    ViewingMainFrame* m_frame = nullptr;
    CWnd m_view;
    framestest::FakeView m_fakeView;
    std::vector<int> m_registered;
    BOOL m_enforcedMinimumSizes = FALSE;
};

}
