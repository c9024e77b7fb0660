#pragma once
// The projection-mode combo box of the view context menu's slab group: its items carry the slab
// modes 1 (maximum), 2 (minimum) and 3 (average intensity); a choice goes to the menu.
#include "platform/mfc/bars/CMFCRibbonComboBox.h"

class CViewContextMenu;

class CSlabModeComboBox : public CMFCRibbonComboBox {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CSlabModeComboBox() = default;
    CSlabModeComboBox(UINT id, int width, CViewContextMenu* menu);
    ~CSlabModeComboBox() override;

    // The toolbar shows copies of the panel's elements: each copy reaches the same menu.
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    void OnSelectItem(int item) override;

    CViewContextMenu* owner = nullptr; // The menu deletes its toolbar (and this copy) first.
};
