// The main frame's pane operations that several command families share: the markers of the
// sequence and synchronisation pick modes, repainting and reselecting panes, the tools pane, the
// tool buttons' update rule, window/level copied between fusion views and the replaced studies.
#include "frames/main/CMainFrame.h"

#include "frames/generic/ViewModes.h"
#include "frames/main/StudyQueries.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ToolsPanel.h"
#include "frames/neighbours/WorkingAreas.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "imagedata/WindowLevelPreset.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Automatic and manual synchronisation as the segment manager names them.
constexpr int kAutomaticSync = 1;
constexpr int kManualSync = 2;

// The frame's panes in order, without empty entries.
std::vector<IFramePane*> PanesOf(CGenericFrameWnd& frame)
{
    std::vector<IFramePane*> panes;
    frame.GetPanes(panes);
    std::erase(panes, nullptr);
    return panes;
}

}

void CMainFrame::MarkPickablePanes(IFramePane* pane)
{
    // Marking panes never makes the segment manager: without one there are no segments to pick.
    IFrameSegmentManager* manager = GetExistingSegmentManager();
    if (manager == nullptr)
        return;
    IFrameView* activeView = GetActiveView();
    IFramePane* activePane = activeView != nullptr ? activeView->GetFramePane() : nullptr;

    std::vector<PaneMarker> markers;
    switch (GetViewMode()) {
    case frames::VM_IDENTIFY_SEQUENCE:
        markers = manager->GetIdentifySequenceMarkers();
        break;
    case frames::VM_LINK_SEQUENCE:
        markers = manager->GetLinkSequenceMarkers(activePane, pane);
        break;
    case frames::VM_REMOVE_SEQUENCE:
        markers = manager->GetRemoveSequenceMarkers(pane);
        break;
    case frames::VM_SPLIT_SEQUENCE:
        markers = manager->GetSplitSequenceMarkers(pane);
        break;
    case frames::VM_CREATE_AUTO_SYNC:
        markers = manager->GetCreateSyncMarkers(activePane, pane, kAutomaticSync);
        break;
    case frames::VM_CREATE_MANUAL_SYNC:
        markers = manager->GetCreateSyncMarkers(activePane, pane, kManualSync);
        break;
    case frames::VM_DELETE_SYNC:
        markers = manager->GetDeleteSyncMarkers(pane);
        break;
    default:
        return;
    }

    for (IFramePane* each : PanesOf(*this)) {
        const auto marker = std::find_if(markers.begin(), markers.end(),
                                         [each](const PaneMarker& candidate) { return candidate.pane == each; });
        // The plain repaint is what takes an earlier marker off a pane the mode no longer offers.
        if (marker != markers.end())
            each->ShowMarker(marker->kind, marker->text);
        else
            each->RefreshAll();
    }
}

void CMainFrame::RefreshAllPanes()
{
    for (IFramePane* pane : PanesOf(*this))
        pane->RefreshAll();
}

void CMainFrame::RemoveExtraScreenFrame(CWorkingAreaFrameWnd* frame)
{
    if (const auto found = std::find(m_extraScreenFrames.begin(), m_extraScreenFrames.end(), frame);
        found != m_extraScreenFrames.end())
        m_extraScreenFrames.erase(found);
    if (GetActivePane() != nullptr)
        return;
    // The selected view went with the frame: one view has to stay selected for the commands.
    WorkingAreaServices& areas = GetWorkingAreaServices();
    std::vector<IFramePane*> panes;
    IFrameWorkingArea* inner = nullptr;
    if (CEmbeddedWorkingAreaWnd* embedded = GetEmbeddedWorkingArea(); embedded != nullptr)
        inner = areas.GetInnerWorkingArea(*embedded);
    if (inner != nullptr)
        inner->GetPanes(panes);
    else
        panes = PanesOf(*this);
    if (!panes.empty() && panes.front() != nullptr)
        panes.front()->SelectView(0);
}

void CMainFrame::ShowToolsPane(bool show)
{
    if (m_pToolsPane == nullptr)
        return;
    CDockablePane* pane = GetToolsPanelServices().GetPaneOf(*m_pToolsPane);
    if (pane == nullptr || pane->GetSafeHwnd() == nullptr || (pane->IsVisible() != FALSE) == show)
        return;
    pane->ShowPane(show ? TRUE : FALSE, FALSE, FALSE);
    RecalcLayout();
}

void CMainFrame::UpdateToolMode(CCmdUI* cmdUI, int mode, bool withVariant)
{
    if (cmdUI == nullptr)
        return;
    IFrameView* view = GetActiveView();
    if (view == nullptr) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    cmdUI->Enable(view->IsActionAvailable(mode) ? TRUE : FALSE);
    cmdUI->SetCheck(frames::IsViewMode(view->GetViewMode(), mode, withVariant) ? 1 : 0);
}

void CMainFrame::CopyFusionWindowLevel(IFrameView* view, bool base)
{
    if (view == nullptr)
        return;
    RegistrationServices& fusion = GetRegistrationServices();
    ImageData::WindowLevelPreset preset;
    if (!fusion.GetFusionWindowLevel(*view, base, preset))
        return;
    for (IFramePane* pane : PanesOf(*this)) {
        for (IFrameView* cell : pane->GetCellViews()) {
            if (cell == nullptr || cell == view || !cell->IsFusionView() || !fusion.ShowsFusion(*cell))
                continue;
            // The view keeps a copy of its own, so a later change of one view reaches no other.
            fusion.SetFusionWindowLevel(*cell, base, preset);
        }
    }
}

void CMainFrame::ForgetReplacedStudy(const std::string& studyInstanceUid)
{
    const std::lock_guard lock(m_replacedStudiesLock);
    if (m_replacedStudies.empty())
        return;
    if (studyInstanceUid.empty()) {
        m_replacedStudies.clear();
        return;
    }
    if (const auto found = frames::FindStudyByUID(m_replacedStudies.begin(), m_replacedStudies.end(), studyInstanceUid);
        found != m_replacedStudies.end())
        m_replacedStudies.erase(found);
}

std::set<CMainFrame::StudyPtr> CMainFrame::GetReplacedStudies()
{
    const std::lock_guard lock(m_replacedStudiesLock);
    return m_replacedStudies;
}

void CMainFrame::AddReplacedStudy(const StudyPtr& study)
{
    if (!study)
        return;
    const std::lock_guard lock(m_replacedStudiesLock);
    m_replacedStudies.insert(study);
}
