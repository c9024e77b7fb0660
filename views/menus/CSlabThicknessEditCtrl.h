#pragma once
// The edit window of the slab-thickness edit: Return commits the typed thickness (switching the
// slab on), Escape restores the text, and either closes the toolbar; leaving the window for
// another element of the toolbar stores the typed thickness.
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"

#include <string>

class CSlabThicknessEdit;
class CViewContextMenu;

class CSlabThicknessEditCtrl : public CMFCRibbonRichEditCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    CSlabThicknessEditCtrl(CSlabThicknessEdit& edit, CViewContextMenu* menu);
    ~CSlabThicknessEditCtrl() override;

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void OnSetFocus(HWND oldFocus);
    void OnKillFocus(HWND newFocus);

    CSlabThicknessEdit* element; // The element owns this window object.
    CViewContextMenu* owner;     // The menu outlives its toolbar's windows.
    // The text when editing began, for Escape.
    std::wstring m_textAtStart;
};
