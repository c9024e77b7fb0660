// The tomosynthesis buttons' mouse: the hot and the pressed button, and the command of a button
// pressed and released on it, sent to the view's frame before the release returns.
#include "views/drawers/CTomosynthCineDrawer.h"

#include "frames/generic/CGenericFrameWnd.h"
#include "platform/window/MessageFunctions.h"
#include "views/base/CBaseView.h"

namespace views {

UINT CTomosynthCineDrawer::OnMouseMove(UINT flags, POINT point)
{
    if (!m_shown || (flags & kOtherThanLeftButtons) != 0)
        return 0;
    const UINT bits = HitButtons(point);
    return m_pressedButton >= 0 ? bits | MOUSE_HANDLED : bits;
}

UINT CTomosynthCineDrawer::OnLButtonDown(UINT flags, POINT point)
{
    if (!m_shown || (flags & kOtherThanLeftButtons) != 0)
        return 0;
    const UINT bits = HitButtons(point);
    if (bits == 0)
        return 0;
    m_pressedButton = m_hotButton;
    return bits | MOUSE_HANDLED;
}

UINT CTomosynthCineDrawer::OnLButtonUp(UINT flags, POINT point)
{
    if (!m_shown || (flags & kOtherThanLeftButtons) != 0)
        return 0;
    const UINT bits = HitButtons(point);
    if (m_pressedButton < 0)
        return bits;
    // The view adds the released button to the key state.
    bool changed = false;
    int command = 0;
    if ((flags & MK_LBUTTON) != 0 && m_pressedButton == m_hotButton) {
        ButtonRecord& button = GetButton(m_pressedButton);
        command = button.alternateIconShown ? button.alternateCommand : button.command;
        if (m_pressedButton != m_playButton) {
            changed = ResetPlayIcon();
        } else if (button.alternateCommand != 0 && button.alternateIconA.GetPointCount() > 0) {
            button.alternateIconShown = !button.alternateIconShown;
            changed = true;
        }
    }
    m_pressedButton = -1;
    const UINT result = bits | (changed ? MOUSE_HANDLED | MOUSE_REDRAW : MOUSE_HANDLED);
    // Last: the frame's handler may rebuild the view's drawers, this one among them.
    CGenericFrameWnd* frame = m_view != nullptr ? m_view->GetFrame() : nullptr;
    const HWND window = frame != nullptr ? frame->GetSafeHwnd() : nullptr;
    if (command != 0 && window != nullptr)
        ::SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(command & 0xFFFF), 0);
    return result;
}

UINT CTomosynthCineDrawer::OnLButtonDblClk(UINT, POINT)
{
    return m_shown && m_hotButton >= 0 ? MOUSE_HANDLED : 0;
}

UINT CTomosynthCineDrawer::OnMouseLeave()
{
    if (!m_shown || m_hotButton < 0)
        return 0;
    m_hotButton = -1;
    return MOUSE_HANDLED | MOUSE_REDRAW;
}

}
