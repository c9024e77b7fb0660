#pragma once
// What the layouts and hanging-protocols buttons of the main toolbar share: the whole button
// opens its picker popup (see ToggleDropDownPopup), the popup may be empty and stands alone, and
// a copy from a plain button stays a plain button.
#include "ui/menus/CQuenryToolBarMenuButton.h"

class CPickerDropDownButton : public CQuenryToolBarMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CPickerDropDownButton() = default;
    using CQuenryToolBarMenuButton::CQuenryToolBarMenuButton;

    // A program's menu button copies as a menu button, any other as a plain button.
    void CopyFrom(const CMFCToolBarButton& source) override;
    BOOL OnClick(CWnd* window, BOOL delay = TRUE) override;
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    BOOL IsExclusive() const override { return TRUE; }
};
