#pragma once
// One button of an own-drawn toolbar: a command, style bits, a text with "&" mnemonics, an
// image index into the bar's images, and the rectangle the bar placed it at. Buttons are copied
// into bars (InsertButton copies through the button's run-time class and CopyFrom), so a class
// derived from this one is made by name and copies its own members in CopyFrom.
#include "platform/base/Types.h"
#include "platform/mfc/core/CObject.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

#include <string>

class CDC;
class CMFCToolBar;
class CMFCToolBarImages;
class CWnd;

// Style bits of a button.
inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;
inline constexpr UINT TBBS_CHECKBOX = 0x0002;
inline constexpr UINT TBBS_GROUP = 0x0004;
inline constexpr UINT TBBS_DROPDOWN = 0x0008;
inline constexpr UINT TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX;
// The button ends its row (or its column on a vertical bar).
inline constexpr UINT TBBS_WRAPPED = 0x0010;
inline constexpr UINT TBBS_BREAK = 0x0020;
inline constexpr UINT TBBS_CHECKED = 0x0100;
inline constexpr UINT TBBS_INDETERMINATE = 0x0400;
inline constexpr UINT TBBS_PRESSED = 0x20000;
inline constexpr UINT TBBS_DISABLED = 0x40000;
inline constexpr UINT TBBS_HIDDEN = 0x80000;

class CMFCToolBarButton : public CObject {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }

    CMFCToolBarButton() = default;
    // A button of `command` with image `image` (-1: none) and `text`; `userImage` marks an image
    // of the user set rather than of the toolbar images.
    CMFCToolBarButton(UINT command, int image, LPCWSTR text = nullptr, BOOL userImage = FALSE, BOOL locked = FALSE);
    ~CMFCToolBarButton() override;

    // --- Slots, in this order for the button classes that derive from this one -------------------

    // Copies command, style, text, image, flags (not the rectangle nor the parent bar).
    virtual void CopyFrom(const CMFCToolBarButton& source);
    // The button's size on a bar: its image (`defaultSize`) or the separator's width, with the
    // text label beside or below the image when the bar shows text labels.
    virtual CSize OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal);
    // Draws the button in `rect`: the visual manager's interior for its state, its image (grey
    // when disabled) and its text label.
    virtual void OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal = TRUE,
                        BOOL customizeMode = FALSE, BOOL highlighted = FALSE, BOOL drawBorder = TRUE,
                        BOOL grayDisabledButtons = TRUE);
    // A click: TRUE when the button handled it itself (the bar then sends no command).
    virtual BOOL OnClick(CWnd* window, BOOL delay = TRUE);
    // The button was put on (or taken off, null) a bar.
    virtual void OnChangeParentWnd(CWnd* parent);
    // The bar showed or hid the button, and moved it.
    virtual void OnShow(BOOL show);
    virtual void OnMove() {}
    // The tip text a button class gives itself; FALSE: the bar's rule applies.
    virtual BOOL OnGetCustomToolTipText(std::wstring& toolTip);
    // May change the tip the bar built (`toolTip`) for this button; TRUE when it did.
    virtual BOOL OnUpdateToolTip(CWnd* bar, int buttonIndex, std::wstring& toolTip);
    // Whether the button is an editable control; plain buttons are not.
    virtual BOOL IsEditable() const { return FALSE; }
    // Whether the button's popup is open; plain buttons have none.
    virtual BOOL IsDroppedDown() const { return FALSE; }
    // Whether the button is the class library's customise button.
    virtual BOOL IsCustomizeButton() const { return FALSE; }

    // --- Members -----------------------------------------------------------------------------------

    void SetImage(int image);
    int GetImage() const { return m_iImage; }
    BOOL IsUserImage() const { return m_bUserButton; }
    void SetStyle(UINT style) { m_nStyle = style; }
    UINT GetStyle() const { return m_nStyle; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    const CRect& Rect() const { return m_rect; }
    void Show(BOOL show);
    BOOL IsHidden() const { return (m_nStyle & TBBS_HIDDEN) != 0 ? TRUE : FALSE; }
    void SetVisible(BOOL visible) { m_bVisible = visible; }
    BOOL IsVisible() const { return m_bVisible; }
    BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0 ? TRUE : FALSE; }
    CWnd* GetParentWnd() const { return m_pWndParent; }
    // The text without its "&" marks ("&&" stays one "&").
    std::wstring TextWithoutMnemonics() const;
    // The mnemonic of the text (the character after a single "&"), upper-cased; 0 for none.
    wchar_t GetMnemonic() const;

    UINT m_nID = 0;
    std::wstring m_strText;
    BOOL m_bText = FALSE;    // the text label is drawn (the bar's text labels on)
    BOOL m_bImage = TRUE;    // the image is drawn
    BOOL m_bWrap = FALSE;    // the button ends its row or column
    BOOL m_bLocked = FALSE;  // the button's image is of the bar's own (locked) images
    BOOL m_bWholeText = TRUE;
    BOOL m_bTextBelow = FALSE;   // the text label goes below the image, not beside it
    BOOL m_bDisableFill = FALSE;

    // The separator's thickness at scale 1.
    static constexpr int kSeparatorWidth = 8;
    // The gap between image and text label.
    static constexpr int kTextMargin = 3;

protected:
    UINT m_nStyle = TBBS_BUTTON;
    int m_iImage = -1;
    BOOL m_bUserButton = FALSE;
    BOOL m_bVisible = TRUE;
    CRect m_rect;
    CWnd* m_pWndParent = nullptr;

    friend class CMFCToolBar;
};
