#include "frames/touch/TouchPageView.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/generic/ViewModes.h"
#include "frames/neighbours/ImageViews.h"
#include "frames/neighbours/ViewBase.h"
#include "frames/roles/IFramePane.h"
#include "frames/touch/CTouchModeFrameWnd.h"
#include "frames/touch/TouchPageContext.h"
#include "platform/controls/DialogFunctions.h"

namespace frames {

namespace {

bool IsImageViewShowingObject(CBaseView& view)
{
    return GetImageViewServices().AsImageView(view) != nullptr && !GetViewBaseServices().IsEmpty(view);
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

CBaseView* FindTouchPageView(CGenericFrameWnd* frame)
{
    if (frame == nullptr)
        return nullptr;
    IFramePane* pane = frame->GetActivePane();
    if (pane == nullptr)
        return nullptr;
    CBaseView* selected = pane->GetSelectedCellView();
    if (AsTouchImageView(selected) == nullptr)
        return nullptr;
    if (!GetViewBaseServices().IsEmpty(*selected))
        return selected;
    for (CBaseView* view : pane->GetCellViews()) {
        if (view != nullptr && IsImageViewShowingObject(*view))
            return view;
    }
    return nullptr;
}

CImageView* AsTouchImageView(CBaseView* view)
{
    return view != nullptr ? GetImageViewServices().AsImageView(*view) : nullptr;
}

void ApplyTouchTabViewMode()
{
    if (!CQuenryApp::HasOpenStudies(true))
        return;
    if (CTouchModeFrameWnd* touch = touch::GetTouchFrame())
        touch->ApplyTabViewMode();
}

void FollowTouchPageViewMode(CWnd& page, CGenericFrameWnd* frame, CBaseView& view, int mode)
{
    if (frame == nullptr || page.GetSafeHwnd() == nullptr || !page.IsWindowVisible())
        return;
    if (!IsViewMode(frame->GetViewMode(), mode, true))
        GetViewBaseServices().SetViewMode(view, mode, false);
}

}
