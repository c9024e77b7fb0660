#pragma once
// A caption button of a pane (close, pin or menu) that answers accessibility queries about
// itself. The pane's button array owns it.
#include "app/automation/AccessiblePaneFacts.h"
#include "app/automation/CAccessibleChild.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"

class CAccessibleCaptionButton final : public CMFCCaptionButton, public CAccessibleChild {
public:
    CAccessibleCaptionButton(UINT hit, const IAccessiblePaneFacts& pane) : CMFCCaptionButton(hit), m_pane(pane) {}

    // Listed and reported as shown: not hidden, or the close button of a floating pane that may
    // close, whose own caption is hidden while the mini frame shows the close button.
    bool IsShown() const;

    // "CloseButton", "PinButton", "MenuButton", else empty.
    HRESULT get_accName(BSTR* name) override;
    HRESULT get_accRole(VARIANT* role) override;
    HRESULT get_accState(VARIANT* state) override;
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height) override;

private:
    bool IsHiddenCloseOfFloatingPane() const;

    const IAccessiblePaneFacts& m_pane;
};
