/*
 * Answers the calls that a main frame under test makes to its neighbours from one shared World,
 * and logs in that World what was requested. Constructing a PaneFakes resets the World and then
 * installs the four services; destroying it takes them out again. A test fills the World in
 * between, lets the frame act and reads the logs, the marker requests through MarkerRequests.
 */
#include "tests/frames/main/PaneFakes.h"

#include "tests/frames/fakes/FakeScreenSegments.h"

#include <algorithm>
#include <string>

namespace panefakes {

namespace {

View& ViewOf(IFrameView& view)
{
    // The downcast is unchecked, so a test may only let views of this file's own View type reach
    // the fusion services.
    return static_cast<View&>(view);
}

std::string NameOf(IFramePane* pane)
{
    return pane != nullptr ? static_cast<FakePane*>(pane)->name : "-";
}

std::string Describe(const ImageData::WindowLevelPreset& preset)
{
    // Fractions are cut off toward zero; a centre of 40 and a width of 400 give "40/400", logged
    // as "base 40/400" for the base series.
    return std::to_string(static_cast<int>(preset.centre)) + "/" + std::to_string(static_cast<int>(preset.width));
}

// An area without panes of its own shows the frame panes.
class FramePanesArea final : public FakeWorkingArea {
public:
    using FakeWorkingArea::FakeWorkingArea;
    void GetPanes(std::vector<IFramePane*>& out) const override
    {
        // An area's own panes replace the frame panes and are never mixed with them. The fallback
        // appends to `out` and keeps what the caller already had in it.
        if (!panes.empty()) {
            FakeWorkingArea::GetPanes(out);
            return;
        }
        out.insert(out.end(), TheWorld().framePanes.begin(), TheWorld().framePanes.end());
    }
    IFramePane* FindPaneWithSelection() const override
    {
        std::vector<IFramePane*> all;
        // Going through GetPanes makes the fallback hold here too: an area without panes finds the
        // selection among the frame panes. Cell 0 counts as selected, a negative cell does not.
        GetPanes(all);
        for (IFramePane* pane : all) {
            if (pane->GetSelectedCell() >= 0)
                return pane;
        }
        return nullptr;
    }
};

class PaneWorkingAreas final : public WorkingAreaStandIn {
public:
    IFrameWorkingArea* CreateWorkingArea(int kind, int variant) override
    {
        auto* area = new FramePanesArea(kind, variant);
        area->windowed = true;
        return area;
    }
    void DeleteWorkingArea(IFrameWorkingArea* area) override
    {
        auto* fake = static_cast<FramePanesArea*>(area);
        if (fake == nullptr)
            return;
        // The window goes while the object is still whole, so messages sent during its destruction
        // reach a complete object.
        if (fake->GetSafeHwnd() != nullptr)
            fake->DestroyWindow();
        delete fake;
    }
    IFrameWorkingArea* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd& area) override
    {
        const auto& inner = TheWorld().innerAreas;
        const auto found = inner.find(&area);
        return found != inner.end() ? found->second : nullptr;
    }
};

class PaneFusion final : public RegistrationStandIn {
public:
    bool GetFusionWindowLevel(IFrameView& view, bool base, ImageData::WindowLevelPreset& preset) override
    {
        // Index 1 is the base series, 0 the fused one. Without a value the caller's preset stays
        // untouched.
        const auto& windowLevel = ViewOf(view).windowLevels[base ? 1 : 0];
        if (!windowLevel)
            return false;
        preset = *windowLevel;
        return true;
    }
    void SetFusionWindowLevel(IFrameView& view, bool base, const ImageData::WindowLevelPreset& preset) override
    {
        // Only logged: a later GetFusionWindowLevel still answers what the test put into
        // windowLevels.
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

std::vector<std::string> MarkerRequests()
{
    std::vector<std::string> requests;
    for (const framefakes::FakeSegmentManager::PaneCall& call : TheWorld().segmentManager.paneCalls) {
        // For a call "link markers" with the panes a and null the entry becomes "link markers a
        // -".
        std::string request = call.what;
        for (IFramePane* pane : call.panes)
            request += " " + NameOf(pane);
        requests.push_back(std::move(request));
    }
    return requests;
}

PaneFakes::PaneFakes()
{
    // Assigning in place drops what an earlier test left but keeps the World's address, so the
    // pointer to its segment manager stays valid.
    TheWorld() = World{};
    SetWorkingAreaServices(std::make_unique<PaneWorkingAreas>());
    SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>(&TheWorld().segmentManager));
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
