#pragma once
// The layouts button of the main toolbar (ID_SELECT_VIEWS_LAYOUT): its popup shows the layouts
// as thumbnails in groups (the active embedded working area's own variants, the recent, the
// favourite and the other layouts); a click on one applies it to the screens.
#include "ui/menus/CQuenryToolBarMenuButton.h"

namespace Layouts {
struct LAYOUTINFO;
}

class CLayoutsDropDownButton : public CQuenryToolBarMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CLayoutsDropDownButton() = default;
    using CQuenryToolBarMenuButton::CQuenryToolBarMenuButton;
    ~CLayoutsDropDownButton() override;

    // A program's menu button copies as a menu button, any other as a plain button.
    void CopyFrom(const CMFCToolBarButton& source) override;
    // The whole button opens the popup; see ToggleDropDownPopup.
    BOOL OnClick(CWnd* window, BOOL delay = TRUE) override;
    // A new picker popup filled with the groups; the caller shows it.
    CMFCPopupMenu* CreatePopupMenu() override;
    [[nodiscard]] BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    [[nodiscard]] BOOL IsExclusive() const override { return TRUE; }

    // Applies a layout chosen in the picker: a built-in layout filled from the active view's
    // series, another one empty and then remembered as the most recent.
    static void ApplyLayout(const Layouts::LAYOUTINFO& layout);
};
