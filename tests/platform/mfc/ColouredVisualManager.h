/*
 * Answers three of the visual manager's paint calls with solid fills in fixed colours and leaves
 * the rest to CMFCVisualManager. The colours are public constants, so a test can compare a probed
 * pixel with the very value the override painted.
 */
#pragma once
// A visual manager for tests that paints bar backgrounds and tooltips in colours of its own, so
// that a probed pixel shows which manager drew it.
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/looks/CMFCVisualManager.h"

namespace mfctest {

class CColouredVisualManager : public CMFCVisualManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    static constexpr COLORREF kBarBackground = RGB(12, 34, 56);
    static constexpr COLORREF kToolTipFill = RGB(200, 30, 90);
    static constexpr COLORREF kMiniFrameCaption = RGB(70, 20, 140);
    static constexpr COLORREF kMiniFrameCaptionText = RGB(250, 240, 10);

    void OnFillBarBackground(CDC* dc, CBasePane*, CRect rectClient, CRect, BOOL) override
    {
        dc->FillSolidRect(&rectClient, kBarBackground);
    }
    COLORREF OnFillMiniFrameCaption(CDC* dc, CRect rectCaption, CPaneFrameWnd*, BOOL) override
    {
        dc->FillSolidRect(&rectCaption, kMiniFrameCaption);
        // The caption's text colour travels back as the return value, whereas the tooltip override
        // hands its colours back through reference parameters.
        return kMiniFrameCaptionText;
    }
    void OnFillToolTip(CDC* dc, CMFCToolTipCtrl*, const RECT& rect, COLORREF& textColor, COLORREF& lineColor) override
    {
        dc->FillSolidRect(&rect, kToolTipFill);
        textColor = RGB(255, 255, 255);
        lineColor = RGB(0, 0, 0);
    }
};

// Defined after the class because the template needs the complete type, and inline so that several
// test sources can include this header without duplicate definitions.
inline const CRuntimeClass CColouredVisualManager::kRuntimeClass =
    CreatableRuntimeClassFor<CColouredVisualManager, CMFCVisualManager>("CColouredVisualManager");

}
