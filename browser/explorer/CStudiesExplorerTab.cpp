#include "browser/explorer/CStudiesExplorerTab.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"

// Every page reports the page interface as its class, so that the explorer and automation
// clients know one by it whatever page it is.
const CRuntimeClass CStudiesExplorerTab::kRuntimeClass =
    RuntimeClassFor<CStudiesExplorerTab, CFlatDialog>("CStudiesExplorerTab");

namespace {

// Whether a key pressed in the page is one the explorer answers for all its pages: Escape, and
// Enter unless it presses the focused push button. A control that wants every key keeps it.
bool IsExplorerKey(HWND page, const MSG& message)
{
    if (message.message != WM_KEYDOWN || (message.wParam != VK_ESCAPE && message.wParam != VK_RETURN))
        return false;
    if (message.hwnd != page && !::IsChild(page, message.hwnd))
        return false;
    const auto code = static_cast<UINT>(
        ::SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)));
    if ((code & DLGC_WANTALLKEYS) != 0)
        return false;
    return message.wParam == VK_ESCAPE || (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0;
}

}

BOOL CStudiesExplorerTab::PreTranslateMessage(MSG* message)
{
    // The page sits in the explorer as a control of it: left to the page's own dialog manager,
    // Escape would end the page instead of the explorer, and Enter press the page's default
    // button instead of the explorer's OK, which the search tab answers by searching again.
    // Returning false lets the explorer, next up the window tree, take the key.
    if (message != nullptr && m_hWnd != nullptr && IsExplorerKey(m_hWnd, *message))
        return FALSE;
    return CFlatDialog::PreTranslateMessage(message);
}
