#pragma once
// The hanging-protocols button of the main toolbar (ID_HANGING_PROTOCOL): its popup shows the
// protocols that fit the open studies (the one last applied to the first study first, when the
// user wants it so) and the others; a click on one asks the main frame to apply it.
#include "frames/bars/CPickerDropDownButton.h"

class CHangingProtocolsDropDownButton : public CPickerDropDownButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The message that asks the main frame to apply the protocol whose wide, zero-terminated
    // name the first parameter points to.
    static constexpr UINT kApplyProtocolMessage = 1071;

    CHangingProtocolsDropDownButton() = default;
    using CPickerDropDownButton::CPickerDropDownButton;
    ~CHangingProtocolsDropDownButton() override;

    // A new picker popup; built under the protocol manager's lock.
    CMFCPopupMenu* CreatePopupMenu() override;
};
