#pragma once
// A tiny child window beside a working area's scroll bars that shows one short centred text in
// a small font on the button face; the font shrinks until a chosen text fits the window's width.
// Accessibility clients read the shown text as the window's value. The frame and image
// indicators derive from it.
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CWnd.h"

#include <string>

class CSBTextWnd : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The largest and the smallest font height at an interface scale of 1, in pixels.
    static constexpr int kLargestFontHeight = 9;
    static constexpr int kSmallestFontHeight = 6;

    CSBTextWnd();
    ~CSBTextWnd() override;

    // A hidden child of `parent` as wide as a vertical scroll bar and 11 scaled pixels high.
    virtual BOOL Create(CWnd* parent, UINT id);
    // Chooses the font for `text`: the largest height from 9 scaled pixels down to 6 at which
    // the text fits the client width (6 when none fits). The same text again changes nothing.
    void FitText(const std::wstring& text);

    const std::wstring& GetFitText() const { return m_fitText; }
    const std::wstring& GetShownText() const { return m_shownText; }
    // The font the text is drawn in; its height is the chosen size (negative).
    CFont& GetTextFont() { return m_font; }

    HRESULT get_accName(VARIANT child, BSTR* name) override;
    HRESULT get_accValue(VARIANT child, BSTR* value) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The font of `height` pixels replaces the window's; false when it cannot be made.
    bool MakeFont(int height);
    LRESULT OnSetText(LPARAM text);
    void OnPaint();

    std::wstring m_fitText;
    CFont m_font;
    std::wstring m_shownText;
};
