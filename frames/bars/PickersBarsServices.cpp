// The bars services of the layout, hanging-protocol and grid pickers: the main frame's commands
// find the pickers' buttons on its main toolbar and open them as a click without delay does.
#include "frames/bars/CGridSelectorDropDownButton.h"
#include "frames/bars/CHangingProtocolsDropDownButton.h"
#include "frames/bars/CLayoutsDropDownButton.h"
#include "frames/docking/DockingBarsPaneServices.h"
#include "platform/mfc/bars/CMFCToolBar.h"

const CRuntimeClass* DockingBarsPaneServices::GetGridSelectorButtonClass()
{
    return &CGridSelectorDropDownButton::kRuntimeClass;
}

CMFCToolBarButton* DockingBarsPaneServices::FindDropDownButton(CBasePane& toolbar, UINT commandId, ToolbarDropDown kind)
{
    auto* bar = dynamic_cast<CMFCToolBar*>(&toolbar);
    if (bar == nullptr)
        return nullptr;
    for (int i = 0; i < bar->GetCount(); ++i) {
        CMFCToolBarButton* button = bar->GetButton(i);
        if (button == nullptr || button->m_nID != commandId)
            continue;
        const bool ofKind = kind == ToolbarDropDown::Layouts
                                ? dynamic_cast<CLayoutsDropDownButton*>(button) != nullptr
                                : dynamic_cast<CHangingProtocolsDropDownButton*>(button) != nullptr;
        return ofKind ? button : nullptr;
    }
    return nullptr;
}

void DockingBarsPaneServices::OpenDropDown(CBasePane& toolbar, CMFCToolBarButton& button)
{
    button.OnClick(&toolbar, FALSE);
}
