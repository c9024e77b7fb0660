/*
 * Ties the flat frame of a dialog to the flat-dialog switch: the constructors ask for the frame by
 * it, and ApplyFlatSettings withdraws the frame when the switch is off.
 */
#include "ui/dialogs/CFlatDialog.h"

#include "app/core/CQuenryApp.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "ui/dialogs/FlatDialogSwitch.h"

const CRuntimeClass CFlatDialog::kRuntimeClass = RuntimeClassFor<CFlatDialog, CSkinnedDialog>("CFlatDialog");

CFlatDialog::CFlatDialog(UINT templateId, CWnd* parentWnd) : CFlatWindowBase(templateId, parentWnd)
{
    SetFlatWanted(AreFlatDialogsEnabled());
}

CFlatDialog::CFlatDialog(LPCWSTR templateName, CWnd* parentWnd) : CFlatWindowBase(templateName, parentWnd)
{
    SetFlatWanted(AreFlatDialogsEnabled());
}

CFlatDialog::~CFlatDialog() = default;

BOOL CFlatDialog::PreTranslateMessage(MSG* message)
{
    // SWP_FRAMECHANGED makes the system recalculate the non-client area although size, position
    // and order stay. The key is not consumed and still reaches the base class.
    if (message != nullptr && message->message == WM_KEYDOWN && message->wParam == VK_PAUSE && m_hWnd != nullptr)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return CSkinnedDialog::PreTranslateMessage(message);
}

bool CFlatDialog::IsDarkCaption()
{
    return IsDarkVisualManager() && IsDarkLookDialog();
}

void CFlatDialog::ApplyFlatSettings()
{
    CFlatWindowBase::ApplyFlatSettings();
    // Comes after the base class has applied its settings, so that the switch has the last word.
    if (!AreFlatDialogsEnabled())
        SetFlatWanted(false);
}

bool IsFlatDialogWindow(CWnd* window)
{
    return dynamic_cast<CFlatDialog*>(window) != nullptr;
}
