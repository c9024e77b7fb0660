#pragma once
// The flat skin of drop-down combo boxes (CBS_DROPDOWN, with an edit part) and drop-down lists
// (CBS_DROPDOWNLIST), attached to any existing "ComboBox" window: an edge around the control, a
// drop-down button with its arrow, and for drop-down lists the selected text. The edit part gets
// the flat edit skin, owned by this object, and is kept inside the edge. Simple and owner-drawn
// boxes keep their native drawing but still follow the pointer and the list's drop state.
#include "platform/base/Types.h"
#include "platform/mfc/core/CRect.h"
#include "ui/controls/CSubclassEdit.h"
#include "ui/controls/CSubclassWnd.h"

#include <memory>

class CDC;
struct SkinnedStyleChoice;

class CSubclassComboBox : public CSubclassWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    // The timer that follows the list's drop state, and its period in milliseconds: a list opened
    // by the keyboard or closed by a click elsewhere sends the box nothing it would see.
    static constexpr UINT_PTR kDropStateTimer = 4736;
    static constexpr UINT kDropStatePeriod = 200;
    // The outline without the edge style, by state: the plain edit frame's, so that a box and
    // the edits beside it read alike.
    static constexpr COLORREF kPlainFocusedEdge = CSubclassEdit::kPlainFocusedFrame;
    static constexpr COLORREF kPlainHotEdge = CSubclassEdit::kPlainHotFrame;
    static constexpr COLORREF kPlainNormalEdge = CSubclassEdit::kPlainNormalFrame;
    static constexpr COLORREF kPlainDisabledEdge = CSubclassEdit::kPlainReadOnlyFrame;
    // The edit part lies this far inside the edge on every side.
    static constexpr int kEditInset = 3;

    CSubclassComboBox() = default;
    ~CSubclassComboBox() override;

    // The combo subclass of `window`, made (auto-deleting, with its edit part's skin and the drop
    // state timer) when the window has none yet; null when none can be made.
    static CSubclassComboBox* Subclass(HWND window);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool IsDropped() const { return m_dropped; }
    // The pointer is over the box, or over its edit part.
    bool IsHot() const;
    bool IsButtonHot() const { return m_buttonHot; }
    // The edit part's skin; null for a box without edit part.
    CSubclassEdit* GetEditSubclass() const { return m_edit.get(); }
    // Client coordinates.
    const CRect& GetButtonRect() const { return m_buttonRect; }
    const CRect& GetEditRect() const { return m_editRect; }
    // The frames of the edge (0 normal, 1 hot, 2 focused, 3 disabled) and of the button (0-3 for
    // a box with an edit part, 8-11 for a drop-down list: normal, hot, dropped, disabled).
    int EdgeState() const;
    int ButtonState() const;

private:
    enum class Kind { Simple, DropDown, DropDownList };

    Kind TheKind() const;
    bool IsOwnerDrawn() const;
    // Whether this object paints the box (the drop-down kinds, not owner-drawn).
    bool PaintsBox() const;
    bool IsFocused() const;

    void FindEditPart();
    void UpdateButtonRect();
    void PlaceEditPart();
    void UpdateHover(POINT client);
    void UpdateHoverAtCursor();
    void TrackLeave() const;
    // A press on the button: the list opens or closes, the box takes the focus.
    void OnLeftButtonDown();
    void OnDropStateTick();
    bool OnEraseBackground(HDC dc) const;
    // What the area round the edit part is erased with; null: the button face.
    HBRUSH EraseBrush() const;
    void OnPaint(HDC given);
    void Paint(CDC& dc);
    void PaintEdge(CDC& dc, const CRect& client, const SkinnedStyleChoice& style);
    void PaintButton(CDC& dc, const CRect& client, const SkinnedStyleChoice& style);
    void PaintArrow(CDC& dc, const SkinnedStyleChoice& style);
    void PaintSelection(CDC& dc, const CRect& client);

    UINT_PTR m_timer = 0;
    HFONT m_font = nullptr; // The box's font from WM_SETFONT, the caller's; null: the interface font.
    CRect m_buttonRect;
    CRect m_editRect;
    bool m_dropped = false;
    bool m_hot = false;
    bool m_buttonHot = false;
    // The edit part's skin, kept here (its auto-delete flag cleared): the edit window goes before
    // the box, which then deletes the detached object.
    std::unique_ptr<CSubclassEdit> m_edit;
};
