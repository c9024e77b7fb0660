#include "tests/frames/main/PaneFakes.h"

#include "tests/frames/fakes/FakeScreenSegments.h"

#include <algorithm>
#include <string>

namespace panefakes {

namespace {

Pane& PaneOf(CMultipleViewPane& pane)
{
    return static_cast<Pane&>(pane);
}

View& ViewOf(CBaseView& view)
{
    return static_cast<View&>(view);
}

std::string NameOf(CMultipleViewPane* pane)
{
    return pane != nullptr ? PaneOf(*pane).name : "-";
}

std::string Describe(const ImageData::WindowLevelPreset& preset)
{
    return std::to_string(static_cast<int>(preset.centre)) + "/" + std::to_string(static_cast<int>(preset.width));
}

class PaneWorkingAreas final : public WorkingAreaStandIn {
public:
    CWorkingAreaWnd* CreateWorkingArea(int kind, int variant) override { return new CWorkingAreaWnd(kind, variant); }
    void DeleteWorkingArea(CWorkingAreaWnd* area) override
    {
        if (area == nullptr)
            return;
        if (area->GetSafeHwnd() != nullptr)
            area->DestroyWindow();
        delete area;
    }
    bool CreateWorkingAreaWindow(CWorkingAreaWnd& area, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                                 UINT id) override
    {
        return area.Create(nullptr, windowName, style, rect, parent, id) != FALSE;
    }
    CWnd* GetWindowOf(CWorkingAreaWnd& area) override { return &area; }
    void GetPanes(CWorkingAreaWnd& area, std::vector<CMultipleViewPane*>& panes) override
    {
        const World& world = TheWorld();
        const auto own = world.areaPanes.find(&area);
        for (Pane* pane : own != world.areaPanes.end() ? own->second : world.framePanes)
            panes.push_back(pane);
    }
    CMultipleViewPane* FindPaneWithSelection(CWorkingAreaWnd& area) override
    {
        std::vector<CMultipleViewPane*> panes;
        GetPanes(area, panes);
        for (CMultipleViewPane* pane : panes) {
            if (PaneOf(*pane).selected >= 0)
                return pane;
        }
        return nullptr;
    }
    CBaseView* GetView(CMultipleViewPane& pane, int index) override
    {
        return index >= 0 && static_cast<std::size_t>(index) < pane.cells.size() ? pane.cells[index].view : nullptr;
    }
    CBaseView* GetSelectedView(CMultipleViewPane& pane) override { return GetView(pane, PaneOf(pane).selected); }
    void SelectView(CMultipleViewPane& pane, int cell) override { PaneOf(pane).selected = cell; }
    std::vector<CBaseView*> GetViews(CMultipleViewPane& pane) override
    {
        std::vector<CBaseView*> views;
        for (const CMultipleViewPane::Cell& cell : pane.cells)
            views.push_back(cell.view);
        return views;
    }
    void ShowMarker(CMultipleViewPane& pane, std::uint32_t kind, const std::wstring& text) override
    {
        PaneOf(pane).paints.push_back("marker " + std::to_string(kind) + " " + std::string(text.begin(), text.end()));
    }
    void RefreshAll(CMultipleViewPane& pane) override { PaneOf(pane).paints.emplace_back("plain"); }
    CWorkingAreaWnd* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd& area) override
    {
        const auto& inner = TheWorld().innerAreas;
        const auto found = inner.find(&area);
        return found != inner.end() ? found->second : nullptr;
    }
};

class PaneViews final : public ViewBaseStandIn {
public:
    CMultipleViewPane* GetPane(CBaseView& view) override { return ViewOf(view).pane; }
    std::uint32_t GetViewKind(CBaseView& view) override { return ViewOf(view).kind; }
    int GetViewMode(CBaseView& view) override { return ViewOf(view).mode; }
    bool CanUseViewMode(CBaseView& view, int mode) override { return ViewOf(view).offeredModes.count(mode) != 0; }
    bool IsFusionView(CBaseView& view) override { return ViewOf(view).fusion; }
};

class PaneFusion final : public RegistrationStandIn {
public:
    bool GetFusionWindowLevel(CBaseView& view, bool base, ImageData::WindowLevelPreset& preset) override
    {
        const auto& windowLevel = ViewOf(view).windowLevels[base ? 1 : 0];
        if (!windowLevel)
            return false;
        preset = *windowLevel;
        return true;
    }
    void SetFusionWindowLevel(CBaseView& view, bool base, const ImageData::WindowLevelPreset& preset) override
    {
        ViewOf(view).windowLevelsSet.push_back((base ? "base " : "fused ") + Describe(preset));
    }
    bool ShowsFusion(CBaseView& view) override { return ViewOf(view).showsFusion; }
};

class PaneTools final : public ToolsPanelStandIn {
public:
    CWnd* GetSubDialog(CToolsGenericDlg&, UINT id) override
    {
        const auto& subDialogs = TheWorld().subDialogs;
        const auto found = subDialogs.find(id);
        return found != subDialogs.end() ? found->second : nullptr;
    }
    bool HasFloatingFrame(CWnd& subDialog) override { return TheWorld().floating.count(&subDialog) != 0; }
    void ActivateSubDialog(CToolsGenericDlg&, UINT id) override { TheWorld().activated.push_back(id); }
};

}

World& TheWorld()
{
    static World world;
    return world;
}

std::vector<std::string> MarkerRequests()
{
    std::vector<std::string> requests;
    for (const framefakes::FakeSegmentManager::PaneCall& call : TheWorld().segmentManager.paneCalls) {
        std::string request = call.what;
        for (CMultipleViewPane* pane : call.panes)
            request += " " + NameOf(pane);
        requests.push_back(std::move(request));
    }
    return requests;
}

PaneFakes::PaneFakes()
{
    TheWorld() = World{};
    SetWorkingAreaServices(std::make_unique<PaneWorkingAreas>());
    SetViewBaseServices(std::make_unique<PaneViews>());
    SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>(&TheWorld().segmentManager));
    SetRegistrationServices(std::make_unique<PaneFusion>());
    SetToolsPanelServices(std::make_unique<PaneTools>());
}

PaneFakes::~PaneFakes()
{
    SetWorkingAreaServices(nullptr);
    SetViewBaseServices(nullptr);
    SetScreenSegmentServices(nullptr);
    SetRegistrationServices(nullptr);
    SetToolsPanelServices(nullptr);
}

}
