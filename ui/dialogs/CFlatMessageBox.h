#pragma once
// The base of the skinned message box: it decides whether the box gets the flat frame (only when
// both flat windows and flat message boxes are on) and lets Enter press the focused or default
// button even when the focus is on a control that would not pass the key to the dialog manager.
#include "ui/dialogs/CFlatDialog.h"

class CFlatMessageBox : public CFlatDialog {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    explicit CFlatMessageBox(UINT templateId, CWnd* parentWnd = nullptr);

    BOOL PreTranslateMessage(MSG* message) override;
    // Flat only when both flat windows and flat message boxes are on; flat dialogs do not matter.
    void ApplyFlatSettings() override;

    // The frame a message box gets: flat only when both settings are on.
    static bool WantsFlatFrame();

private:
    // Presses the button Enter means; false when the key is not for it.
    bool PressButtonForEnter(const MSG& message);
};
