/*
 * Picks the copy routine by the source's dynamic type, and passes clicks to the shared toggle
 * along with the button's own menu-mode flag, clicked flag and popup pointer.
 */
#include "frames/bars/CPickerDropDownButton.h"

#include "frames/bars/DropDownToggle.h"

const CRuntimeClass CPickerDropDownButton::kRuntimeClass =
    RuntimeClassFor<CPickerDropDownButton, CQuenryToolBarMenuButton>("CPickerDropDownButton");

void CPickerDropDownButton::CopyFrom(const CMFCToolBarButton& source)
{
    if (dynamic_cast<const CQuenryToolBarMenuButton*>(&source) != nullptr)
        CQuenryToolBarMenuButton::CopyFrom(source);
    else
        CMFCToolBarButton::CopyFrom(source);
}

BOOL CPickerDropDownButton::OnClick(CWnd* window, BOOL delay)
{
    return frames::ToggleDropDownPopup(*this, window, delay, m_bMenuMode, m_bClickedOnMenu, m_pPopupMenu);
}
