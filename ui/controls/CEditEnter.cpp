#include "ui/controls/CEditEnter.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

const CRuntimeClass CEditEnter::kRuntimeClass = RuntimeClassFor<CEditEnter, CEditEx>("CEditEnter");

LRESULT CEditEnter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return CEditEx::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_TAB || wParam == VK_RETURN) {
            const bool backwards = (GetKeyState(VK_SHIFT) & 0x80) != 0;
            PostMessageW(::GetParent(m_hWnd), WM_NEXTDLGCTL, backwards ? 1 : 0, 0);
            return 0;
        }
        break;
    case WM_CHAR:
        // The key-down moved the focus already; the character would only beep.
        if (wParam == 9 || wParam == 13)
            return 0;
        break;
    default:
        break;
    }
    return CEditEx::WindowProc(message, wParam, lParam);
}
