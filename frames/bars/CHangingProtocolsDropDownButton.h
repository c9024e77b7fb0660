#pragma once
// The hanging-protocols button of the main toolbar (ID_HANGING_PROTOCOL): its popup shows the
// protocols that fit the open studies (the one last applied to the first study first, when the
// user wants it so) and the others; a click on one asks the main frame to apply it.
#include "ui/menus/CQuenryToolBarMenuButton.h"

class CHangingProtocolsDropDownButton : public CQuenryToolBarMenuButton {
public:
    static const CRuntimeClass kRuntimeClass;
    [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The message that asks the main frame to apply the protocol whose wide, zero-terminated
    // name the first parameter points to.
    static constexpr UINT kApplyProtocolMessage = 1071;

    CHangingProtocolsDropDownButton() = default;
    using CQuenryToolBarMenuButton::CQuenryToolBarMenuButton;
    ~CHangingProtocolsDropDownButton() override;

    void CopyFrom(const CMFCToolBarButton& source) override;
    BOOL OnClick(CWnd* window, BOOL delay = TRUE) override;
    // A new picker popup; built under the protocol manager's lock.
    CMFCPopupMenu* CreatePopupMenu() override;
    [[nodiscard]] BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    [[nodiscard]] BOOL IsExclusive() const override { return TRUE; }
};
