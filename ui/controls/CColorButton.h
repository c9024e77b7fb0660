#pragma once
// A small window that shows one colour as a filled rectangle, such as the current colour beside
// a colour choice. It only shows what its owner sets; while disabled it shows the dialog's
// background framed in grey instead, so that a colour that cannot be changed does not look
// chosen.
#include "platform/base/Types.h"
#include "platform/mfc/core/CWnd.h"

class CColorButton : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CColorButton() = default;
    ~CColorButton() override;
    CColorButton(const CColorButton&) = delete;
    CColorButton& operator=(const CColorButton&) = delete;

    // The colour shown; the window is repainted when it exists.
    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    // The brush behind a disabled button: the background of the skinned dialog it sits on, null
    // without one.
    HBRUSH DialogBackgroundBrush() const;

    COLORREF m_color = 0;
};
