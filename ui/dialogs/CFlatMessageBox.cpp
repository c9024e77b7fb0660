/*
 * Chooses the frame of a message box by its own pair of settings and turns Enter into a button
 * click before the normal dialog handling sees the key.
 */
#include "ui/dialogs/CFlatMessageBox.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/WindowTree.h"
#include "settings/CachedGetters.h"
#include "ui/dialogs/SkinnedMessageBox.h"

const CRuntimeClass CFlatMessageBox::kRuntimeClass = RuntimeClassFor<CFlatMessageBox, CFlatDialog>("CFlatMessageBox");

CFlatMessageBox::CFlatMessageBox(UINT templateId, CWnd* parentWnd) : CFlatDialog(templateId, parentWnd)
{
    // The CFlatDialog constructor has already set the frame by the flat-dialog switch; this later
    // call replaces that choice.
    SetFlatWanted(WantsFlatFrame());
}

void CFlatMessageBox::ApplyFlatSettings()
{
    // The base version is not called, since it would bring the flat-dialog switch back in.
    SetFlatWanted(WantsFlatFrame());
}

bool CFlatMessageBox::WantsFlatFrame()
{
    return Settings::GetFlatWindow() && IsFlatMessageBoxEnabled();
}

BOOL CFlatMessageBox::PreTranslateMessage(MSG* message)
{
    if (message != nullptr && PressButtonForEnter(*message))
        return TRUE;
    return CFlatDialog::PreTranslateMessage(message);
}

bool CFlatMessageBox::PressButtonForEnter(const MSG& message)
{
    if (message.message != WM_KEYDOWN || (message.wParam != VK_RETURN && message.wParam != VK_EXECUTE))
        return false;
    // Keys sent to the box itself or to no window are left to the base class.
    if (message.hwnd == m_hWnd || message.hwnd == nullptr)
        return false;
    // A control that takes every key (a multi-line edit) keeps Enter for itself.
    const auto targetCode = static_cast<UINT>(
        ::SendMessageW(message.hwnd, WM_GETDLGCODE, message.wParam, reinterpret_cast<LPARAM>(&message)));
    if ((targetCode & DLGC_WANTALLKEYS) != 0)
        return false;
    HWND button = nullptr;
    HWND focus = ::GetFocus();
    // A focused button that reports itself as the default wins over the dialog's default id.
    if (focus != nullptr && (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0) {
        button = focus;
    } else {
        const auto defaultId = static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0));
        // DM_GETDEFID returns 0 when the dialog has no default button; the high word then differs
        // from DC_HASDEFID and IDOK is tried.
        const int id = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
        button = ::GetDlgItem(m_hWnd, id);
    }
    // With no button to press, or a disabled one, the key goes on to the base class.
    if (button == nullptr || !::IsWindowEnabled(button))
        return false;
    ::SendMessageW(m_hWnd, WM_COMMAND, MAKELONG(static_cast<WORD>(::GetDlgCtrlID(button)), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
    return true;
}
