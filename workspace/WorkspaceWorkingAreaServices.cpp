/*
 * Forwards each working-area and pane request to the function of the same name in
 * WorkingAreaStandIn, with the arguments in the same order and the result handed back unchanged.
 * The forwarding methods keep no state and check no argument, so rules on ranges, failure and
 * ownership are those of the functions called. Areas and panes come in mostly as references, so a
 * caller that holds a pointer has to test it for null first. RegisterWorkingAreaServices hands one
 * object of this class to SetWorkingAreaServices and sets the layout services in the same step.
 */
#include "workspace/WorkspaceWorkingAreaServices.h"

#include "workspace/layouts/LayoutRecordServices.h"

// The raw pointer goes back to the caller as it came; no copy of it is kept here.
CWorkingAreaWnd* WorkspaceWorkingAreaServices::CreateWorkingArea(int kind, int variant)
{
    return WorkingAreaStandIn::CreateWorkingArea(kind, variant);
}

// Takes a pointer where the other area functions take a reference, so a null can arrive here, and
// it is forwarded without a test.
void WorkspaceWorkingAreaServices::DeleteWorkingArea(CWorkingAreaWnd* area)
{
    WorkingAreaStandIn::DeleteWorkingArea(area);
}

// Works on an area object that already exists; the bool is the one sign of failure that reaches
// the caller.
bool WorkspaceWorkingAreaServices::CreateWorkingAreaWindow(CWorkingAreaWnd& area, LPCWSTR windowName, DWORD style,
                                                           const RECT& rect, CWnd* parent, UINT id)
{
    return WorkingAreaStandIn::CreateWorkingAreaWindow(area, windowName, style, rect, parent, id);
}

CWnd* WorkspaceWorkingAreaServices::GetWindowOf(CWorkingAreaWnd& area)
{
    return WorkingAreaStandIn::GetWindowOf(area);
}

// The vector belongs to the caller. Whether entries already in it are kept is decided by the
// function called, not here.
void WorkspaceWorkingAreaServices::GetPanes(CWorkingAreaWnd& area, std::vector<CMultipleViewPane*>& panes)
{
    WorkingAreaStandIn::GetPanes(area, panes);
}

CMultipleViewPane* WorkspaceWorkingAreaServices::FindPaneWithSelection(CWorkingAreaWnd& area)
{
    return WorkingAreaStandIn::FindPaneWithSelection(area);
}

void WorkspaceWorkingAreaServices::RecalcLayout(CWorkingAreaWnd& area)
{
    WorkingAreaStandIn::RecalcLayout(area);
}

bool WorkspaceWorkingAreaServices::CanEnlarge(CWorkingAreaWnd& area)
{
    return WorkingAreaStandIn::CanEnlarge(area);
}

bool WorkspaceWorkingAreaServices::HasEnlargedPane(CWorkingAreaWnd& area)
{
    return WorkingAreaStandIn::HasEnlargedPane(area);
}

void WorkspaceWorkingAreaServices::EnlargeSelectedPane(CWorkingAreaWnd& area)
{
    WorkingAreaStandIn::EnlargeSelectedPane(area);
}

void WorkspaceWorkingAreaServices::RestoreEnlargedPane(CWorkingAreaWnd& area)
{
    WorkingAreaStandIn::RestoreEnlargedPane(area);
}

CMultipleViewPane* WorkspaceWorkingAreaServices::GetEnlargedPane(CWorkingAreaWnd& area)
{
    return WorkingAreaStandIn::GetEnlargedPane(area);
}

int WorkspaceWorkingAreaServices::GetAreaKind(CWorkingAreaWnd& area)
{
    return WorkingAreaStandIn::GetAreaKind(area);
}

void WorkspaceWorkingAreaServices::SetScrollBarsVisible(CWorkingAreaWnd& area, bool visible)
{
    WorkingAreaStandIn::SetScrollBarsVisible(area, visible);
}

CBaseView* WorkspaceWorkingAreaServices::GetView(CMultipleViewPane& pane, int index)
{
    return WorkingAreaStandIn::GetView(pane, index);
}

// The returned list is the caller's own, but the views in it are plain pointers that dangle once a
// view is destroyed.
std::vector<CBaseView*> WorkspaceWorkingAreaServices::GetViews(CMultipleViewPane& pane)
{
    return WorkingAreaStandIn::GetViews(pane);
}

CBaseView* WorkspaceWorkingAreaServices::GetSelectedView(CMultipleViewPane& pane)
{
    return WorkingAreaStandIn::GetSelectedView(pane);
}

int WorkspaceWorkingAreaServices::GetSelectedCell(CMultipleViewPane& pane)
{
    return WorkingAreaStandIn::GetSelectedCell(pane);
}

int WorkspaceWorkingAreaServices::GetGridType(CMultipleViewPane& pane)
{
    return WorkingAreaStandIn::GetGridType(pane);
}

int WorkspaceWorkingAreaServices::GetColumns(CMultipleViewPane& pane)
{
    return WorkingAreaStandIn::GetColumns(pane);
}

int WorkspaceWorkingAreaServices::GetRows(CMultipleViewPane& pane)
{
    return WorkingAreaStandIn::GetRows(pane);
}

// Columns come before rows. Both are int, so swapped arguments still compile and a grid meant as 3
// by 2 would be asked for as 2 by 3.
void WorkspaceWorkingAreaServices::SetGrid(CMultipleViewPane& pane, int columns, int rows)
{
    WorkingAreaStandIn::SetGrid(pane, columns, rows);
}

void WorkspaceWorkingAreaServices::SelectView(CMultipleViewPane& pane, int cell)
{
    WorkingAreaStandIn::SelectView(pane, cell);
}

// The two flags stand side by side, so swapping redraw and destroyOld would compile unnoticed;
// keep the order the same in both signatures.
void WorkspaceWorkingAreaServices::ReplaceView(CMultipleViewPane& pane, int cell, CBaseView* view, bool redraw,
                                               bool destroyOld)
{
    WorkingAreaStandIn::ReplaceView(pane, cell, view, redraw, destroyOld);
}

void WorkspaceWorkingAreaServices::ClearView(CMultipleViewPane& pane, int index)
{
    WorkingAreaStandIn::ClearView(pane, index);
}

void WorkspaceWorkingAreaServices::ClearAllViews(CMultipleViewPane& pane)
{
    WorkingAreaStandIn::ClearAllViews(pane);
}

void WorkspaceWorkingAreaServices::ReleaseStudy(CMultipleViewPane& pane, const std::string& studyInstanceUid)
{
    WorkingAreaStandIn::ReleaseStudy(pane, studyInstanceUid);
}

bool WorkspaceWorkingAreaServices::ShowImageInView(CMultipleViewPane& pane, CBaseView& view,
                                                   const utility::intrusive_ptr<odm::Image>& image)
{
    return WorkingAreaStandIn::ShowImageInView(pane, view, image);
}

void WorkspaceWorkingAreaServices::UpdateWorkingArea(CMultipleViewPane& pane)
{
    WorkingAreaStandIn::UpdateWorkingArea(pane);
}

CWnd* WorkspaceWorkingAreaServices::GetPaneWindow(CMultipleViewPane& pane)
{
    return WorkingAreaStandIn::GetPaneWindow(pane);
}

void WorkspaceWorkingAreaServices::RedrawViews(CMultipleViewPane& pane)
{
    WorkingAreaStandIn::RedrawViews(pane);
}

CWorkingAreaWnd* WorkspaceWorkingAreaServices::GetWorkingAreaOf(CMultipleViewPane& pane)
{
    return WorkingAreaStandIn::GetWorkingAreaOf(pane);
}

CSegment* WorkspaceWorkingAreaServices::GetPaneSegment(CMultipleViewPane& pane)
{
    return WorkingAreaStandIn::GetPaneSegment(pane);
}

CMultipleViewPane* WorkspaceWorkingAreaServices::GetPaneOfWindow(HWND window)
{
    return WorkingAreaStandIn::GetPaneOfWindow(window);
}

// Both objects are handed over for the setters to keep; code that asks for either service relies
// on this having run before.
void RegisterWorkingAreaServices()
{
    SetWorkingAreaServices(std::make_unique<WorkspaceWorkingAreaServices>());
    SetLayoutServices(MakeLayoutRecordServices());
}
