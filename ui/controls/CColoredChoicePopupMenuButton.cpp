#include "ui/controls/CColoredChoicePopupMenuButton.h"

#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "ui/controls/CColoredChoicePopupMenu.h"
#include "ui/controls/ChoiceEntryColor.h"
#include "ui/controls/ChoiceSwatch.h"

#include <algorithm>

const CRuntimeClass CColoredChoicePopupMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CColoredChoicePopupMenuButton, CChoicePopupMenuButton>("CColoredChoicePopupMenuButton");

CColoredChoicePopupMenuButton::CColoredChoicePopupMenuButton()
    : CChoicePopupMenuButton(CColoredChoicePopupMenu::kColoredMenuName)
{
}

CColoredChoicePopupMenuButton::~CColoredChoicePopupMenuButton() = default;

bool CColoredChoicePopupMenuButton::IsOwnKindOfMenu(const CChoicePopupMenu& menu) const
{
    return dynamic_cast<const CColoredChoicePopupMenu*>(&menu) != nullptr;
}

CSize CColoredChoicePopupMenuButton::GetTextExtent(CDC& dc)
{
    const CSize text = CChoicePopupMenuButton::GetTextExtent(dc);
    return ColoredEntryTextExtent(text, m_hasColor, !m_strText.empty());
}

void CColoredChoicePopupMenuButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages*, BOOL, BOOL, BOOL highlighted,
                                           BOOL, BOOL)
{
    if (dc == nullptr)
        return;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    COLORREF textColor = look->GetMenuItemTextColor(this, highlighted, FALSE);
    if (highlighted)
        look->OnHighlightMenuItem(dc, this, rect, textColor);

    const HFONT font = DrawingFont();
    const HGDIOBJ oldFont = font != nullptr ? dc->SelectObject(font) : nullptr;
    const COLORREF oldColor = dc->SetTextColor(textColor);
    const int oldMode = dc->SetBkMode(TRANSPARENT);

    CRect text = rect;
    text.left = std::min(rect.left + static_cast<int>(0.9 * rect.Height()), static_cast<int>(rect.right)) + 3;
    dc->DrawText(m_strText, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    if (m_hasColor)
        DrawChoiceSwatch(dc->GetSafeHdc(), ChoiceSwatchRect(rect, text), m_color);

    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
    if (oldFont != nullptr)
        dc->SelectObject(oldFont);
}
