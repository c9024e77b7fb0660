#pragma once
// The caption strip of a pane as an accessible element: a title bar named "CaptionBar".
#include "app/automation/AccessiblePaneFacts.h"
#include "app/automation/CAccessibleChild.h"

class CAccessibleCaptionBar final : public CAccessibleChild {
public:
    explicit CAccessibleCaptionBar(const IAccessiblePaneFacts& pane) : m_pane(pane) {}

    HRESULT get_accName(BSTR* name) override;
    HRESULT get_accRole(VARIANT* role) override;
    HRESULT get_accState(VARIANT* state) override;
    // Nothing while the pane's window is hidden; the mini frame's caption while it floats, else
    // the pane's own caption.
    HRESULT accLocation(LONG* left, LONG* top, LONG* width, LONG* height) override;

private:
    const IAccessiblePaneFacts& m_pane;
};
