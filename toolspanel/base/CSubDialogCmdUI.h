#pragma once
// The command state a sub-dialog asks of the main frame for one of its controls. Unlike the
// standard answer it touches a control only when its enabled state really changes, so a refresh
// that asks every command does not make the controls flicker, and it never disables the focus
// window without first passing the focus to the next control of the dialog. Menu items are
// enabled by position (popup items left alone); check marks, radio marks and texts are set as
// the standard answer sets them.
#include "platform/mfc/core/CMenuCmdUI.h"

class CSubDialogCmdUI : public CMenuCmdUI {
public:
    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetRadio(BOOL on = TRUE) override;
    void SetText(LPCWSTR text) override;

protected:
    // Gives the control the enabled state it does not have yet, moving the focus to the next
    // control of the dialog first when it disables the focus window.
    virtual void ChangeEnabled(CWnd& control, BOOL on);
};
