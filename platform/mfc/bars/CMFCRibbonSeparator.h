#pragma once
// A thin line between ribbon elements, drawn by the visual manager across the bar's row.
#include "platform/mfc/bars/CMFCRibbonBaseElement.h"

class CMFCRibbonSeparator : public CMFCRibbonBaseElement {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The width a separator takes at the standard size.
    static constexpr int kWidth = 4;

    CMFCRibbonSeparator() = default;
    ~CMFCRibbonSeparator() override;

    CSize GetRegularSize(CDC* dc) override;
    void OnDraw(CDC* dc) override;
    // Nothing to click.
    CMFCRibbonBaseElement* HitTest(CPoint point) override;
};
