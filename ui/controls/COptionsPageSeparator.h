#pragma once
// The section header of the option pages: a light band with a thin line under it and a bold
// caption. A page that hides the controls above a header moves it up with SetPlacement.
#include "ui/controls/CStaticEx.h"

#include "platform/mfc/core/CRect.h"

class CDC;

class COptionsPageSeparator : public CStaticEx {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    static constexpr COLORREF kBandColor = RGB(240, 241, 245);
    static constexpr COLORREF kLineColor = RGB(226, 228, 231);
    static constexpr COLORREF kCaptionColor = RGB(59, 59, 59);
    static constexpr COLORREF kDisabledCaptionColor = RGB(128, 128, 128);

    COptionsPageSeparator() = default;
    ~COptionsPageSeparator() override;

    // Moves the header to the rectangle's left and top at the next paint, keeping its right edge
    // where it was and its height.
    void SetPlacement(const CRect& placement);
    const CRect& GetPlacement() const { return m_placement; }

    void DrawItem(DRAWITEMSTRUCT* item) override;
    // The band, its line and the caption (the window text) in `rect` of `dc`.
    void DrawHeader(CDC& dc, const CRect& rect, bool disabled);

protected:
    void PreSubclassWindow() override;
    int OnCreate(CREATESTRUCTW* create);
    BOOL OnEraseBkgnd(HDC dc);
    void OnPaint();

private:
    // Owner-drawn without the static edge, the frame change applied.
    void SetUpHeader();

    CRect m_placement;
    // Moving the window asks for the next paint, so the placement is applied at the first paint
    // after SetPlacement only: applied at every paint, each move would bring the next paint.
    bool m_placementPending = false;
};
