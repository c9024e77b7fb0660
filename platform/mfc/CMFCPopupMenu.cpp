/*
 * Runs a system popup menu behind a mini-frame object, all within one call of Create. Create makes
 * the window, asks the owner's frame for leave, tracks the menu, tells the frame of the closing
 * and delivers the chosen command. The object must come from new, because every path out of Create
 * destroys the window or deletes the object.
 */
#include "platform/mfc/CMFCPopupMenu.h"

#include "platform/controls/PopupMenuLoop.h"
#include "platform/mfc/CFrameWndEx.h"
#include "platform/mfc/CMDIFrameWndEx.h"
#include "platform/mfc/CWinApp.h"
#include "platform/resources/Accelerators.h"
#include "platform/window/MessageFunctions.h"

const CRuntimeClass CMFCPopupMenu::kRuntimeClass = CreatableRuntimeClassFor<CMFCPopupMenu, CMiniFrameWnd>("CMFCPopupMenu");

namespace {

// The feature-pack frames hear of popups opening and closing.
BOOL TellShown(CFrameWnd* frame, CMFCPopupMenu* popup)
{
    if (auto* plain = dynamic_cast<CFrameWndEx*>(frame))
        return plain->OnShowPopupMenu(popup);
    if (auto* mdi = dynamic_cast<CMDIFrameWndEx*>(frame))
        return mdi->OnShowPopupMenu(popup);
    return TRUE;
}

void TellClosed(CFrameWnd* frame, CMFCPopupMenu* popup)
{
    if (auto* plain = dynamic_cast<CFrameWndEx*>(frame))
        plain->OnClosePopupMenu(popup);
    else if (auto* mdi = dynamic_cast<CMDIFrameWndEx*>(frame))
        mdi->OnClosePopupMenu(popup);
}

}

CMFCPopupMenu::CMFCPopupMenu() = default;

void CMFCPopupMenu::PostNcDestroy()
{
    // The flag is set before the base call, since the object may no longer exist once that
    // returns.
    if (m_pGone != nullptr)
        *m_pGone = true;
    CMiniFrameWnd::PostNcDestroy();
}

CFrameWnd* CMFCPopupMenu::GetParentFrameOfOwner() const
{
    if (m_pMessageWnd != nullptr) {
        if (CFrameWnd* frame = m_pMessageWnd->GetTopLevelFrame())
            return frame;
    }
    CWnd* main = AfxGetMainWnd();
    return main != nullptr && main->IsFrameWnd() ? static_cast<CFrameWnd*>(main) : nullptr;
}

BOOL CMFCPopupMenu::Create(CWnd* owner, int x, int y, HMENU menu, BOOL, BOOL ownMessage)
{
    m_hMenu = menu;
    m_pMessageWnd = owner;
    UINT* const result = m_pTrackResult;
    // Zeroed before the checks, so the caller reads 0 after a refusal or failure as well as after
    // a cancelled menu.
    if (result != nullptr)
        *result = 0;
    const RECT rect{x, y, x, y};
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr || GetMenuItemCount(menu) <= 0) {
        delete this;
        return FALSE;
    }
    // A failed creation may or may not have deleted the object already.
    bool gone = false;
    m_pGone = &gone;
    if (!CMiniFrameWnd::Create(nullptr, L"", 0, rect, owner, 0)) {
        if (!gone) {
            if (m_hWnd != nullptr)
                DestroyWindow();
            else
                delete this;
        }
        return FALSE;
    }
    m_pGone = nullptr;
    // The frame and both handles are taken before the menu loop, because the windows may be
    // destroyed while it runs.
    CFrameWnd* frame = GetParentFrameOfOwner();
    const HWND ownerWindow = owner->GetSafeHwnd();
    const HWND frameWindow = frame != nullptr ? frame->GetSafeHwnd() : nullptr;
    // A frame that refuses gets no closing call, as nothing was opened.
    if (!TellShown(frame, this)) {
        DestroyWindow();
        return FALSE;
    }
    const UINT flags = TPM_RETURNCMD | TPM_LEFTBUTTON | (m_bRightAlign ? TPM_RIGHTALIGN : TPM_LEFTALIGN);
    // TPM_RETURNCMD makes the call return the command's id, or 0 when nothing was chosen, instead
    // of posting the command.
    const UINT chosen = static_cast<UINT>(::TrackPopupMenuEx(menu, flags, x, y, ownerWindow, nullptr));
    // The frame may have gone while the menu was open.
    if (frame != nullptr && ::IsWindow(frameWindow) && CWnd::FromHandlePermanent(frameWindow) == frame)
        TellClosed(frame, this);
    if (result != nullptr) {
        *result = chosen;
    } else if (chosen != 0) {
        // Without ownMessage the command goes to the frame, and to the owner only when there is no
        // frame.
        const HWND target = ownMessage || frameWindow == nullptr ? ownerWindow : frameWindow;
        if (::IsWindow(target))
            ::SendMessageW(target, WM_COMMAND, chosen, 0);
    }
    DestroyWindow();
    return TRUE;
}
