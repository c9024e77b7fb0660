#include "workspace/services/WorkspaceWorkingAreaServices.h"

#include "frames/roles/IFrameView.h"
#include "ui/neighbours/WorkingAreas.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/services/WorkspaceServices.h"
#include "workspace/layouts/LayoutRecordServices.h"

#include <cstdint>
#include <memory>
#include <optional>

// The frames name the working areas and panes by the same classes as this folder, so the
// objects they hand over are ours as they stand; only their views need the bridge between the
// frames' view objects and the segments' side of them.

namespace {

ISegmentView* AreaServicesSegmentViewOf(IFrameView* view)
{
    return view != nullptr ? WorkspaceServices::SegmentViewOf(*view) : nullptr;
}

IFrameView* AreaServicesFrameViewOf(ISegmentView* view)
{
    if (view == nullptr)
        return nullptr;
    const std::shared_ptr<WorkspaceServices> services = WorkspaceServices::Get();
    return services != nullptr ? services->AsFrameView(*view) : nullptr;
}

}

// --- The frame's working area ----------------------------------------------------------------------

CWorkingAreaWnd* WorkspaceWorkingAreaServices::CreateWorkingArea(int kind, int variant)
{
    // The frames hand over their two constructor integers: the pane tag and the pane kind.
    return new CWorkingAreaWnd(kind, variant);
}

void WorkspaceWorkingAreaServices::DeleteWorkingArea(CWorkingAreaWnd* area)
{
    if (area == nullptr)
        return;
    // The window goes first, while the object still answers its own destroy message.
    if (area->GetSafeHwnd() != nullptr)
        (void)area->DestroyWindow();
    delete area;
}

bool WorkspaceWorkingAreaServices::CreateWorkingAreaWindow(CWorkingAreaWnd& area, LPCWSTR windowName, DWORD style,
                                                           const RECT& rect, CWnd* parent, UINT id)
{
    if (area.Create(nullptr, windowName, style, rect, parent, id) == FALSE)
        return false;
    // The frames select the first cell of the first pane right after: a new area shows one pane
    // over its whole client area until a layout is applied.
    std::vector<CMultipleViewPane*> panes;
    area.GetPanes(panes);
    if (panes.empty()) {
        CMultipleViewPane* pane = nullptr;
        if (const std::int32_t paneId = area.CreatePane(pane); paneId != -1) {
            area.SetRootNodeId(area.SetLeafNode(paneId, -1));
            area.RecalcLayout(false, false, true);
        }
    }
    return true;
}

CWnd* WorkspaceWorkingAreaServices::GetWindowOf(CWorkingAreaWnd& area)
{
    return &area;
}

void WorkspaceWorkingAreaServices::GetPanes(CWorkingAreaWnd& area, std::vector<CMultipleViewPane*>& panes)
{
    // The frames' call appends; the area's own empties the list first.
    std::vector<CMultipleViewPane*> own;
    area.GetPanes(own);
    panes.insert(panes.end(), own.begin(), own.end());
}

CMultipleViewPane* WorkspaceWorkingAreaServices::FindPaneWithSelection(CWorkingAreaWnd& area)
{
    return area.FindPaneWithSelection();
}

void WorkspaceWorkingAreaServices::RecalcLayout(CWorkingAreaWnd& area)
{
    area.RecalcLayout(false, false, true);
}

bool WorkspaceWorkingAreaServices::CanEnlarge(CWorkingAreaWnd& area)
{
    return area.CanEnlargeView();
}

bool WorkspaceWorkingAreaServices::HasEnlargedPane(CWorkingAreaWnd& area)
{
    return area.IsPaneMaximized();
}

void WorkspaceWorkingAreaServices::EnlargeSelectedPane(CWorkingAreaWnd& area)
{
    area.MaximizeSelectedPane();
}

void WorkspaceWorkingAreaServices::RestoreEnlargedPane(CWorkingAreaWnd& area)
{
    area.RestoreMaximizedPane();
}

CMultipleViewPane* WorkspaceWorkingAreaServices::GetEnlargedPane(CWorkingAreaWnd& area)
{
    return area.GetMaximizedPane();
}

int WorkspaceWorkingAreaServices::GetAreaKind(CWorkingAreaWnd& area)
{
    return area.GetHostMode();
}

void WorkspaceWorkingAreaServices::SetScrollBarsVisible(CWorkingAreaWnd& area, bool visible)
{
    area.SetScrollBarsVisible(visible);
    if (area.GetSafeHwnd() == nullptr)
        return;
    area.RecalcLayout(false, false, true);
    area.UpdateScrollBars();
}

// --- Panes -----------------------------------------------------------------------------------------

IFrameView* WorkspaceWorkingAreaServices::GetView(CMultipleViewPane& pane, int index)
{
    return AreaServicesFrameViewOf(pane.GetView(index));
}

std::vector<IFrameView*> WorkspaceWorkingAreaServices::GetViews(CMultipleViewPane& pane)
{
    std::vector<IFrameView*> views;
    for (ISegmentView* view : pane.GetViews(false, false))
        views.push_back(AreaServicesFrameViewOf(view));
    return views;
}

IFrameView* WorkspaceWorkingAreaServices::GetSelectedView(CMultipleViewPane& pane)
{
    return AreaServicesFrameViewOf(pane.GetSelectedView());
}

int WorkspaceWorkingAreaServices::GetSelectedCell(CMultipleViewPane& pane)
{
    return pane.GetSelectedCell();
}

int WorkspaceWorkingAreaServices::GetGridType(CMultipleViewPane& pane)
{
    return pane.GetGridType();
}

int WorkspaceWorkingAreaServices::GetColumns(CMultipleViewPane& pane)
{
    return pane.GetColumns();
}

int WorkspaceWorkingAreaServices::GetRows(CMultipleViewPane& pane)
{
    return pane.GetRows();
}

void WorkspaceWorkingAreaServices::SetGrid(CMultipleViewPane& pane, int columns, int rows)
{
    (void)pane.SetGrid(columns, rows);
}

void WorkspaceWorkingAreaServices::SelectView(CMultipleViewPane& pane, int cell)
{
    (void)pane.SelectView(cell);
}

void WorkspaceWorkingAreaServices::ReplaceView(CMultipleViewPane& pane, int cell, IFrameView* view, bool /*redraw*/,
                                               bool destroyOld)
{
    // The pane places and redraws a view it takes in any case; the segments hear of the change.
    ISegmentView* segmentView = AreaServicesSegmentViewOf(view);
    if (segmentView == nullptr)
        return;
    (void)pane.ReplaceView(cell, segmentView, destroyOld, true);
}

void WorkspaceWorkingAreaServices::ClearView(CMultipleViewPane& pane, int index)
{
    (void)pane.ClearView(index);
}

void WorkspaceWorkingAreaServices::ClearAllViews(CMultipleViewPane& pane)
{
    pane.ClearAllViews();
}

void WorkspaceWorkingAreaServices::ReleaseStudy(CMultipleViewPane& pane, const std::string& studyInstanceUid)
{
    // An empty UID lets go of every study.
    pane.ClearViewsForUID(studyInstanceUid.empty() ? std::nullopt : std::optional<std::string>(studyInstanceUid));
}

bool WorkspaceWorkingAreaServices::ShowImageInView(CMultipleViewPane& pane, IFrameView& view,
                                                   const utility::intrusive_ptr<odm::Image>& image)
{
    ISegmentView* segmentView = AreaServicesSegmentViewOf(&view);
    if (segmentView == nullptr)
        return false;
    return pane.ShowObjectInView(segmentView, image, 0, false, true);
}

void WorkspaceWorkingAreaServices::UpdateWorkingArea(CMultipleViewPane& pane)
{
    pane.UpdateWorkingArea();
}

CWnd* WorkspaceWorkingAreaServices::GetPaneWindow(CMultipleViewPane& pane)
{
    return pane.GetSafeHwnd() != nullptr ? &pane : nullptr;
}

void WorkspaceWorkingAreaServices::RedrawViews(CMultipleViewPane& pane)
{
    pane.RedrawViews(true);
}

CWorkingAreaWnd* WorkspaceWorkingAreaServices::GetWorkingAreaOf(CMultipleViewPane& pane)
{
    return pane.GetWorkingAreaWnd();
}

CSegment* WorkspaceWorkingAreaServices::GetPaneSegment(CMultipleViewPane& pane)
{
    return pane.GetSegment();
}

CMultipleViewPane* WorkspaceWorkingAreaServices::GetPaneOfWindow(HWND window)
{
    return window != nullptr ? dynamic_cast<CMultipleViewPane*>(CWnd::FromHandlePermanent(window)) : nullptr;
}

void RegisterWorkingAreaServices()
{
    SetWorkingAreaServices(std::make_unique<WorkspaceWorkingAreaServices>());
    SetLayoutServices(MakeLayoutRecordServices());
    RegisterWorkingAreaFrameQuery(&IsWorkingAreaFrameWindowObject);
}
