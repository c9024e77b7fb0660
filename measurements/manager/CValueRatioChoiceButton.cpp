/*
 * Draws a choice button as a frameless label while it is idle and leaves the hot and pressed looks
 * to the base class. Choosing an item rewrites the window text with a colon and, once SetOwnFont
 * has been called, builds the font again. The font in use and the layout flag are base class
 * state, so a new font also reaches the base class's drawing.
 */
#include "measurements/manager/CValueRatioChoiceButton.h"

#include "platform/mfc/core/CDC.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/CSkinnedControlColors.h"

namespace {

// The drawing states of the button that show its face and frame.
constexpr int kHotState = 2;
constexpr int kPressedState = 3;
constexpr int kNormalState = 1;
// The plain text keeps this distance from the content rectangle's sides.
constexpr int kTextInset = 2;
constexpr UINT kPlainTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

}

CValueRatioChoiceButton::CValueRatioChoiceButton() = default;

CValueRatioChoiceButton::~CValueRatioChoiceButton() = default;

int CValueRatioChoiceButton::SetCurSel(int index)
{
    const int selection = CChoiceButton::SetCurSel(index);
    if (m_hWnd != nullptr) {
        if (const ChoiceItem* item = GetItem(selection))
            SetWindowText((item->text + L":").c_str());
    }
    // A new text measures the button again without its own font.
    if (m_hasOwnFont)
        MakeOwnFont();
    return selection;
}

void CValueRatioChoiceButton::SetOwnFont(const LOGFONTW& description)
{
    m_ownFont = description;
    m_hasOwnFont = true;
    MakeOwnFont();
}

void CValueRatioChoiceButton::MakeOwnFont()
{
    // Compared before DeleteObject, which clears the handle; afterwards m_fontInUse could no
    // longer be recognised as the deleted font. If creating the new font fails, m_fontInUse then
    // stays null instead of naming a deleted one.
    const bool ownFontInUse = m_font.GetSafeHandle() != nullptr && m_fontInUse == m_font.GetSafeHandle();
    m_font.DeleteObject();
    if (ownFontInUse)
        m_fontInUse = nullptr;
    if (m_font.CreateFontIndirect(&m_ownFont))
        m_fontInUse = static_cast<HFONT>(m_font.GetSafeHandle());
    m_layoutDirty = true;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

bool CValueRatioChoiceButton::IsPlain(int state)
{
    // Any state besides hot and pressed counts as plain, not just the normal one.
    return state != kHotState && state != kPressedState;
}

void CValueRatioChoiceButton::DrawPushParts(CDC& dc, const DRAWITEMSTRUCT& item, int state)
{
    if (!IsPlain(state)) {
        CChoiceButton::DrawPushParts(dc, item, state);
        return;
    }
    // The window's own background, so that the name reads as a label on it.
    dc.FillSolidRect(&item.rcItem, GetControlBackgroundColor(GetParent()));
    if (m_text.empty())
        return;
    // Without a laid out content rectangle the whole item is used. A rectangle from (0,0) to
    // (100,20) becomes (2,2) to (98,18).
    CRect text = m_contentRect.IsRectEmpty() ? CRect(item.rcItem) : m_contentRect;
    text.DeflateRect(kTextInset, kTextInset);
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const HGDIOBJ previousFont = dc.SelectObject(DrawingFont());
    const COLORREF previousColour =
        dc.SetTextColor(GetControlStateColor(this, kNormalState, kNoControlColor, kNoControlColor));
    dc.DrawText(m_text, &text, kPlainTextFormat);
    dc.SetTextColor(previousColour);
    if (previousFont != nullptr)
        dc.SelectObject(previousFont);
    dc.SetBkMode(previousMode);
}
