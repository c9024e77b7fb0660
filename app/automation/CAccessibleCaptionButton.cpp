/*
 * Answers name, role, state and location for one caption button from its own flags and the pane's
 * current facts. A hidden close button can still count as shown while the pane floats, and its
 * location then comes from the mini frame instead of the pane.
 */
#include "app/automation/CAccessibleCaptionButton.h"

namespace {

// The menu button drops a menu down; the role's number is the one clients know it by.
constexpr LONG kMenuButtonRole = 56;

RECT Moved(RECT rect, LONG dx, LONG dy)
{
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

}

bool CAccessibleCaptionButton::IsHiddenCloseOfFloatingPane() const
{
    return m_bHidden && m_nHit == AFX_HTCLOSE && m_pane.IsPaneFloating() && m_pane.CanPaneClose();
}

bool CAccessibleCaptionButton::IsShown() const
{
    return !m_bHidden || IsHiddenCloseOfFloatingPane();
}

HRESULT CAccessibleCaptionButton::get_accName(BSTR* name)
{
    switch (m_nHit) {
    case AFX_HTCLOSE:
        return automation::WriteText(name, L"CloseButton");
    case AFX_HTPIN:
        return automation::WriteText(name, L"PinButton");
    case AFX_HTMENU:
        return automation::WriteText(name, L"MenuButton");
    default:
        return automation::WriteText(name, L"");
    }
}

HRESULT CAccessibleCaptionButton::get_accRole(VARIANT* role)
{
    return automation::WriteNumber(role, m_nHit == AFX_HTMENU ? kMenuButtonRole : ROLE_SYSTEM_PUSHBUTTON);
}

HRESULT CAccessibleCaptionButton::get_accState(VARIANT* state)
{
    // A button out of view is reported as unavailable as well, even if it is enabled.
    LONG bits = !m_pane.IsPaneWindowVisible() || !IsShown() ? STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE : 0;
    if (!m_bEnabled)
        bits |= STATE_SYSTEM_UNAVAILABLE;
    if (m_bFocused)
        bits |= STATE_SYSTEM_FOCUSED;
    if (m_bPushed)
        bits |= STATE_SYSTEM_PRESSED;
    if (m_bDroppedDown)
        bits |= STATE_SYSTEM_EXPANDED;
    return automation::WriteNumber(state, bits);
}

HRESULT CAccessibleCaptionButton::accLocation(LONG* left, LONG* top, LONG* width, LONG* height)
{
    RECT rect{};
    if (m_pane.IsPaneWindowVisible()) {
        if (!m_bHidden) {
            const SIZE size = m_pane.GetCaptionButtonSize();
            const RECT pane = m_pane.GetPaneWindowRect();
            // The button's origin is relative to the pane, so the pane's corner is added: origin
            // (180, 4) and size 16 by 16 in a pane at (100, 50) give (280, 54) to (296, 70).
            rect = Moved(RECT{m_ptOrg.x, m_ptOrg.y, m_ptOrg.x + size.cx, m_ptOrg.y + size.cy}, pane.left, pane.top);
        } else if (IsHiddenCloseOfFloatingPane()) {
            const auto frame = m_pane.GetPaneMiniFrame();
            // This rectangle is relative to the mini frame's corner; without a frame or button the
            // location stays empty.
            if (frame && frame->closeButton)
                rect = Moved(*frame->closeButton, frame->windowRect.left, frame->windowRect.top);
        }
    }
    return automation::WriteLocation(left, top, width, height, rect);
}
