/*
 * Draws one entry of a graphic choice popup: the highlight first, if wanted, then the picture on
 * top of it. The entry holds no picture itself; it reaches through its menu to the choice button
 * and passes on its item index. The marker name it gives its base is the same one the menu gives
 * to its own base.
 */
#include "ui/controls/CGraphicChoicePopupMenuButton.h"

#include "platform/gdiplus/Gdiplus.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "ui/controls/CGraphicChoiceButton.h"
#include "ui/controls/CGraphicChoicePopupMenu.h"
#include "ui/controls/ChoiceEntryColor.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/SkinnedControlRendererCache.h"

const CRuntimeClass CGraphicChoicePopupMenuButton::kRuntimeClass =
    CreatableRuntimeClassFor<CGraphicChoicePopupMenuButton, CChoicePopupMenuButton>("CGraphicChoicePopupMenuButton");

CGraphicChoicePopupMenuButton::CGraphicChoicePopupMenuButton()
    : CChoicePopupMenuButton(CGraphicChoicePopupMenu::kGraphicMenuName)
{
}

CGraphicChoicePopupMenuButton::~CGraphicChoicePopupMenuButton() = default;

bool CGraphicChoicePopupMenuButton::IsOwnKindOfMenu(const CChoicePopupMenu& menu) const
{
    return dynamic_cast<const CGraphicChoicePopupMenu*>(&menu) != nullptr;
}

CSize CGraphicChoicePopupMenuButton::GetTextExtent(CDC& dc)
{
    const CSize text = CChoicePopupMenuButton::GetTextExtent(dc);
    return ColoredEntryTextExtent(text, m_hasColor, !m_strText.empty());
}

void CGraphicChoicePopupMenuButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages*, BOOL, BOOL, BOOL highlighted,
                                           BOOL, BOOL)
{
    if (dc == nullptr)
        return;
    auto* menu = dynamic_cast<CGraphicChoicePopupMenu*>(m_menu);
    // A null m_menu or a menu of another kind ends up as a null owner; the highlight is then still
    // drawn, in the blue style, and the picture is left out.
    CGraphicChoiceButton* owner = menu != nullptr ? menu->GetOwnerButton() : nullptr;
    if (highlighted) {
        bool alternativeAccent = false;
        if (owner != nullptr)
            GetControlSurfaceColor(owner, alternativeAccent);
        CSkinnedControlRenderer* style = GetSkinnedControlRenderer(
            alternativeAccent ? L"CHOICE_ITEM_BACKGROUND_METRO_ORANGE" : L"CHOICE_ITEM_BACKGROUND_METRO_BLUE", {});
        if (style != nullptr && style->IsValid() && style->GetImageCount() > 0) {
            style->DrawState(dc, rect, 0, true, true, true, true, 255);
        } else {
            // The visual manager wants somewhere to put a text colour; no text is drawn here, so
            // the value is dropped.
            COLORREF textColor = 0;
            CMFCVisualManager::GetInstance()->OnHighlightMenuItem(dc, this, rect, textColor);
        }
    }
    if (owner == nullptr)
        return;
    Gdiplus::Graphics graphics(dc->GetSafeHdc());
    owner->DrawEntryGraphic(m_itemIndex, graphics, rect);
}
