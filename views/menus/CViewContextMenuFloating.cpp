// The toolbar left open after a click into it while its menu was open: it fades as the cursor
// moves away from it and closes when the cursor has gone far enough.
#include "views/menus/CViewContextMenu.h"

#include "platform/mfc/bars/CMFCRibbonBaseElement.h"
#include "platform/mfc/bars/CMFCRibbonEdit.h"
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/LayeredWindows.h"

#include <algorithm>
#include <vector>

namespace {

// The distance of `point` from `rect` along one axis: 0 between the edges.
int AxisDistance(int value, int low, int high)
{
    if (value < low)
        return low - value;
    // `high` is exclusive, like the right and bottom of a RECT, hence the + 1. With low 10 and
    // high 20, the value 7 gives 3, 19 gives 0 and 20 gives 1.
    if (value >= high)
        return value - high + 1;
    return 0;
}

}

void CViewContextMenu::EnterFloatingMode()
{
    if (!m_contextMenuMode)
        return;
    CMFCRibbonMiniToolBar::EnterFloatingMode();
    m_contextMenuMode = false;
    m_wasHovered = false;
    // Floating starts with a click into the toolbar, so the nearest distance of the cursor begins
    // at 0.
    m_nearestDistance = 0;
    SetTimer(kFloatingTimer, kFloatingTimerPeriod, nullptr);
    // The style has to be set before ApplyOpacity, since SetLayeredWindowAttributes fails on a
    // window that is not layered.
    ModifyStyleEx(0, WS_EX_LAYERED);
    UpdateOpacity();
    // Called whatever UpdateOpacity returned: a window that has just become layered is not drawn
    // until its attributes are set once, even if the opacity is unchanged.
    ApplyOpacity();
}

void CViewContextMenu::ApplyOpacity()
{
    if (m_hWnd == nullptr)
        return;
    SetLayeredWindowAttributes(m_hWnd, 0, m_opacity, LWA_ALPHA);
    // The child windows (the edit and spin of the slab group) are layered with the toolbar.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_LAYERED) != 0)
            SetLayeredWindowAttributes(child, 0, m_opacity, LWA_ALPHA);
    }
}

void CViewContextMenu::OnTimer(UINT_PTR id)
{
    Default();
    if (id != kFloatingTimer)
        return;
    // Back in menu mode the toolbar must not fade, so the timer ends itself at its next tick.
    if (m_contextMenuMode) {
        KillTimer(kFloatingTimer);
        return;
    }
    // While a drop-down is open the cursor may be far away inside it, so fading and closing are
    // suspended. The flag makes UpdateOpacity measure afresh afterwards.
    if (IsElementActive(false)) {
        m_keepOpaque = true;
        return;
    }
    if (UpdateOpacity())
        ApplyOpacity();
}

bool CViewContextMenu::IsElementActive(bool orHighlighted)
{
    std::vector<CMFCRibbonBaseElement*> elements;
    for (int index = 0; index < m_wndPanelBar.GetCount(); ++index)
        m_wndPanelBar.GetElement(index)->GetElements(elements);
    return std::any_of(elements.begin(), elements.end(), [orHighlighted](const CMFCRibbonBaseElement* element) {
        return element->IsDroppedDown() || (orHighlighted && element->IsHighlighted());
    });
}

bool CViewContextMenu::IsEditing()
{
    const HWND focus = ::GetFocus();
    if (focus == nullptr)
        return false;
    std::vector<CMFCRibbonBaseElement*> elements;
    for (int index = 0; index < m_wndPanelBar.GetCount(); ++index)
        m_wndPanelBar.GetElement(index)->GetElements(elements);
    return std::any_of(elements.begin(), elements.end(), [focus](CMFCRibbonBaseElement* element) {
        const auto* edit = dynamic_cast<CMFCRibbonEdit*>(element);
        return edit != nullptr && edit->GetEditCtrl() != nullptr && edit->GetEditCtrl()->GetSafeHwnd() == focus;
    });
}

// Returns whether `m_opacity` changed, so that the timer touches the windows only when needed.
bool CViewContextMenu::UpdateOpacity()
{
    if (m_hWnd == nullptr)
        return false;
    const double scale = GetGlobalData().GetRibbonImageScale();
    CRect rect;
    GetWindowRect(&rect);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    std::uint8_t opacity = 255;
    if (IsElementActive(true)) {
        if (m_keepOpaque && rect.PtInRect(cursor)) {
            m_keepOpaque = false;
            m_nearestDistance = 0;
        }
    } else if (rect.PtInRect(cursor)) {
        m_wasHovered = true;
        m_nearestDistance = 0;
    } else {
        if (IsEditing())
            rect.InflateRect(8, 8);
        // The larger of the two axis distances counts, not their sum: 5 pixels to the right and 12
        // below give 12.
        const int distance =
            std::max(AxisDistance(cursor.x, rect.left, rect.right), AxisDistance(cursor.y, rect.top, rect.bottom));
        // The first measurement after a drop-down becomes the new starting point and leaves the
        // toolbar opaque, so it does not vanish because the cursor is still where the drop-down
        // was.
        if (m_keepOpaque) {
            m_keepOpaque = false;
            m_nearestDistance = distance;
        } else {
            // Fading counts from the closest approach, not from the edge. At scale 1 `fade` is 22
            // and `dismiss` 40: with a nearest distance of 0, distance 11 gives opacity 127, 22 to
            // 40 give 0, and 41 closes.
            m_nearestDistance = std::min(m_nearestDistance, distance);
            const int fade = static_cast<int>(22 * scale);
            const int dismiss = static_cast<int>(40 * scale);
            if (distance > m_nearestDistance + dismiss) {
                // Posted, not sent, so that the window closes only after the timer handler has
                // returned.
                PostMessage(WM_CLOSE, 0, 0);
                return false;
            }
            if (distance < m_nearestDistance + fade)
                opacity = static_cast<std::uint8_t>(static_cast<float>(fade - (distance - m_nearestDistance)) /
                                                    static_cast<float>(fade) * 255.0f);
            else
                opacity = 0;
        }
    }
    if (opacity == m_opacity)
        return false;
    m_opacity = opacity;
    return true;
}
