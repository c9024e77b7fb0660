#pragma once
// Recording views with windows of their own, as later folders' views will be: each is a child
// window of a pane and deletes itself when its window goes. The services make them for the
// panes' cells (the segment's create-view and the pane's own path) and can be told to fail.
#include "objectmodel/Image.h"
#include "platform/mfc/core/CWnd.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/HeadlessScreen.h"
#include "tests/workspace/StandInValueRatio.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentPane.h"
#include "workspace/segments/ISegmentView.h"
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace workspacetest {

class WindowCellView;

// What happened to the views of one test, kept beyond each view's life.
struct CellViewJournal {
    std::vector<std::string> calls;      // "activate 3", "deactivate 1", "destroyed 2" ... by view number
    std::set<const ISegmentView*> alive; // the views whose window still exists
    int made = 0;                        // views made so far (numbers count from 1)
};

class WindowCellView : public CWnd, public ISegmentView, public ISegmentImageView {
public:
    WindowCellView(CellViewJournal& journal, std::int32_t kind) : number(++journal.made), kind(kind), m_journal(journal)
    {
    }

    // The view's window as a hidden child of the pane with the view control id; false (and the
    // object deleted) when it cannot be made.
    static WindowCellView* MakeIn(CMultipleViewPane& pane, CellViewJournal& journal, std::int32_t kind = 0xB)
    {
        return MakeViewIn(new WindowCellView(journal, kind), pane, journal);
    }

    // The same for a view of a class derived from this one, which the call owns from here on.
    template <class View>
    static View* MakeViewIn(View* view, CMultipleViewPane& pane, CellViewJournal& journal)
    {
        view->pane = &pane;
        if (!view->Create(nullptr, L"", WS_CHILD, RECT{}, &pane, CMultipleViewPane::kViewControlId)) {
            delete view;
            return nullptr;
        }
        journal.alive.insert(view);
        return view;
    }

    // --- ISegmentView
    ISegmentPane* GetPane() const override { return pane; }
    PinState GetPinState() const override { return pinState; }
    bool IsSelectedInPane() const override { return pane != nullptr && pane->GetSelectedView() == this; }
    std::int32_t GetViewKind() const override { return kind; }
    ISegmentView* GetHostView() const override { return nullptr; }
    bool IsEmpty() const override { return empty; }
    bool HasWindow() const override { return m_hWnd != nullptr; }
    bool IsVisible() const override { return m_hWnd != nullptr && IsWindowVisible(); }
    void Invalidate(BOOL) override { Log("invalidate"); }
    CSegment* GetSegment() const override { return segment != nullptr ? segment : pane ? pane->GetSegment() : nullptr; }
    CWnd* GetWnd() const override { return const_cast<WindowCellView*>(this); }
    void SetPane(ISegmentPane* newPane) override { pane = newPane; }
    void OnWorkingAreaChanged(ISegmentWorkingArea* area) override
    {
        workingArea = area;
        paneAreaWhenTold = pane != nullptr ? pane->GetWorkingArea() : nullptr;
        Log("area");
    }
    void CopyViewValues(const ISegmentView& other) override
    {
        const auto* from = dynamic_cast<const WindowCellView*>(&other);
        Log("copy " + std::to_string(from != nullptr ? from->number : 0));
    }
    void OnActivate() override { Log("activate"); }
    void OnDeactivate() override { Log("deactivate"); }
    void SetLayoutSegment(std::int32_t id, std::int32_t group) override
    {
        layoutId = id;
        layoutGroup = group;
    }
    std::int32_t GetLayoutSegmentId() const override { return layoutId; }
    std::int32_t GetLayoutSegmentGroup() const override { return layoutGroup; }
    void SetMouseMode(std::int32_t mode, bool onView) override
    {
        Log("mouse mode " + std::to_string(mode) + (onView ? " on view" : ""));
    }
    std::uint32_t GetActionState() const override { return actionState; }
    void EndZoomMode() override { Log("end zoom"); }

    // --- ISegmentImageView
    utility::intrusive_ptr<odm::Image> GetCurrentImage() const override { return shown; }
    utility::intrusive_ptr<odm::Image> GetShownImage() const override { return shown; }
    PackedPosition GetShownFramePosition() const override { return PackedPosition::None(); }
    bool IsCinePlaying() const override { return cinePlaying; }
    bool IsCineRunning() const override { return cineRunning; }
    void SuspendCine(bool discard) override { Log(discard ? "suspend cine, frames dropped" : "suspend cine"); }
    void ResumeCine() override { Log("resume cine"); }
    void ForgetShownObject() override { shown.reset(); }

    ISegmentPane* pane = nullptr;
    CSegment* segment = nullptr; // a pinned view's own segment
    ISegmentWorkingArea* workingArea = nullptr;
    ISegmentWorkingArea* paneAreaWhenTold = nullptr; // the pane's working area as the view was told of a new one
    const int number;
    std::int32_t kind;
    PinState pinState = PinState::NotPinned;
    bool empty = true;
    bool cinePlaying = false;
    bool cineRunning = false;
    std::uint32_t actionState = 0;
    std::int32_t layoutId = -1;
    std::int32_t layoutGroup = -1;
    utility::intrusive_ptr<odm::Image> shown;

protected:
    void PostNcDestroy() override
    {
        m_journal.alive.erase(this);
        Log("destroyed");
        delete this;
    }

private:
    void Log(const std::string& what) const { m_journal.calls.push_back(what + " " + std::to_string(number)); }

    CellViewJournal& m_journal;
};

// Services that make recording views for the panes' cells; the creation numbered `failAt`
// (counted from 1 since the services were made) fails.
class CellViewServices : public workspacetest::WorkspaceNeighbours {
public:
    explicit CellViewServices(CellViewJournal& journal) : m_journal(journal) {}

    IValueRatio& GetThreadValueRatio() override { return m_ratio; }
    ISegmentView* CreateImageViewInPane(ISegmentPane& pane, const ImageData::ViewSettings*) override
    {
        return Make(pane);
    }
    ISegmentView* CreatePrintViewInPane(ISegmentPane& pane) override { return Make(pane, 0x2B); }

    int failAt = 0;
    int attempts = 0;
    std::int32_t nextKind = 0xB;

private:
    ISegmentView* Make(ISegmentPane& segmentPane, std::int32_t kind = 0)
    {
        ++attempts;
        auto* pane = dynamic_cast<CMultipleViewPane*>(&segmentPane);
        if (pane == nullptr || attempts == failAt)
            return nullptr;
        return WindowCellView::MakeIn(*pane, m_journal, kind != 0 ? kind : nextKind);
    }

    CellViewJournal& m_journal;
    StandInValueRatio m_ratio;
};

// A top-level window at the screen's origin that the test's panes are made in: a pane at (0, 0)
// of it has its client coordinates in screen coordinates. The services, when given, make the
// cells' views while the host lives.
class PaneHost {
public:
    PaneHost()
    {
        m_display = qvtest::UseHeadlessScreen();
        window.CreateEx(0, AfxRegisterWndClass(0), L"Panes", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    }
    ~PaneHost()
    {
        if (window.GetSafeHwnd() != nullptr)
            window.DestroyWindow();
        workspacetest::UseWorkspaceNeighbours(nullptr);
        qvtest::UseStandardHeadlessDisplay();
    }
    PaneHost(const PaneHost&) = delete;
    PaneHost& operator=(const PaneHost&) = delete;

    // The recording services make the views from now on.
    CellViewServices& UseCellViewServices()
    {
        auto services = std::make_shared<CellViewServices>(journal);
        workspacetest::UseWorkspaceNeighbours(services);
        return *services;
    }
    // A pane (a `Pane` made from tag and kind) whose window is a visible child of the host at
    // (0, 0), width x height; null when the window cannot be made. The host keeps the pane until
    // it goes itself.
    template <typename Pane = CMultipleViewPane>
    Pane* MakePane(std::int32_t tag, std::int32_t kind, int width, int height, DWORD style = WS_CHILD | WS_VISIBLE)
    {
        auto pane = std::make_unique<Pane>(tag, kind);
        Pane* made = pane.get();
        if (!pane->Create(nullptr, L"", style, RECT{0, 0, width, height}, &window, 1))
            return nullptr;
        panes.push_back(std::move(pane));
        return made;
    }

    CellViewJournal journal;
    std::vector<std::unique_ptr<CMultipleViewPane>> panes; // their windows go with the host's
    CWnd window;

private:
    std::shared_ptr<platform::DisplayHeadless> m_display;
};

// A whole-number setting of the "Settings" section written for one test and removed after.
class PaneIntSettingScope {
public:
    PaneIntSettingScope(const wchar_t* name, int value) : m_name(name)
    {
        Profile::WriteInt(L"Settings", m_name, value);
        Settings::ResetCache();
    }
    ~PaneIntSettingScope()
    {
        Profile::DeleteValue(L"Settings", m_name);
        Settings::ResetCache();
    }
    PaneIntSettingScope(const PaneIntSettingScope&) = delete;
    PaneIntSettingScope& operator=(const PaneIntSettingScope&) = delete;

private:
    const wchar_t* m_name;
};
}
