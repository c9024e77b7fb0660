#pragma once
// The layouts button of the main toolbar (ID_SELECT_VIEWS_LAYOUT): its popup shows the layouts
// as thumbnails in groups (the active embedded working area's own variants, the recent, the
// favourite and the other layouts); a click on one applies it to the screens.
#include "frames/bars/CPickerDropDownButton.h"

namespace Layouts {
struct LAYOUTINFO;
}

class CLayoutsDropDownButton : public CPickerDropDownButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CLayoutsDropDownButton() = default;
    using CPickerDropDownButton::CPickerDropDownButton;
    ~CLayoutsDropDownButton() override;

    // A new picker popup filled with the groups; the caller shows it.
    CMFCPopupMenu* CreatePopupMenu() override;

    // Applies a layout chosen in the picker: a built-in layout filled from the active view's
    // series, another one empty and then remembered as the most recent.
    static void ApplyLayout(const Layouts::LAYOUTINFO& layout);
};
