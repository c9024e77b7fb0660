#include "ui/controls/CSubclassTreeCtrl.h"

#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/WindowStyleBits.h"
#include "ui/controls/CListCtrlWrapper.h"
#include "ui/controls/SubclassFactory.h"

const CRuntimeClass CSubclassTreeCtrl::kRuntimeClass =
    RuntimeClassFor<CSubclassTreeCtrl, CSubclassWnd>("CSubclassTreeCtrl");

CSubclassTreeCtrl::~CSubclassTreeCtrl() = default;

CSubclassTreeCtrl* CSubclassTreeCtrl::Subclass(HWND window)
{
    return SubclassOnce<CSubclassTreeCtrl>(window);
}

LRESULT CSubclassTreeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return 0;
    if (message == WM_NCPAINT && (platform::ExStyleOf(m_hWnd) & WS_EX_CLIENTEDGE) != 0)
        return PaintBorder(reinterpret_cast<HRGN>(wParam));
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

LRESULT CSubclassTreeCtrl::PaintBorder(HRGN update)
{
    // The same frame in every look: a tree outside the skinned tree keeps the system's colours.
    CListCtrlWrapper::PaintBorder(m_hWnd, update, kFrameColor, GetSysColor(COLOR_WINDOW), m_borderRegion);
    const HRGN inner = m_borderRegion.Get();
    // The class library's default handling of this WM_NCPAINT reads the message it is
    // dispatching; it must see the region the border is already out of.
    if (const MSG* current = CWnd::GetCurrentMessage();
        current != nullptr && current->hwnd == m_hWnd && current->message == WM_NCPAINT)
        const_cast<MSG*>(current)->wParam = reinterpret_cast<WPARAM>(inner);
    return CSubclassWnd::WindowProc(WM_NCPAINT, reinterpret_cast<WPARAM>(inner), 0);
}
