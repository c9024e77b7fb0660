/*
 * A ribbon combo box that hands the item data of the chosen entry to its context menu as the slab
 * mode. It holds the menu by plain pointer and does not own it.
 */
#include "views/menus/CSlabModeComboBox.h"

#include "views/menus/CViewContextMenu.h"

const CRuntimeClass CSlabModeComboBox::kRuntimeClass =
    CreatableRuntimeClassFor<CSlabModeComboBox, CMFCRibbonComboBox>("CSlabModeComboBox");

CSlabModeComboBox::CSlabModeComboBox(UINT id, int width, CViewContextMenu* menu)
    : CMFCRibbonComboBox(id, FALSE, width), owner(menu)
{
}

CSlabModeComboBox::~CSlabModeComboBox() = default;

void CSlabModeComboBox::CopyFrom(const CMFCRibbonBaseElement& source)
{
    CMFCRibbonComboBox::CopyFrom(source);
    // Without the menu pointer, a copied element would ignore selections.
    if (const auto* combo = dynamic_cast<const CSlabModeComboBox*>(&source))
        owner = combo->owner;
}

void CSlabModeComboBox::OnSelectItem(int item)
{
    CMFCRibbonComboBox::OnSelectItem(item);
    // Read after the base class has handled the selection; negative means nothing is selected.
    const int selected = GetCurSel();
    if (owner != nullptr && selected >= 0)
        owner->ApplySlabMode(static_cast<std::int32_t>(GetItemData(selected)));
}
