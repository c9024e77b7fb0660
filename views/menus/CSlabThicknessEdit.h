#pragma once
// The slab-thickness edit of the view context menu, with spin buttons whose position means
// nothing: only their steps are used, so the spin never writes into the thickness text.
#include "platform/mfc/bars/CMFCRibbonEdit.h"

class CViewContextMenu;

class CSlabThicknessEdit : public CMFCRibbonEdit {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CSlabThicknessEdit() = default;
    CSlabThicknessEdit(UINT id, int width, CViewContextMenu* menu);
    ~CSlabThicknessEdit() override;

    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    // The edit window is a CSlabThicknessEditCtrl, which commits on Return and focus changes.
    CMFCRibbonRichEditCtrl* CreateEditControl(CWnd* parent, DWORD style) override;
    void OnSpin(int delta) override;
    void OnAfterChangeRect(CDC* dc) override;

    CViewContextMenu* owner = nullptr; // The menu deletes its toolbar (and this copy) first.
};
