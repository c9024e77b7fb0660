/*
 * Picks the view a touch page works on and keeps its view mode in step with the page. A page first
 * checks and names its child controls, then goes from the thread's frame through the active pane
 * to an image view. A missing frame, pane or view ends the search with null, so callers must test
 * the result before use.
 */
#include "frames/touch/TouchPageView.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/roles/IFrameImageView.h"
#include "frames/roles/IFramePane.h"
#include "frames/roles/IFrameView.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "frames/touch/TouchPageContext.h"
#include "platform/controls/DialogFunctions.h"

namespace frames {

namespace {

bool IsImageViewShowingObject(IFrameView& view)
{
    return view.AsFrameImageView() != nullptr && !view.IsEmpty();
}

}

bool HasTouchPageControls(const CWnd& page, std::span<const TouchPageControl> controls)
{
    for (const TouchPageControl& control : controls) {
        if (::GetDlgItem(page.GetSafeHwnd(), control.id) == nullptr)
            return false;
    }
    return true;
}

void NameTouchPageControls(CWnd& page, std::span<const TouchPageControl> controls)
{
    for (const TouchPageControl& control : controls) {
        if (CWnd* child = page.GetDlgItem(control.id))
            child->SetControlName(control.name);
    }
}

CGenericFrameWnd* GetTouchPageFrame()
{
    return dynamic_cast<CGenericFrameWnd*>(CGenericFrameWnd::GetThreadMainWnd());
}

IFrameView* FindTouchPageView(CGenericFrameWnd* frame)
{
    if (frame == nullptr)
        return nullptr;
    IFramePane* pane = frame->GetActivePane();
    if (pane == nullptr)
        return nullptr;
    IFrameView* selected = pane->GetSelectedCellView();
    // A selected view of another kind ends the search here, even if other cells hold images; the
    // search below is only for an empty image view.
    if (AsTouchImageView(selected) == nullptr)
        return nullptr;
    if (!selected->IsEmpty())
        return selected;
    // Cells may hold null, so each entry is tested before it is dereferenced.
    for (IFrameView* view : pane->GetCellViews()) {
        if (view != nullptr && IsImageViewShowingObject(*view))
            return view;
    }
    return nullptr;
}

IFrameImageView* AsTouchImageView(IFrameView* view)
{
    return view != nullptr ? view->AsFrameImageView() : nullptr;
}

void ApplyTouchTabViewMode()
{
    if (!CQuenryApp::HasOpenStudies(true))
        return;
    if (CTouchModeFrameWnd* touch = touch::GetTouchFrame())
        touch->ApplyTabViewMode();
}

void FollowTouchPageViewMode(CWnd& page, CGenericFrameWnd* frame, IFrameView& view, int mode)
{
    if (frame == nullptr || page.GetSafeHwnd() == nullptr || !page.IsWindowVisible())
        return;
    // A view mode that already matches is left alone, so repeated calls do not set it again.
    if (!IsViewMode(frame->GetViewMode(), mode, true))
        view.SetViewMode(mode, false);
}

}
