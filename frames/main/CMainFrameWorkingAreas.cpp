// The main frame as the owner of the embedded working areas, and the working areas it knows on
// all monitors: its own, the embedded one over it, and those of the extra monitors' frames.
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"

#include <vector>

namespace {

// Matched against what GetEmbeddedAreaKind answers; the two constants below are page numbers of
// the tools panel.
constexpr int kAreasCurvedReformationKind = 4;
constexpr int kAreasSectionsToolsPage = 3;
constexpr int kAreasCurvedReformationToolsPage = 12;

// The inner working area of the owner's embedded area, or null.
IFrameWorkingArea* AreasInnerAreaOf(CEmbeddedWorkingAreaGenericOwner* owner)
{
    // A null owner, an owner without an embedded area and an area without an inner one all end in
    // null, so callers need a single test.
    CEmbeddedWorkingAreaWnd* area = owner != nullptr ? owner->GetEmbeddedWorkingArea() : nullptr;
    return area != nullptr ? GetWorkingAreaServices().GetInnerWorkingArea(*area) : nullptr;
}

}

// --- The embedded working areas' owner -----------------------------------------------------------

CWnd* CMainFrame::GetHostWindow()
{
    return CWnd::FromHandle(m_hWndMDIClient);
}

// Gives up the curved reformation page of the tools panel once no frame shows such an area any
// longer. The main frame is asked first, then each extra monitor's frame, and the first one found
// ends the call with the panel untouched.
void CMainFrame::OnEmbeddedWorkingAreaClosed()
{
    WorkingAreaServices& areas = GetWorkingAreaServices();
    const auto showsCurvedReformation = [&areas](CEmbeddedWorkingAreaGenericOwner* owner) {
        CEmbeddedWorkingAreaWnd* area = owner != nullptr ? owner->GetShownEmbeddedWorkingArea() : nullptr;
        return area != nullptr && areas.GetEmbeddedAreaKind(*area) == kAreasCurvedReformationKind;
    };
    // Another curved reformation still shown keeps the page it works with.
    if (showsCurvedReformation(this))
        return;
    for (CWorkingAreaFrameWnd* extra : m_extraScreenFrames) {
        if (extra != nullptr && showsCurvedReformation(areas.GetFrameEmbeddedOwner(*extra)))
            return;
    }
    if (m_pToolsDlg == nullptr)
        return;
    ToolsPanelServices& tools = GetToolsPanelServices();
    // The panel turns to the sections page before the other page is hidden, so the page in front
    // is not the one taken away. A panel that is on some third page stays there, and the hiding
    // happens all the same.
    if (tools.IsPageShown(*m_pToolsDlg, kAreasCurvedReformationToolsPage))
        tools.ShowPage(*m_pToolsDlg, kAreasSectionsToolsPage, true);
    tools.HidePage(*m_pToolsDlg, kAreasCurvedReformationToolsPage);
}

void CMainFrame::AdjustClientArea()
{
    // The base class goes first, so that the embedded area is fitted to the layout as it is after
    // the adjustment.
    CGenericFrameWnd::AdjustClientArea();
    FitEmbeddedWorkingArea();
}

// --- The working areas of all monitors -------------------------------------------------------------

void CMainFrame::GetWorkingAreas(std::vector<IFrameWorkingArea*>& areas, bool includeEmbedded)
{
    // The base is passed true whatever the caller asked for; includeEmbedded governs just the
    // embedded areas added here. After the base's entries come the main frame's embedded area,
    // then for each extra frame its own area followed by its embedded one.
    CGenericFrameWnd::GetWorkingAreas(areas, true);
    if (includeEmbedded) {
        if (IFrameWorkingArea* inner = AreasInnerAreaOf(this))
            areas.push_back(inner);
    }
    WorkingAreaServices& services = GetWorkingAreaServices();
    for (CWorkingAreaFrameWnd* extra : m_extraScreenFrames) {
        if (extra == nullptr)
            continue;
        if (IFrameWorkingArea* area = services.GetFrameWorkingArea(*extra))
            areas.push_back(area);
        if (!includeEmbedded)
            continue;
        if (IFrameWorkingArea* inner = AreasInnerAreaOf(services.GetFrameEmbeddedOwner(*extra)))
            areas.push_back(inner);
    }
}

int CMainFrame::GetWorkingAreaCount(bool includeEmbedded)
{
    // With a base count of 1, an embedded area over the main frame and two extra frames, one of
    // them with an embedded area, the result is 1 + 1 + 2 + 1 = 5, or 1 + 2 = 3 without the
    // embedded ones.
    int count = CGenericFrameWnd::GetWorkingAreaCount(true);
    if (includeEmbedded && GetEmbeddedWorkingArea() != nullptr)
        ++count;
    WorkingAreaServices& services = GetWorkingAreaServices();
    for (CWorkingAreaFrameWnd* extra : m_extraScreenFrames) {
        if (extra == nullptr)
            continue;
        ++count;
        CEmbeddedWorkingAreaGenericOwner* owner = services.GetFrameEmbeddedOwner(*extra);
        if (includeEmbedded && owner != nullptr && owner->GetEmbeddedWorkingArea() != nullptr)
            ++count;
    }
    return count;
}

// Walks the panes in order and takes the first that yields a view, so an early pane without a
// selection can win over a later pane that has one.
IFrameView* CMainFrame::GetEmbeddedAreaActiveView()
{
    if (IFrameWorkingArea* inner = AreasInnerAreaOf(this)) {
        std::vector<IFramePane*> panes;
        inner->GetPanes(panes);
        for (IFramePane* pane : panes) {
            if (pane == nullptr)
                continue;
            if (IFrameView* selected = pane->GetSelectedCellView())
                return selected;
            IFrameView* first = pane->GetCellView(0);
            if (first == nullptr)
                continue;
            // Without a selection, the pane's first cell counts only when it holds a section or
            // waveform view; otherwise the search goes on, and in the end the generic frame's
            // active view is the answer.
            const std::uint32_t type = first->GetViewType();
            if (frames::HasViewTypeBits(type, frames::ViewType::Section) ||
                frames::HasViewTypeBits(type, frames::ViewType::Waveform))
                return first;
        }
    }
    return CGenericFrameWnd::GetActiveView();
}
