#pragma once
// An empty element of a ribbon bar that keeps its neighbours a given number of pixels apart.
#include "platform/mfc/bars/CMFCRibbonButton.h"

class CMFCRibbonSpacer : public CMFCRibbonButton {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCRibbonSpacer() = default;
    explicit CMFCRibbonSpacer(int width) : m_nWidth(width) {}
    ~CMFCRibbonSpacer() override = default;

    int GetWidth() const { return m_nWidth; }

    // The width, 4 pixels high.
    CSize GetRegularSize(CDC* dc) override;
    // Nothing to draw and nothing to click.
    void OnDraw(CDC* dc) override;
    void OnClick(CPoint point) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;

private:
    int m_nWidth = 0;
};
