#include "ui/controls/CColoredChoicePopupMenu.h"

#include "ui/controls/CColoredChoicePopupMenuButton.h"

const CRuntimeClass CColoredChoicePopupMenu::kRuntimeClass =
    RuntimeClassFor<CColoredChoicePopupMenu, CChoicePopupMenu>("CColoredChoicePopupMenu");

CColoredChoicePopupMenu::CColoredChoicePopupMenu()
    : CChoicePopupMenu(kColoredMenuName, &CColoredChoicePopupMenuButton::kRuntimeClass)
{
}

CColoredChoicePopupMenu::~CColoredChoicePopupMenu() = default;
