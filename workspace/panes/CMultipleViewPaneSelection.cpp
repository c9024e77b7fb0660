/*
 * Moves the selection between the pane's cells and swaps the view a cell holds. Both methods share
 * m_cells and m_selectedCell, and both pass activation from one view to the other and then bring
 * the working area, the measurement tools and the segment manager's reference lines into line.
 * Their order of steps matters, since state of the outgoing view is read before it is deactivated,
 * hidden or destroyed.
 */
#include "workspace/panes/CMultipleViewPane.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "app/state/StateMembers.h"
#include "frames/neighbours/MeasurementTypes.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CWinThread.h"
#include "workspace/neighbours/Measurements.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentImageView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/ViewMeasurements.h"

#include <memory>

namespace {

// A null view, or one that shows no images, fails the cast and counts as not playing.
bool IsPlayingCine(const ISegmentView* view)
{
    const auto* imageView = dynamic_cast<const ISegmentImageView*>(view);
    return imageView != nullptr && imageView->IsCinePlaying();
}

bool HasLiveWindow(const ISegmentView* view)
{
    const CWnd* window = view != nullptr ? view->GetWnd() : nullptr;
    return window != nullptr && window->m_hWnd != nullptr;
}

}

// Passing -1 clears the selection. Selecting the current cell again succeeds without any
// activation, redraw or notification.
bool CMultipleViewPane::SelectView(std::int32_t cell)
{
    // The index must fit both the grid and m_cells, whose sizes are checked separately.
    const std::int32_t count = m_columns * m_rows;
    if (cell < -1 || cell >= count || cell >= static_cast<std::int32_t>(m_cells.size()))
        return false;
    if (cell == m_selectedCell)
        return true;

    bool cineWasPlaying = false;
    if (m_selectedCell >= 0 && m_selectedCell < static_cast<std::int32_t>(m_cells.size())) {
        if (ISegmentView* old = m_cells[m_selectedCell].view) {
            // Asked before OnDeactivate, so the answer describes the view as it was while
            // selected.
            cineWasPlaying = IsPlayingCine(old);
            old->OnDeactivate();
            if (m_hWnd != nullptr) {
                CClientDC dc(this);
                DrawCellFrame(&dc, m_selectedCell, false);
            }
        }
    }

    if (cell == -1) {
        m_selectedCell = -1;
        UpdateWorkingArea();
        return true;
    }

    ISegmentView* view = m_cells[cell].view;
    if (view == nullptr)
        return false;
    // Set before OnActivate, so whatever that call reaches already finds the new cell selected.
    m_selectedCell = cell;
    const bool cineIsPlaying = IsPlayingCine(view);
    view->OnActivate();
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        DrawCellFrame(&dc, cell, true);
    }

    // Selecting a cell updates the working area for kind 0 alone, whereas clearing the selection
    // above does so for every kind.
    if (m_kind == 0)
        UpdateWorkingArea();

    // A curved-reformation path whose geometry is not settled yet must not keep a measurement
    // tool working on it.
    if (const auto* section = dynamic_cast<const ISectionView*>(view); section && section->HasUnsetCPRPathState()) {
        if (const ViewMeasurements told = ViewMeasurements::Of(*view)) {
            told.measurements->ResetToolForView(told.view);
            told.measurements->SetMeasurementType(frames::NONE);
        }
    }

    if (CSegmentManager* manager = GetSegmentManager())
        manager->UpdateReferenceLines(view, false);

    // The cine controls follow the selected view only in the thread's idle pass.
    if (cineWasPlaying || cineIsPlaying) {
        if (CWinThread* thread = AfxGetThread())
            thread->OnIdle(0);
    }
    return true;
}

// Puts another view into a cell, which may have been empty. A bad cell, a view without a live
// window or the view already there is refused before anything changes. With destroyOld false the
// old view is merely hidden.
bool CMultipleViewPane::ReplaceView(std::int32_t cell, ISegmentView* view, bool destroyOld, bool notifySegments)
{
    const std::int32_t count = m_columns * m_rows;
    if (cell < 0 || cell >= count || cell >= static_cast<std::int32_t>(m_cells.size()) || !HasLiveWindow(view) ||
        m_cells[cell].view == view)
        return false;

    ISegmentView* old = m_cells[cell].view;
    // Read while the old view still occupies the cell; the handover further down depends on it.
    // True also implies that old is not null.
    const bool oldWasSelected = old != nullptr && old->IsSelectedInPane();

    if (old != nullptr)
        view->CopyViewValues(*old);
    // PlaceView is given just the cell index, so the cell must already name the new view, and the
    // window must be the pane's child for its position to be relative to the pane.
    m_cells[cell].view = view;
    view->SetPane(this);
    CWnd* window = view->GetWnd();
    window->SetParent(this);
    PlaceView(cell, true);

    // Null when the cell was empty or the old view has no live window; the focus, hiding and
    // destroying steps are then skipped.
    CWnd* oldWindow = HasLiveWindow(old) ? old->GetWnd() : nullptr;
    if (oldWindow != nullptr) {
        // Focus and mouse capture move over before the old window is hidden, so that keyboard
        // input and a drag under way continue in the new one.
        if (CWnd::GetFocus() == oldWindow)
            window->SetFocus();
        if (CWnd::GetCapture() == oldWindow)
            window->SetCapture();
    }

    // The old view's restriction is lifted before the new view's is applied, so replacing one
    // stand-alone view with another ends with m_multiCellAllowed false.
    if (old != nullptr && old->GetViewKind() == kStandAloneViewMode)
        m_multiCellAllowed = true;
    if (view->GetViewKind() == kStandAloneViewMode)
        m_multiCellAllowed = false;

    CSegmentManager* manager = GetSegmentManager();
    if (manager != nullptr)
        manager->OnViewReplaced(old, view, notifySegments);

    if (oldWasSelected) {
        view->OnActivate();
        old->OnDeactivate();
        const ViewMeasurements oldTold = ViewMeasurements::Of(*old);
        const ViewMeasurements newTold = ViewMeasurements::Of(*view);
        if (oldTold && newTold)
            oldTold.measurements->ReplaceActiveView(oldTold.view, newTold.view);
    }

    if (old != nullptr)
        view->SetLayoutSegment(old->GetLayoutSegmentId(), old->GetLayoutSegmentGroup());

    if (oldWindow != nullptr)
        oldWindow->ShowWindow(SW_HIDE);

    if (m_selectedCell != -1)
        UpdateWorkingArea();

    // Compared by cell, since m_selectedCell does not change here even though the view in it does.
    if (cell == m_selectedCell) {
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
        if (manager != nullptr)
            manager->UpdateReferenceLines(view, false);
    }

    if (old != nullptr) {
        if (const ViewMeasurements told = ViewMeasurements::Of(*old))
            told.measurements->ForEachLinkedMeasurement(told.view);
        workspace::GetMeasurementServices().ShowValueRatioOnView(*old);
        // Destroyed only now: the view goes with its window, and everything above still asks it.
        if (destroyOld && oldWindow != nullptr)
            DestroyCellView(old);
    }
    return true;
}
