/*
 * Answers as a title bar whose location is the top strip of the rectangle that carries the caption
 * at the moment of the call, the pane's or the mini frame's.
 */
#include "app/automation/CAccessibleCaptionBar.h"

#include <algorithm>

namespace {

// The strip never reaches below the rectangle: from 100 to 130 with a caption height of 40 it ends
// at 130. A negative height gives an empty strip.
RECT CutToCaption(RECT rect, int captionHeight)
{
    rect.bottom = rect.top + std::clamp(captionHeight, 0, static_cast<int>(rect.bottom - rect.top));
    return rect;
}

}

HRESULT CAccessibleCaptionBar::get_accName(BSTR* name)
{
    return automation::WriteText(name, L"CaptionBar");
}

HRESULT CAccessibleCaptionBar::get_accRole(VARIANT* role)
{
    return automation::WriteNumber(role, ROLE_SYSTEM_TITLEBAR);
}

HRESULT CAccessibleCaptionBar::get_accState(VARIANT* state)
{
    return automation::WriteNumber(state, 0);
}

HRESULT CAccessibleCaptionBar::accLocation(LONG* left, LONG* top, LONG* width, LONG* height)
{
    RECT rect{};
    if (m_pane.IsPaneWindowVisible()) {
        if (!m_pane.IsPaneFloating())
            rect = CutToCaption(m_pane.GetPaneWindowRect(), m_pane.GetPaneCaptionHeight());
        else if (const auto frame = m_pane.GetPaneMiniFrame())
            rect = CutToCaption(frame->windowRect, frame->captionHeight);
    }
    return automation::WriteLocation(left, top, width, height, rect);
}
