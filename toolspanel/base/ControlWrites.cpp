#include "toolspanel/base/ControlWrites.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/controls/CButton.h"
#include "platform/mfc/core/CWnd.h"

namespace toolspanel {

void SetEnabledWhenDifferent(CWnd& control, bool enabled)
{
    if (control.m_hWnd != nullptr && (control.IsWindowEnabled() != FALSE) != enabled)
        control.EnableWindow(enabled ? TRUE : FALSE);
}

void SetCheckWhenDifferent(CButton& button, bool checked)
{
    const int state = checked ? BST_CHECKED : BST_UNCHECKED;
    if (button.m_hWnd != nullptr && button.GetCheck() != state)
        button.SetCheck(state);
}

void SetTextWhenDifferent(CWnd& control, const std::wstring& text)
{
    if (control.m_hWnd == nullptr)
        return;
    std::wstring current;
    control.GetWindowText(current);
    if (current != text)
        control.SetWindowText(text.c_str());
}

}
