// The frames' layout pickers and bars: applying a layout to the screens, the layout store's name
// lists and screen areas, and the selection a built-in layout keeps showing.
//
// The frames carry a selection as the view services' opaque image selection: the primary
// selection of a layout content goes out as the view services' selection of its series and
// comes back as that selection's series and position key.
#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFrameView.h"
#include "workspace/layouts/CLayoutInfoManager.h"
#include "workspace/layouts/LayoutContent.h"

#include <memory>

void WorkspaceWorkingAreaServices::ApplyLayoutToScreens(const Layouts::LAYOUTINFO& layout, bool allowAutoPlace,
                                                        const std::shared_ptr<CImageSelection>& selection)
{
    CLayoutInfoManager* manager = CLayoutInfoManager::Get();
    if (manager == nullptr)
        return;
    // The frames keep their layouts unchanged: the working areas write their run-time links into
    // a copy.
    std::unique_ptr<Layouts::LAYOUTINFO> copy = layout.Clone();
    if (copy == nullptr)
        return;
    LayoutContent content;
    if (selection != nullptr)
        content.primary = GetViewBaseServices().GetSelectionSubset(*selection);
    manager->ApplyLayout(copy.get(), allowAutoPlace, content);
}

void WorkspaceWorkingAreaServices::RefreshScreenAreas()
{
    if (CLayoutInfoManager* manager = CLayoutInfoManager::Get())
        manager->RefreshMonitors();
}

bool WorkspaceWorkingAreaServices::GetScreenAreaOfRect(const RECT& rect, RECT& area)
{
    const CLayoutInfoManager* manager = CLayoutInfoManager::Get();
    if (manager == nullptr)
        return false;
    std::int32_t number = -1;
    std::int32_t row = -1;
    // A monitor that layouts may not use still is the one the rectangle stands on: its own work
    // area, exactly.
    manager->MonitorOfRect(rect, number, row);
    return number != -1 && manager->GetMonitorRect(number, row, area, nullptr, true);
}

bool WorkspaceWorkingAreaServices::ChooseFreeScreenArea(RECT& area)
{
    CLayoutInfoManager* manager = CLayoutInfoManager::Get();
    if (manager == nullptr)
        return false;
    if (manager->FindFreeMonitorRect(area))
        return true;
    std::int32_t number = -1;
    std::int32_t row = -1;
    return manager->PickMonitorNumber(true, number, row) && manager->GetMonitorRect(number, row, area, nullptr, false);
}

std::shared_ptr<CImageSelection> WorkspaceWorkingAreaServices::BuildLayoutSelection(IFrameView& view, int viewType)
{
    LayoutContent content;
    CLayoutInfoManager::BuildLayoutSelection(content, view, viewType);
    if (content.primary.series == nullptr)
        return nullptr;
    return GetViewBaseServices().BuildImageSelection(viewType, content.primary.series);
}

int WorkspaceWorkingAreaServices::GetLayoutListCount(int kind)
{
    CLayoutInfoManager* manager = CLayoutInfoManager::Get();
    return manager != nullptr ? manager->GetListCount(kind) : 0;
}

std::shared_ptr<Layouts::LAYOUTINFO> WorkspaceWorkingAreaServices::CopyLayoutListEntry(int kind, int index)
{
    CLayoutInfoManager* manager = CLayoutInfoManager::Get();
    if (manager == nullptr)
        return nullptr;
    // The lists are read on first use.
    manager->GetListCount(kind);
    const Layouts::LAYOUTINFO* layout = manager->GetListLayout(kind, index);
    if (layout == nullptr)
        return nullptr;
    return std::shared_ptr<Layouts::LAYOUTINFO>(layout->Clone());
}

std::wstring WorkspaceWorkingAreaServices::GetLayoutName(const Layouts::LAYOUTINFO& layout)
{
    return layout.name;
}

void WorkspaceWorkingAreaServices::AddRecentLayout(const Layouts::LAYOUTINFO& layout)
{
    if (CLayoutInfoManager* manager = CLayoutInfoManager::Get())
        manager->AddRecent(layout);
}
