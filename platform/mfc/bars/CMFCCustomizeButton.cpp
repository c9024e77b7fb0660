#include "platform/mfc/bars/CMFCToolBar.h"

#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"

#include <algorithm>

const CRuntimeClass CMFCCustomizeButton::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCCustomizeButton, CMFCToolBarButton>("CMFCCustomizeButton");

namespace {
const bool g_customizeRegistered = AfxClassInit(&CMFCCustomizeButton::kRuntimeClass);
}

CMFCCustomizeButton::CMFCCustomizeButton(UINT command, const std::wstring& text)
    : CMFCToolBarButton(command, -1, text.c_str())
{
    m_nStyle = TBBS_BUTTON;
}

void CMFCCustomizeButton::CopyFrom(const CMFCToolBarButton& source)
{
    CMFCToolBarButton::CopyFrom(source);
    if (const auto* customize = dynamic_cast<const CMFCCustomizeButton*>(&source))
        m_bQuickCustomize = customize->m_bQuickCustomize;
}

CSize CMFCCustomizeButton::OnCalculateSize(CDC*, const CSize& defaultSize, BOOL horizontal)
{
    // A narrow strip across the bar: its text is only the tip's.
    const int thickness = std::max(1, static_cast<int>(kWidth * GetGlobalData().GetInterfaceScale()));
    return horizontal ? CSize{thickness, defaultSize.cy} : CSize{defaultSize.cx, thickness};
}

void CMFCCustomizeButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages*, BOOL horizontal, BOOL,
                                 BOOL highlighted, BOOL, BOOL)
{
    CMFCVisualManager::AFX_BUTTON_STATE state = CMFCVisualManager::ButtonsIsRegular;
    if ((m_nStyle & TBBS_PRESSED) != 0)
        state = CMFCVisualManager::ButtonsIsPressed;
    else if (highlighted)
        state = CMFCVisualManager::ButtonsIsHighlighted;
    CMFCVisualManager::GetInstance()->DrawCustomizeButton(dc, rect, horizontal, state, TRUE, FALSE);
}
