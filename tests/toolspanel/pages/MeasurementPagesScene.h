#pragma once
// The scene of the Measurements page's sub-dialogs: a main frame that answers the commands of
// their buttons from a table the test sets (enabled, checked) and counts how often each is asked,
// records every command it receives (0 too), and has a test window as its active view; the
// sub-dialogs are made from the English pack's templates as children of the frame and shown.
#include "app/core/MainFrameServices.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/main/CMainFrame.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/fakes/FakeView.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "toolspanel/base/CToolsRollUpSubDialog.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/MeasurementPagesRegistration.h"
#include "toolspanel/panel/SubDialogMakers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace msrtest {

// The commands the four sub-dialogs send or ask about.
inline const std::vector<UINT>& PageCommands()
{
    static const std::vector<UINT> commands{
        ID_MEASURE_ANNOTATION,
        ID_MEASURE_MARKER,
        ID_MEASURE_ELLIPSE_MARKER,
        ID_MEASURE_DISTANCE,
        ID_MEASURE_DISTANCE_ANGLE,
        ID_ANNOTATIONS_COBB,
        ID_MEASUREMENT_RATIO,
        ID_ANNOTATIONS_CTR,
        ID_MEASURE_PROBE,
        ID_SPOT_DENSITY,
        ID_DENSITY_PROFILE,
        ID_MEASURE_ELLIPSE,
        ID_MEASURE_RECTANGLE,
        ID_DENSITY_AREA,
        ID_VALUE_RATIO,
        ID_ELLIPSE_RATIO,
        ID_RECTANGLE_RATIO,
        ID_SHUTTER_RECTANGLE,
        ID_SHUTTER_ELLIPSE,
        ID_DELETE_SHUTTER,
        ID_CLEAR_ALL_MEASUREMENTS,
        ID_CLEAR_MEASUREMENTS_IMAGE,
        ID_CLEAR_MEASUREMENTS_SERIE,
        ID_CLEAR_MEASUREMENTS_STUDY,
        ID_HIDE_MSR_ANNOT,
        ID_ANNOTATIONS_UNLOCKALL,
        ID_MEASUREMENTS_LIST,
    };
    return commands;
}

class MeasurementFrame : public CMainFrame {
public:
    struct CommandState {
        bool enabled = true;
        int check = 0;
        int asks = 0;
    };

    MeasurementFrame()
    {
        for (const UINT command : PageCommands())
            states[command] = CommandState{};
    }

    IFrameView* GetActiveView() override { return activeView; }

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        const auto found = states.find(id);
        if (code == CN_UPDATE_COMMAND_UI && found != states.end() && extra != nullptr) {
            auto* state = static_cast<CCmdUI*>(extra);
            ++found->second.asks;
            state->Enable(found->second.enabled ? TRUE : FALSE);
            state->SetCheck(found->second.check);
            return TRUE;
        }
        return CMainFrame::OnCmdMsg(id, code, extra, handlerInfo);
    }

    int Asks(UINT command) { return states[command].asks; }

    IFrameView* activeView = nullptr;
    std::map<UINT, CommandState> states;
    // The commands of the table received as WM_COMMAND without a control, and the empty one.
    std::vector<UINT> received;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const UINT id = LOWORD(wParam);
        if (message == WM_COMMAND && lParam == 0 && (id == 0 || states.contains(id))) {
            received.push_back(id);
            return 0;
        }
        return CMainFrame::WindowProc(message, wParam, lParam);
    }
};

// A child window of the frame standing for the active view's window.
class ViewWindow : public CWnd {
public:
    int focusGained = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETFOCUS)
            ++focusGained;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class MeasurementPagesScene : public framestest::MainFrameTest {
protected:
    static constexpr int kPageIdentifiers[] = {toolspanel::kAnnotationsSubDialog, toolspanel::kMeasurementsSubDialog,
                                               toolspanel::kShutterSubDialog, toolspanel::kMeasurementButtonsSubDialog};

    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        UseScreen({{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}});
        AfxSetResourceHandle(m_texts);
        frames::RegisterFrameServices();
        toolstest::ClearSettings();
        m_frame = LoadFrameFrom<MeasurementFrame>(kMainFrameResourceId);
        ASSERT_NE(m_frame, nullptr);
        ASSERT_TRUE(m_view.Create(AfxRegisterWndClass(0), L"view", WS_CHILD | WS_VISIBLE, CRect(300, 10, 400, 110),
                                  m_frame, 0xE901));
        m_fakeView.window = &m_view;
        m_frame->activeView = &m_fakeView;
        toolspanel::RegisterMeasurementPages();
    }
    void TearDown() override
    {
        for (const auto& page : m_pages) {
            if (::IsWindow(page->GetSafeHwnd()) != FALSE)
                page->DestroyWindow();
        }
        m_pages.clear();
        for (const int identifier : kPageIdentifiers)
            toolspanel::UnregisterSubDialogMaker(identifier);
        m_view.DestroyWindow();
        framestest::MainFrameTest::TearDown();
        RegisterMainFrameMaker(nullptr);
        framestest::TheTestApplication().preRelease = false;
        toolstest::ClearSettings();
    }

    // The sub-dialog's window made from its template in the frame and shown; null when it could
    // not be made.
    template <class Page>
    Page* MakePage()
    {
        auto page = std::make_unique<Page>();
        if (!page->Create(page->GetTemplateId(), m_frame))
            return nullptr;
        page->ShowWindow(SW_SHOW);
        m_pages.push_back(std::move(page));
        return static_cast<Page*>(m_pages.back().get());
    }

    // The sub-dialog its registered maker makes under `identifier`, made as MakePage makes it.
    CToolsRollUpSubDialog* MakeRegisteredPage(int identifier)
    {
        const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(identifier);
        std::unique_ptr<CToolsRollUpSubDialog> page = maker ? maker(identifier) : nullptr;
        if (!page || !page->Create(page->GetTemplateId(), m_frame))
            return nullptr;
        page->ShowWindow(SW_SHOW);
        m_pages.push_back(std::move(page));
        return m_pages.back().get();
    }

    static void Notify(NotificationCode code, UINT_PTR first = 0, UINT_PTR second = 0)
    {
        NotificationManagerHolder::Get().Send(code, first, second);
    }

    MeasurementFrame* m_frame = nullptr;
    ViewWindow m_view;
    framestest::FakeView m_fakeView;
    std::vector<std::unique_ptr<CToolsRollUpSubDialog>> m_pages;
};

}
