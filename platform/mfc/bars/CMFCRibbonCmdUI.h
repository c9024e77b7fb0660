#pragma once
// The update request of one ribbon element: the handler's answers change the element.
#include "platform/mfc/core/CCmdUI.h"

class CMFCRibbonBaseElement;

class CMFCRibbonCmdUI : public CCmdUI {
public:
    explicit CMFCRibbonCmdUI(CMFCRibbonBaseElement& element);

    void Enable(BOOL on = TRUE) override;
    void SetCheck(int check = 1) override;
    void SetRadio(BOOL on = TRUE) override;
    void SetText(LPCWSTR text) override;

private:
    CMFCRibbonBaseElement& m_element;
};
