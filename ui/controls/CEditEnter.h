#pragma once
// An edit in which Tab and Enter move the focus to the next control of the dialog (with Shift
// to the previous one), instead of the dialog taking them: Enter never presses the default
// button here.
#include "ui/controls/CEditEx.h"

class CEditEnter : public CEditEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
