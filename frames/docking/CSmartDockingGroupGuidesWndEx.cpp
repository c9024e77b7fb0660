/*
 * Makes the layered pop-up of the central guide group and draws it. Create stores the manager
 * first, because OnDraw takes everything it draws from there: the base region, whether the middle
 * is on, and the guides with their visible and highlighted states. Each drawing starts from a full
 * client area of the key colour, then adds the base and its frame, and last the guides on top.
 */
#include "frames/docking/CSmartDockingGroupGuidesWndEx.h"

#include "frames/docking/CSmartDockingGroupGuideEx.h"
#include "frames/docking/CSmartDockingGroupGuidesManagerEx.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/docking/CSmartDockingInfo.h"
#include "platform/window/LayeredWindows.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/drawing/CMemoryDC.h"

CSmartDockingGroupGuidesWndEx::~CSmartDockingGroupGuidesWndEx()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CSmartDockingGroupGuidesWndEx::Create(const RECT& rect, CWnd* owner, CSmartDockingGroupGuidesManager* manager)
{
    // Set before the window exists, so that a message handled during CreateEx already finds the
    // manager.
    m_pOwner = manager;
    const LPCWSTR className = AfxRegisterWndClass(CS_SAVEBITS | CS_OWNDC);
    if (!CWnd::CreateEx(WS_EX_TOPMOST, className, L"", WS_POPUP, rect.left, rect.top, rect.right - rect.left,
                        rect.bottom - rect.top, owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    // What lies outside the base and the guides shows the screen beneath.
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    // The call needs WS_EX_LAYERED to be set already. The alpha of 0 has no effect, since only
    // LWA_COLORKEY is passed.
    SetLayeredWindowAttributes(m_hWnd, CSmartDockingInfo::Get().m_clrTransparent, 0, LWA_COLORKEY);
    return TRUE;
}

void CSmartDockingGroupGuidesWndEx::OnDraw(CDC& target)
{
    auto* manager = dynamic_cast<CSmartDockingGroupGuidesManagerEx*>(m_pOwner);
    CMemoryDC dc(&target);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, CSmartDockingInfo::Get().m_clrTransparent);
    // With a manager of another class the library draws its own picture, still into the memory DC.
    if (manager == nullptr) {
        CSmartDockingGroupGuidesWnd::OnDraw(dc);
        return;
    }
    if (const HRGN base = manager->GetBaseRegion(); base != nullptr) {
        platform::GdiHandle<HBRUSH> fill(::CreateSolidBrush(kBackground));
        ::FillRgn(dc.GetSafeHdc(), base, fill.Get());
        // The diamond is framed in the highlight blue while the pointer rests on the shown middle
        // guide; the library's own guide pictures are no custom ones.
        const CSmartDockingGroupGuideEx* middle = manager->GetGuideEx(8);
        const bool middleHighlighted =
            manager->IsMiddleOn() && middle != nullptr && middle->IsVisible() && middle->IsHighlighted();
        platform::GdiHandle<HBRUSH> border(::CreateSolidBrush(middleHighlighted ? kMiddleHighlightBorder : kBorder));
        ::FrameRgn(dc.GetSafeHdc(), base, border.Get(), 1, 1);
    }
    // Sides 4 to 7 are the outer guides and 8 is the middle one, so with the middle off the loop
    // ends at 7.
    const int last = manager->IsMiddleOn() ? 8 : 7;
    for (int side = 4; side <= last; ++side) {
        if (const CSmartDockingGroupGuideEx* guide = manager->GetGuideEx(side); guide != nullptr && guide->IsVisible())
            guide->Draw(dc);
    }
}
