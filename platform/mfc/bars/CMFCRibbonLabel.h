#pragma once
// A text on a ribbon bar that does nothing when clicked.
#include "platform/mfc/bars/CMFCRibbonButton.h"

class CMFCRibbonLabel : public CMFCRibbonButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCRibbonLabel() = default;
    explicit CMFCRibbonLabel(LPCWSTR text);
    ~CMFCRibbonLabel() override;

    void OnDraw(CDC* dc) override;
    void OnClick(CPoint point) override;
    // A text has no command state.
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) override;
};
