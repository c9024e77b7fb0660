/*
 * Reads a control's present state and writes only on a difference, which spares needless redraws.
 * Each function first checks the window handle, so a control not yet created is skipped.
 */
#include "toolspanel/base/ControlWrites.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/mfc/controls/CButton.h"
#include "platform/mfc/controls/CScrollBar.h"
#include "platform/mfc/core/CWnd.h"

#include <algorithm>

namespace toolspanel {

void SetEnabledWhenDifferent(CWnd& control, bool enabled)
{
    if (control.m_hWnd != nullptr && (control.IsWindowEnabled() != FALSE) != enabled)
        control.EnableWindow(enabled ? TRUE : FALSE);
}

void SetCheckWhenDifferent(CButton& button, bool checked)
{
    // A button in the indeterminate state equals neither value, so it is written in both cases.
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

void SetPositionWhenDifferent(CScrollBar& bar, int position)
{
    if (bar.m_hWnd == nullptr)
        return;
    int minimum = 0;
    int maximum = 0;
    bar.GetScrollRange(&minimum, &maximum);
    // std::clamp needs ordered bounds, so a reversed range leaves the position as given. In a
    // range of 0 to 100, 130 becomes 100.
    if (minimum <= maximum)
        position = std::clamp(position, minimum, maximum);
    if (bar.GetScrollPos() != position)
        bar.SetScrollPos(position, TRUE);
}

void ShowWhenDifferent(CWnd& control, bool shown)
{
    if (control.m_hWnd != nullptr && (control.IsWindowVisible() != FALSE) != shown)
        control.ShowWindow(shown ? SW_SHOW : SW_HIDE);
}
}
