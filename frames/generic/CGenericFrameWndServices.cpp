/*
 * Gathers the frame's small services: finding the frame that shares a window's thread, finding a
 * free cell, pausing a view's cine, and repainting section lines. Section-line repaints run in two
 * steps: marking stores windows and views and raises a flag, and a later flush takes both
 * collections and redraws what they hold. The two Forget methods clear a remembered pointer when
 * its object is the one named.
 */
#include "frames/generic/CGenericFrameWnd.h"

#include "app/core/ThreadWindows.h"
#include "frames/neighbours/BarsPanes.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"

#include <algorithm>

namespace {

// The regular grid, the only pane type whose cells are searched for a free one.
constexpr int kRegularGrid = 4;

bool SameWindowThread(HWND window, HWND other)
{
    // Only the second handle is tested with IsWindow here; the caller has already tested the
    // first.
    return window != nullptr && other != nullptr && ::IsWindow(other) &&
           ::GetWindowThreadProcessId(window, nullptr) == ::GetWindowThreadProcessId(other, nullptr);
}

}

// Answers for the calling thread, so on a second thread the result can differ from the
// application's main window, which GetFrameOfWindowThread uses.
CWnd* CGenericFrameWnd::GetThreadMainWnd()
{
    CWinThread* thread = AfxGetThread();
    return thread != nullptr ? thread->m_pMainWnd : nullptr;
}

CGenericFrameWnd* CGenericFrameWnd::GetFrameOfWindowThread(HWND window)
{
    if (window == nullptr || !::IsWindow(window))
        return nullptr;
    // The touch screen window comes first and ends the search: once the threads match, the
    // application's main window is no longer tried, even if the cast gives null.
    if (const HWND touch = GetTouchScreenMainWindow(); SameWindowThread(window, touch))
        return dynamic_cast<CGenericFrameWnd*>(CWnd::FromHandlePermanent(touch));
    CWinApp* application = AfxGetApp();
    if (application == nullptr || application->m_pMainWnd == nullptr)
        return nullptr;
    const HWND main = application->m_pMainWnd->GetSafeHwnd();
    if (!SameWindowThread(window, main))
        return nullptr;
    return dynamic_cast<CGenericFrameWnd*>(application->m_pMainWnd);
}

frames::FreeCell CGenericFrameWnd::FindFreeCell(IFrameWorkingArea* area)
{
    frames::FreeCell cell;
    if (area == nullptr)
        return cell;
    cell.pane = area->GetActivePane();
    // A pane of another grid type is still handed back in cell.pane, but without a view and with
    // notFound untouched.
    if (cell.pane == nullptr || cell.pane->GetGridType() != kRegularGrid)
        return cell;
    // No cell count is asked for; the first index without a view ends the search. With cells 0 and
    // 1 in use and cell 2 free, the view of cell 2 is returned.
    for (int index = 0;; ++index) {
        IFrameView* view = cell.pane->GetCellView(index);
        if (view == nullptr)
            return cell;
        if (!cell.pane->IsCellInUse(index)) {
            cell.notFound = false;
            cell.view = view;
            return cell;
        }
    }
}

frames::ResumeCineOnExit CGenericFrameWnd::SuspendCineOfView(IFrameView* view)
{
    if (view == nullptr)
        return {};
    IFrameImageView* imageView = view->AsFrameImageView();
    // A cine that is not both playing and running gets an empty result, so a cine that was already
    // standing is not suspended here.
    if (imageView == nullptr || !imageView->IsCinePlaying() || !imageView->IsCineRunning())
        return {};
    imageView->SuspendCine(true);
    return frames::ResumeCineOnExit(imageView);
}

void CGenericFrameWnd::UpdateMagnifier(IFrameView* view, bool flag)
{
    if (CMagnifierCursor* magnifier = GetMagnifierCursor(); magnifier != nullptr)
        GetBarsPaneServices().AttachToView(*magnifier, view, flag);
}

void CGenericFrameWnd::MarkSectionLineRepaint(HWND window, IFrameView* view)
{
    m_sectionLinesDirty = true;
    if (window != nullptr)
        m_sectionLineWindows.insert(window);
    if (view != nullptr)
        m_sectionLineViews.insert(view);
}

void CGenericFrameWnd::FlushSectionLineRepaints()
{
    // The flag and both collections are emptied before anything is drawn. RDW_UPDATENOW paints
    // during the call, so a mark made by that painting lands in the fresh collections and waits
    // for the next flush instead of changing the one being walked.
    m_sectionLinesDirty = false;
    for (const HWND window : std::exchange(m_sectionLineWindows, {})) {
        // The window may have been destroyed between the mark and the flush.
        if (::IsWindow(window))
            ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    for (IFrameView* view : std::exchange(m_sectionLineViews, {}))
        view->RedrawView();
}

void CGenericFrameWnd::ForgetActiveReportPane(CDockablePane* pane)
{
    // The comparison keeps a late call for an older pane from clearing a newer active one.
    if (m_activeReportPane == pane)
        m_activeReportPane = nullptr;
}

void CGenericFrameWnd::ForgetMagnifier(CMagnifierCursor* magnifier)
{
    if (m_magnifier == magnifier)
        m_magnifier = nullptr;
}

CDockablePane* CGenericFrameWnd::FirstVisibleReportPane() const
{
    // List order decides between several visible panes. Null entries and panes without a window
    // are passed over before visibility is asked.
    const auto visible = std::find_if(m_reportEditPanes.begin(), m_reportEditPanes.end(), [](CDockablePane* pane) {
        return pane != nullptr && pane->GetSafeHwnd() != nullptr && ::IsWindowVisible(pane->GetSafeHwnd());
    });
    return visible != m_reportEditPanes.end() ? *visible : nullptr;
}
