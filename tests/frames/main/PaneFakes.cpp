#include "tests/frames/main/PaneFakes.h"

#include <algorithm>
#include <string>

namespace panefakes {

namespace {

Pane& PaneOf(CMultipleViewPane& pane)
{
    return static_cast<Pane&>(pane);
}

View& ViewOf(IFrameView& view)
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
    IFrameView* GetView(CMultipleViewPane& pane, int index) override
    {
        return index >= 0 && static_cast<std::size_t>(index) < pane.cells.size() ? pane.cells[index].view : nullptr;
    }
    IFrameView* GetSelectedView(CMultipleViewPane& pane) override { return GetView(pane, PaneOf(pane).selected); }
    void SelectView(CMultipleViewPane& pane, int cell) override { PaneOf(pane).selected = cell; }
    std::vector<IFrameView*> GetViews(CMultipleViewPane& pane) override
    {
        std::vector<IFrameView*> views;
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

class PaneSegments final : public ScreenSegmentStandIn {
public:
    CSegmentManager* CreateSegmentManager(CGenericFrameWnd&) override
    {
        return TheWorld().segmentManager ? &m_manager : nullptr;
    }
    std::vector<PaneMarker> GetIdentifySequenceMarkers(CSegmentManager&) override { return Answer("identify"); }
    std::vector<PaneMarker> GetLinkSequenceMarkers(CSegmentManager&, CMultipleViewPane* active,
                                                   CMultipleViewPane* pane) override
    {
        return Answer("link " + NameOf(active) + " " + NameOf(pane));
    }
    std::vector<PaneMarker> GetRemoveSequenceMarkers(CSegmentManager&, CMultipleViewPane* pane) override
    {
        return Answer("remove " + NameOf(pane));
    }
    std::vector<PaneMarker> GetSplitSequenceMarkers(CSegmentManager&, CMultipleViewPane* pane) override
    {
        return Answer("split " + NameOf(pane));
    }
    std::vector<PaneMarker> GetCreateSyncMarkers(CSegmentManager&, CMultipleViewPane* active, CMultipleViewPane* pane,
                                                 int kind) override
    {
        return Answer("create " + NameOf(active) + " " + NameOf(pane) + " " + std::to_string(kind));
    }
    std::vector<PaneMarker> GetDeleteSyncMarkers(CSegmentManager&, CMultipleViewPane* pane) override
    {
        return Answer("delete " + NameOf(pane));
    }

private:
    static std::vector<PaneMarker> Answer(std::string request)
    {
        TheWorld().markerRequests.push_back(std::move(request));
        return TheWorld().markers;
    }
    CSegmentManager m_manager;
};

class PaneFusion final : public RegistrationStandIn {
public:
    bool GetFusionWindowLevel(IFrameView& view, bool base, ImageData::WindowLevelPreset& preset) override
    {
        const auto& windowLevel = ViewOf(view).windowLevels[base ? 1 : 0];
        if (!windowLevel)
            return false;
        preset = *windowLevel;
        return true;
    }
    void SetFusionWindowLevel(IFrameView& view, bool base, const ImageData::WindowLevelPreset& preset) override
    {
        ViewOf(view).windowLevelsSet.push_back((base ? "base " : "fused ") + Describe(preset));
    }
    bool ShowsFusion(IFrameView& view) override { return ViewOf(view).showsFusion; }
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

PaneFakes::PaneFakes()
{
    TheWorld() = World{};
    SetWorkingAreaServices(std::make_unique<PaneWorkingAreas>());
    SetScreenSegmentServices(std::make_unique<PaneSegments>());
    SetRegistrationServices(std::make_unique<PaneFusion>());
    SetToolsPanelServices(std::make_unique<PaneTools>());
}

PaneFakes::~PaneFakes()
{
    SetWorkingAreaServices(nullptr);
    SetScreenSegmentServices(nullptr);
    SetRegistrationServices(nullptr);
    SetToolsPanelServices(nullptr);
}

}
