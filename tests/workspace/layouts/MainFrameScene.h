#pragma once
// The scene of the layout tests: the application's main frame, loaded from the English pack's
// frame resource 128 as the thread's main window, on headless monitors that each case sets, with
// the workspace's real services for frames, segments and working areas, the state's layout store,
// message boxes recorded and cancelled, and settings and an application state made here that go
// again after the test.
#include "app/core/MainFrameServices.h"
#include "app/state/Global_C.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ScreenSegments.h"
#include "frames/neighbours/WorkingAreas.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "studies/StudiesContainer_C.h"
#include "tests/MessageBoxRecorder.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/workspace/ApplicationStateScope.h"
#include "workspace/areas/CWorkingAreaFrameWnd.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/areas/WorkingAreaWndCast.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"
#include "workspace/services/WorkspaceWorkingAreaServices.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/Layouts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace layoutscene {

// A pane of `columns` x `rows` cells, stored row by row, its views of the stored defaults.
inline std::unique_ptr<Layouts::SEGMENT> PaneLeaf(std::int32_t& ids, std::int32_t columns, std::int32_t rows)
{
    auto leaf = std::make_unique<Layouts::SEGMENT>(ids);
    for (std::int32_t row = 0; row < rows; ++row) {
        for (std::int32_t column = 0; column < columns; ++column)
            leaf->views.push_back(std::make_unique<Layouts::VIEW>(column, row, 0, 0, 0, 0));
    }
    return leaf;
}

class MainFrameScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseMonitors({{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}});
        SetReplaceableClass(ReplaceableClass::FrameImplementation, RuntimeClassOf<CFrameImpl>());
        SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<CDockingManager>());
        SetReplaceableClass(ReplaceableClass::PaneDivider, RuntimeClassOf<CPaneDivider>());
        frames::RegisterFrameServices();
        RegisterScreenSegmentServices();
        RegisterWorkingAreaServices();
        RegisterLayoutInfoManagerMaker();
        ReachLayoutStore();
    }

    void TearDown() override
    {
        DestroyMainFrame();
        SetWorkingAreaServices(nullptr);
        SetScreenSegmentServices(nullptr);
        m_ownedStore.reset();
        for (const auto& [section, entry] : m_writtenSettings)
            Profile::DeleteValue(section.c_str(), entry.c_str());
        m_writtenSettings.clear();
        Settings::ResetCache();
        m_host.reset();
        platform::InstallDisplayHost(std::make_shared<platform::DisplayHeadless>());
        m_state.Restore();
    }

    // The headless monitors of this case (bounds, work area, primary); the first load of the main
    // frame comes after.
    void UseMonitors(std::vector<platform::MonitorDescription> monitors)
    {
        m_host = platform::UseHeadlessDisplay(std::move(monitors));
        ASSERT_TRUE(m_host);
        platform::ResetInputState();
    }

    // Two 1920 x 1080 monitors side by side, the left one primary, each with a 40-pixel task bar
    // at its foot.
    void UseTwoMonitors()
    {
        UseMonitors(
            {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true}, {{1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, false}});
    }

    // The main frame made the thread's main window and loaded from resource 128 as the
    // application loads it, then shown normal at `placement`; null when the load failed.
    CMainFrame* LoadMainFrame(const CRect& placement = CRect(0, 0, 1024, 768))
    {
        DestroyMainFrame();
        auto* frame = new CMainFrame();
        m_application.m_pMainWnd = frame;
        if (frame->LoadFrame(kMainFrameResourceId, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE) == FALSE) {
            m_application.m_pMainWnd = nullptr;
            return nullptr;
        }
        m_frame = frame;
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->MoveWindow(placement);
        qvtest::DrainQueue();
        return frame;
    }

    // Destroys the main frame (its extra frames go with it) and lets the queue settle.
    void DestroyMainFrame()
    {
        if (m_frame != nullptr && ::IsWindow(m_frame->GetSafeHwnd()) != FALSE)
            m_frame->DestroyWindow();
        m_frame = nullptr;
        m_application.m_pMainWnd = nullptr;
        qvtest::DrainQueue();
    }

    CMainFrame& MainFrame() const { return *m_frame; }
    CWorkingAreaWnd* MainWorkingArea() const
    {
        return m_frame != nullptr ? ToWorkingAreaWnd(m_frame->GetWorkingArea()) : nullptr;
    }

    // An extra frame of the main frame at `rect` (screen coordinates), made and shown as the
    // layouts make theirs; null when none could be made.
    CWorkingAreaFrameWnd* MakeExtraFrame(const RECT& rect)
    {
        if (m_frame == nullptr)
            return nullptr;
        WorkingAreaServices& areas = GetWorkingAreaServices();
        const std::wstring title = LoadStringText(IDS_WORKING_AREA);
        CWorkingAreaFrameWnd* frame =
            areas.CreateWorkingAreaFrame(nullptr, title.c_str(), WS_OVERLAPPEDWINDOW, rect, m_frame);
        if (frame == nullptr)
            return nullptr;
        if (CFrameWnd* window = areas.GetExtraScreenFrameWindow(*frame))
            window->ShowWindow(SW_SHOWNORMAL);
        qvtest::DrainQueue();
        return frame;
    }

    // The layout store the layout code reaches: the state's when the state has one, else the
    // scene's own.
    CLayoutInfoManager& LayoutStore() const { return *m_store; }
    bool StoreIsTheStates() const { return m_ownedStore == nullptr; }

    // An integer of the "Settings" section (or another) stored for this test only.
    void WriteSetting(const wchar_t* entry, int value, const wchar_t* section = L"Settings")
    {
        ASSERT_TRUE(Profile::WriteInt(section, entry, value));
        m_writtenSettings.emplace_back(section, entry);
        Settings::ResetCache();
    }
    void WriteSetting(const wchar_t* entry, const wchar_t* text, const wchar_t* section = L"Settings")
    {
        ASSERT_TRUE(Profile::WriteString(section, entry, text));
        m_writtenSettings.emplace_back(section, entry);
        Settings::ResetCache();
    }

    // The window's picture (or the whole screen, for a null window) redrawn and saved as a PNG
    // beside the test program; the path written.
    std::filesystem::path SaveScreenshot(HWND window, const char* name)
    {
        Redraw();
        const std::filesystem::path path = qvtest::BesideThisProgram(name);
        std::string error;
        const bool saved =
            window != nullptr ? m_host->SaveWindowScreenshot(window, path, error) : m_host->SaveScreenshot(path, error);
        EXPECT_TRUE(saved) << error;
        return path;
    }

    // The colour the screen shows at a virtual-screen point, after a redraw of every window.
    COLORREF ScreenPixel(POINT point) const
    {
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(m_host->ReadScreenPixel(point, colour)) << point.x << "," << point.y;
        return colour;
    }

    // Every top-level window of the thread drawn now.
    void Redraw() const
    {
        qvtest::DrainQueue();
        if (m_frame == nullptr)
            return;
        ::RedrawWindow(m_frame->GetSafeHwnd(), nullptr, nullptr,
                       RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        for (CWorkingAreaFrameWnd* extra : m_frame->GetExtraScreenFrames()) {
            if (CFrameWnd* window = GetWorkingAreaServices().GetExtraScreenFrameWindow(*extra))
                ::RedrawWindow(window->GetSafeHwnd(), nullptr, nullptr,
                               RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    }

    // Every box the case raises is recorded and answered with a cancel.
    qvtest::MessageBoxRecorder m_boxes{IDCANCEL};
    CWinApp m_application{L"Layout Scene Tests"};
    std::shared_ptr<platform::DisplayHeadless> m_host;

private:
    // The state is made once per process: when it was made before the store's maker was
    // registered it has no store, and a new state gets one; when no maker makes one, the scene
    // keeps a store of its own.
    void ReachLayoutStore()
    {
        m_store = dynamic_cast<CLayoutInfoManager*>(Global_C::Instance().GetLayouts());
        if (m_store == nullptr && Global_C::Instance().GetOpenStudies().GetStudies()->empty()) {
            Global_C::Destroy();
            m_store = dynamic_cast<CLayoutInfoManager*>(Global_C::Instance().GetLayouts());
        }
        if (m_store == nullptr) {
            m_ownedStore = std::make_unique<CLayoutInfoManager>();
            m_store = m_ownedStore.get();
        }
    }

    CMainFrame* m_frame = nullptr;
    CLayoutInfoManager* m_store = nullptr;
    std::unique_ptr<CLayoutInfoManager> m_ownedStore;
    std::vector<std::pair<std::wstring, std::wstring>> m_writtenSettings;
    // Made before the scene reaches the layout store, which makes the state when there is none.
    workspacetest::ApplicationStateScope m_state;
};

}
