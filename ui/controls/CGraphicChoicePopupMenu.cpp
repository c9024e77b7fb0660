/*
 * Hands the base menu a marker name and the button class for its entries, and keeps the choice
 * button that draws their pictures.
 */
#include "ui/controls/CGraphicChoicePopupMenu.h"

#include "ui/controls/CGraphicChoicePopupMenuButton.h"

const CRuntimeClass CGraphicChoicePopupMenu::kRuntimeClass =
    RuntimeClassFor<CGraphicChoicePopupMenu, CChoicePopupMenu>("CGraphicChoicePopupMenu");

CGraphicChoicePopupMenu::CGraphicChoicePopupMenu(CGraphicChoiceButton* owner)
    : CChoicePopupMenu(kGraphicMenuName, &CGraphicChoicePopupMenuButton::kRuntimeClass), m_owner(owner)
{
}

CGraphicChoicePopupMenu::~CGraphicChoicePopupMenu() = default;
