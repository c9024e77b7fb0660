#pragma once
// The base of most dialogs and option pages: a skinned dialog with the flat frame and its drop
// shadow. The Pause key makes the dialog compute and paint its frame again.
#include "ui/dialogs/CFlatWindowBase.h"
#include "ui/dialogs/CSkinnedDialog.h"

extern template class CFlatWindowBase<CSkinnedDialog>;

class CFlatDialog : public CFlatWindowBase<CSkinnedDialog> {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    explicit CFlatDialog(UINT templateId, CWnd* parentWnd = nullptr);
    explicit CFlatDialog(LPCWSTR templateName, CWnd* parentWnd = nullptr);
    ~CFlatDialog() override;

    BOOL PreTranslateMessage(MSG* message) override;

    // The dark theme is active and the dialog has the dark look.
    bool IsDarkCaption() override;
    // Also gives up the flat frame when flat dialogs are not wanted.
    void ApplyFlatSettings() override;
};

// Whether the window object is a CFlatDialog; the flat-dialog query of the application core.
bool IsFlatDialogWindow(CWnd* window);
