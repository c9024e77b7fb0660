#include "tests/frames/FrameFakes.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "frames/main/CMainFrame.h"
#include "frames/viewing/CZoomManager.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/docking/CPane.h"
#include "tests/frames/fakes/FakeScreenSegments.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace framestest {

namespace {

class FakeWorkingAreas final : public WorkingAreaStandIn {
public:
    explicit FakeWorkingAreas(FakeLog& log) : m_log(log) {}
    IFrameWorkingArea* CreateWorkingArea(int kind, int variant) override
    {
        ++m_log.workingAreasMade;
        auto* area = new FakeWorkingArea(kind, variant);
        area->windowed = true;
        return area;
    }
    // Takes areas from CreateWorkingArea only, which the cast below relies on; the areas of extra
    // frames belong to the log. A null area is ignored and not counted.
    void DeleteWorkingArea(IFrameWorkingArea* area) override
    {
        if (area == nullptr)
            return;
        ++m_log.workingAreasDeleted;
        auto* fake = static_cast<FakeWorkingArea*>(area);
        // The window is destroyed while the object is still whole, and only if one was created.
        if (fake->GetSafeHwnd() != nullptr)
            fake->DestroyWindow();
        delete fake;
    }
    void SetExtraFrameFullScreen(CWorkingAreaFrameWnd& frame, bool on) override
    {
        // Only real changes are recorded: from off, the calls on, on, off leave the switches on,
        // off.
        if (frame.fullScreen == on)
            return;
        frame.fullScreen = on;
        frame.switches.push_back(on);
    }
    CFrameWnd* GetExtraScreenFrameWindow(CWorkingAreaFrameWnd& frame) override { return &frame; }
    void CloseEmbeddedArea(CEmbeddedWorkingAreaGenericOwner& owner, bool destroy) override
    {
        m_log.embeddedAreasClosed.emplace_back(&owner, destroy);
    }
    // Extra working-area windows.
    CWorkingAreaFrameWnd* CreateWorkingAreaFrame(LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect,
                                                 CWnd* owner) override
    {
        // Frame and area are made as a pair that the log will own, so neither is given back by the
        // caller.
        FakeLog::ExtraFrame made{std::make_unique<CWorkingAreaFrameWnd>(), std::make_unique<FakeWorkingArea>(1, 0)};
        made.area->windowed = true;
        CWorkingAreaFrameWnd& frame = *made.frame;
        frame.keptByFakes = true;
        frame.windowClass = className != nullptr ? className : L"";
        // On failure the pair is destroyed on return and the log gets no entry.
        if (!frame.Create(className, title, style, rect, owner))
            return nullptr;
        // An owner that is null or no main frame gives null here, and the frame is then registered
        // with nobody.
        if (auto* main = dynamic_cast<CMainFrame*>(owner))
            main->AddExtraScreenFrame(&frame);
        // Moving the pair leaves both objects at their addresses, so the reference stays good.
        // Until this line GetFrameWorkingArea answers null for the frame, also during its
        // creation.
        m_log.extraFramesMade.push_back(std::move(made));
        return &frame;
    }
    IFrameWorkingArea* GetFrameWorkingArea(CWorkingAreaFrameWnd& frame) override
    {
        FakeLog::ExtraFrame* made = Find(frame);
        return made != nullptr ? made->area.get() : nullptr;
    }
    bool IsExtraScreenFrame(HWND window) override
    {
        return std::find(m_log.extraScreenFrames.begin(), m_log.extraScreenFrames.end(), window) !=
               m_log.extraScreenFrames.end();
    }

private:
    // Finds a frame by its address; one that was not made here gives null.
    FakeLog::ExtraFrame* Find(CWorkingAreaFrameWnd& frame)
    {
        for (FakeLog::ExtraFrame& made : m_log.extraFramesMade) {
            if (made.frame.get() == &frame)
                return &made;
        }
        return nullptr;
    }

    FakeLog& m_log;
};

class FakeMeasurementManager final : public MeasurementManagerStandIn {
public:
    explicit FakeMeasurementManager(FakeLog& log) : m_log(log) {}
    CToolsHandler* CreateToolsHandler(CGenericFrameWnd&) override
    {
        ++m_log.toolsHandlersMade;
        return new CToolsHandler;
    }
    void DeleteToolsHandler(CToolsHandler* handler) override
    {
        if (handler != nullptr)
            ++m_log.toolsHandlersDeleted;
        delete handler;
    }

    CMeasurementManager* GetMeasurementManager() override { return m_log.measurementManager; }
    bool IsCreatingInView(CMeasurementManager&, IFrameView&) override { return m_log.creatingInView; }
    void EndCurrentMeasurement(CMeasurementManager&, IFrameView* view) override
    {
        m_log.measuringCalls.push_back(view == nullptr ? "end creation in every view" : "end creation in a view");
    }

    // The measurements lists: windowless objects, one per request, that the log keeps.
    CWnd* CreateMeasurementsList(CGenericFrameWnd& frame, UINT templateId) override
    {
        // The lock covers the three records of lists made and destroyed, so requests may come from
        // several threads.
        std::lock_guard lock(m_log.listsLock);
        m_log.measurementLists.push_back(std::make_unique<CWnd>());
        m_log.listsMade.emplace_back(&frame, templateId);
        return m_log.measurementLists.back().get();
    }
    void DestroyMeasurementsList(CWnd* list) override
    {
        std::lock_guard lock(m_log.listsLock);
        // Only noted: the object stays in the log, so its pointer remains valid for a test to
        // compare.
        m_log.listsDestroyed.push_back(list);
    }

private:
    FakeLog& m_log;
};

class FakeBarsPanes final : public BarsPaneStandIn {
public:
    explicit FakeBarsPanes(FakeLog& log) : m_log(log) {}
    CFullScreenState* CreateFullScreenState(CGenericFrameWnd& frame) override
    {
        ++m_log.fullScreenStatesMade;
        return new FakeFullScreenState(frame);
    }
    void DeleteFullScreenState(CFullScreenState* state) override { delete state; }
    const Settings::IFullScreenState* GetSettingsStateOf(CFullScreenState& state) override { return &state; }
    void SetFullScreen(CFullScreenState& state, bool on) override
    {
        // Casting to a reference throws for a state that CreateFullScreenState did not make.
        // Unlike the extra frames' switch, repeated calls with the same value are all recorded.
        auto& fake = dynamic_cast<FakeFullScreenState&>(state);
        fake.on = on;
        fake.switches.push_back(on);
    }
    CAutoHideToolsPaneButton* CreateAutoHideBar(CGenericFrameWnd&, DWORD alignment) override
    {
        m_log.autoHideBarsAsked.push_back(alignment);
        // The side asked for is recorded, but the frame gets no bar.
        return nullptr;
    }
    CWnd* GetAutoHidePaneFrame(DWORD alignment, CGenericFrameWnd&) override
    {
        m_log.autoHidePaneFramesAsked.push_back(alignment);
        return nullptr;
    }
    CZoomManager* CreateZoomManager(CGenericFrameWnd&) override { return new CZoomManager; }
    void DeleteZoomManager(CZoomManager* manager) override { delete manager; }
    CMagnifierCursor* CreateMagnifierCursor(CGenericFrameWnd&) override { return m_log.magnifier; }
    void AttachToView(CMagnifierCursor&, IFrameView* view, bool flag) override
    {
        m_log.magnifierAttachments.emplace_back(view, flag);
    }
    CWnd* FindAutoHidePaneFrame(DWORD alignment, CGenericFrameWnd&) override
    {
        return alignment == CBRS_ALIGN_TOP ? m_log.topAutoHideArea : nullptr;
    }
    void SetMenuBarFullScreen(CMFCMenuBar&, bool floatIntoAutoHide, bool withButtons, bool) override
    {
        // Kept as the answer for IsMenuBarInAutoHideArea. Floating with buttons is logged as "menu
        // bar floats, buttons".
        m_log.menuBarInTopArea = floatIntoAutoHide;
        m_log.fullScreenCalls.push_back(std::string(floatIntoAutoHide ? "menu bar floats" : "menu bar docked") +
                                        (withButtons ? ", buttons" : ""));
    }
    bool IsMenuBarInAutoHideArea(CMFCMenuBar&) override { return m_log.menuBarInTopArea; }
    int CountToolbars(CWnd&) override { return m_log.toolbarsInTopArea; }
    void GiveBackToolbars(CWnd&) override
    {
        // Undoes what TakeToolbar counted: after two toolbars taken the count is 2, and here it
        // returns to 0 in one call.
        m_log.toolbarsInTopArea = 0;
        m_log.fullScreenCalls.push_back("give back");
    }
    void HidePane(CWnd& paneFrame) override
    {
        if (&paneFrame == m_log.topAutoHideArea)
            m_log.fullScreenCalls.push_back("hide the top area");
    }
    // The main frame's private messages.
    void RefreshQuickAccessButtons(CQuickAccessToolbar&) override { ++m_log.quickAccessRefreshes; }
    void TakeToolbar(CWnd&, CPane& toolbar) override
    {
        ++m_log.toolbarsInTopArea;
        std::wstring name;
        toolbar.GetWindowText(name);
        m_log.fullScreenCalls.push_back("take " + platform::WideToUtf8(name));
    }
    void OnGetMinMaxInfo(CFullScreenState&, MINMAXINFO* info) override
    {
        // The size comes from the difference of the edges, so a screen that does not start at 0
        // works too: left 1920 and right 3840 give a width of 1920. The maximized position is left
        // as it came.
        const RECT& screen = m_log.fullScreenRect;
        info->ptMaxSize = {screen.right - screen.left, screen.bottom - screen.top};
        info->ptMaxTrackSize = info->ptMaxSize;
    }
    void SaveMainToolbarState(CBasePane& toolbar) override { m_log.mainToolbarsSaved.push_back(&toolbar); }

private:
    FakeLog& m_log;
};

// The views as a whole: their thread hooks.
class FakeViewBase final : public ViewBaseStandIn {
public:
    explicit FakeViewBase(FakeLog& log) : m_log(log) {}
    void InstallViewMouseHooks(bool install) override { m_log.viewHooksInstalled.push_back(install); }

private:
    FakeLog& m_log;
};
}

FrameFakes::FrameFakes()
{
    SetWorkingAreaServices(std::make_unique<FakeWorkingAreas>(log));
    SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>(&segmentManager, &scopeManager));
    SetMeasurementManagerServices(std::make_unique<FakeMeasurementManager>(log));
    InstallBarsPanes();
    SetViewBaseServices(std::make_unique<FakeViewBase>(log));
}

void FrameFakes::InstallBarsPanes()
{
    SetBarsPaneServices(std::make_unique<FakeBarsPanes>(log));
}

FrameFakes::~FrameFakes()
{
    SetViewBaseServices(nullptr);
    SetBarsPaneServices(nullptr);
    SetMeasurementManagerServices(nullptr);
    SetScreenSegmentServices(nullptr);
    SetWorkingAreaServices(nullptr);
}
}
