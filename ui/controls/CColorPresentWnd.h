#pragma once
// The colour dialog's preview: the current colour in the upper half over the colour the dialog
// started with in the lower half.
#include "platform/mfc/core/CWnd.h"

class CColorPresentWnd : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    explicit CColorPresentWnd(COLORREF initialColor);
    ~CColorPresentWnd() override;

    // The upper half's colour, repainted at once.
    void SetCurrentColor(COLORREF colour);
    COLORREF GetCurrentColor() const { return m_currentColor; }
    COLORREF GetInitialColor() const { return m_initialColor; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(HDC dc);

private:
    COLORREF m_initialColor;
    COLORREF m_currentColor;
};
