#pragma once
// The HTML tooltip window of the image views and the analysis windows: an own-drawn tooltip
// whose one tool is its owner window, tracked, showing an HTML fragment where the plain tip
// shows its label. The owner shows and hides it itself (ShowAt, Hide): no delays apply. It is a
// pop-up owned by its owner and goes with it.
#include "platform/mfc/bars/CMFCToolTipCtrl.h"

#include <string>

class CPPToolTip : public CMFCToolTipCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    // The space between the frame and the fragment, and the corners' size, of each shape.
    static constexpr int kRectangleMargin = 4;
    static constexpr int kRectangleCorner = 0;
    static constexpr int kBalloonMargin = 8;
    static constexpr int kBalloonCorner = 6;

    CPPToolTip() = default;

    // The tip's window, owned by `owner`, in the balloon shape or the rectangle; FALSE when
    // there is no owner or the window cannot be made.
    BOOL Create(CWnd* owner, BOOL balloon = TRUE);
    // The margins and corners of the balloon or of the rectangle (whatever the shape drawn).
    void SetDefaultSizes(BOOL balloon = TRUE);
    // Kept as given: the owner decides when the tip shows and hides.
    void SetBehaviour(DWORD behaviour) { m_behaviour = behaviour; }
    DWORD GetBehaviour() const { return m_behaviour; }
    int GetMargin() const { return m_margin; }

    // The owner's messages for the control's rules (a tracked tip stays where it is shown).
    void RelayEvent(MSG* message);
    // Shows the HTML at once, not activated, its top-left at the screen point, moved into the
    // nearest monitor's work area; a shown tip moves and takes the new text. FALSE before
    // Create or after the owner is gone.
    BOOL ShowAt(POINT point, const std::wstring& html);
    // Hidden, its text cleared.
    void Hide();
    const std::wstring& GetHtml() const { return m_html; }

    // Measures and draws the HTML; a fragment wider than the work area wraps at its width, a
    // taller one is cut to its height.
    SIZE OnDrawLabel(CDC* dc, RECT rect, BOOL calcOnly) override;

    // Reflected TTN_SHOW: sized to the fragment and placed at the point shown at.
    void OnShowTip(NMHDR* header, LRESULT* result);

private:
    bool HasWindow() const;
    RECT WorkArea() const;
    TOOLINFOW Tool() const;

    HWND m_owner = nullptr;
    std::wstring m_html;
    POINT m_point{};
    DWORD m_behaviour = 0;
    int m_margin = kBalloonMargin;
    int m_corner = kBalloonCorner;
};
