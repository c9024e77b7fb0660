/*
 * Puts an edit window, and a spin control if asked for, over part of a ribbon element that
 * otherwise draws just a label and a frame. Neither window exists until OnAfterChangeRect runs on
 * a bar that has a window, so text and range are kept in members until then and handed over on
 * creation. Measuring, layout and drawing must agree: GetRegularSize asks for the room, GetBoxRect
 * divides it, and OnDraw frames the same box the windows lie in.
 */
#include "platform/mfc/bars/CMFCRibbonEdit.h"

#include "platform/controls/UpDownMessages.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/controls/CSpinButtonCtrl.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/ControlMessages.h"

#include <algorithm>

const CRuntimeClass CMFCRibbonEdit::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCRibbonEdit, CMFCRibbonButton>("CMFCRibbonEdit");

CMFCRibbonEdit::CMFCRibbonEdit() = default;

CMFCRibbonEdit::CMFCRibbonEdit(UINT id, int width, LPCWSTR label, int image)
    : CMFCRibbonButton(id, label, image), m_nWidth(width)
{
}

CMFCRibbonEdit::~CMFCRibbonEdit()
{
    // The edit window was made with a reference to this element, so it has to go while the
    // element's members are still whole.
    DestroyWindows();
}

void CMFCRibbonEdit::DestroyWindows()
{
    // The spin goes first: it points at the edit as its buddy.
    m_pWndSpin.reset();
    m_pWndEdit.reset();
}

void CMFCRibbonEdit::SetEditText(const std::wstring& text)
{
    // Kept even when a window exists; OnAfterChangeRect fills a newly made edit window from it.
    m_strEdit = text;
    if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr)
        m_pWndEdit->SetWindowText(text.c_str());
}

std::wstring CMFCRibbonEdit::GetEditText() const
{
    // Nothing here writes typed text back to m_strEdit, so the window is asked first whenever
    // there is one.
    if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr)
        return m_strEdit;
    std::wstring text;
    m_pWndEdit->GetWindowText(text);
    return text;
}

// Called before the first layout, this just stores the range for OnAfterChangeRect to apply.
// Called later on an element without a spin, it shows nothing until the next layout makes one.
void CMFCRibbonEdit::EnableSpinButtons(int minimum, int maximum)
{
    m_bHasSpinButtons = TRUE;
    m_nMin = minimum;
    m_nMax = maximum;
    if (m_pWndSpin != nullptr && m_pWndSpin->GetSafeHwnd() != nullptr)
        m_pWndSpin->SetRange32(minimum, maximum);
}

// The caller takes ownership: OnAfterChangeRect puts the result into a unique_ptr, so an override
// must return an object made with new. The window starts with an empty rectangle and gets its
// place in the same layout pass.
CMFCRibbonRichEditCtrl* CMFCRibbonEdit::CreateEditControl(CWnd* parent, DWORD style)
{
    auto edit = std::make_unique<CMFCRibbonRichEditCtrl>(*this);
    if (!edit->Create(style, CRect{}, parent, m_nID))
        return nullptr;
    return edit.release();
}

void CMFCRibbonEdit::OnSpin(int) {}

// Without a DC the label counts as zero wide and the box moves left over it. Example with a margin
// of 4, a rectangle starting at 100, a 30 pixel label and a width of 60: the box runs from 100 + 4
// + 34 = 138 to 198, or to m_rect.right if that comes first. If the label alone passes the right
// edge, the box comes out empty.
CRect CMFCRibbonEdit::GetBoxRect(CDC* dc) const
{
    int labelWidth = 0;
    if (!m_strText.empty() && dc != nullptr)
        labelWidth = dc->GetTextExtent(m_strText).cx + kMargin;
    const int left = m_rect.left + kMargin + labelWidth;
    return CRect{left, m_rect.top + 1, std::min(static_cast<int>(m_rect.right), left + m_nWidth + GetBoxExtraWidth()),
                 m_rect.bottom - 1};
}

// The one pixel left free on each side is where OnDraw puts the frame; a window filling the box
// would cover it.
CRect CMFCRibbonEdit::GetEditWindowRect(const CRect& box) const
{
    CRect rect = box;
    rect.DeflateRect(1, 1);
    return rect;
}

void CMFCRibbonEdit::OnAfterChangeRect(CDC* dc)
{
    CMFCRibbonBar* bar = m_pRibbonBar;
    if (bar == nullptr || bar->GetSafeHwnd() == nullptr)
        return;
    const CRect box = GetBoxRect(dc);
    const bool shown = m_bIsVisible && !m_rect.IsRectEmpty() && !box.IsRectEmpty();
    // Hidden windows are kept, so typed text survives until a later layout has room again.
    if (!shown) {
        if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr)
            m_pWndEdit->ShowWindow(SW_HIDE);
        if (m_pWndSpin != nullptr && m_pWndSpin->GetSafeHwnd() != nullptr)
            m_pWndSpin->ShowWindow(SW_HIDE);
        return;
    }
    if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr) {
        m_pWndEdit.reset(CreateEditControl(bar, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL));
        if (m_pWndEdit == nullptr)
            return;
        m_pWndEdit->SetWindowText(m_strEdit.c_str());
    }
    CRect editRect = GetEditWindowRect(box);
    if (m_bHasSpinButtons) {
        // In a box from 138 to 198 the inner rectangle is 139 to 197. With images 16 wide the spin
        // takes 181 to 197 and the edit 139 to 181. The minimum keeps the edit's width from going
        // negative in a very narrow box.
        const int spinWidth = std::min(static_cast<int>(editRect.Width()), GetStandardImageSize().cx);
        const CRect spinRect{editRect.right - spinWidth, editRect.top, editRect.right, editRect.bottom};
        editRect.right = spinRect.left;
        if (m_pWndSpin == nullptr || m_pWndSpin->GetSafeHwnd() == nullptr) {
            m_pWndSpin = std::make_unique<CSpinButtonCtrl>();
            if (!m_pWndSpin->Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, spinRect,
                                    bar, m_nID)) {
                // With the pointer empty again, the next layout makes another attempt and the edit
                // works without a spin meanwhile.
                m_pWndSpin.reset();
            } else {
                // UDS_SETBUDDYINT writes the position into the buddy's text, so the edit window
                // must exist before this point.
                m_pWndSpin->SetBuddy(m_pWndEdit.get());
                m_pWndSpin->SetRange32(m_nMin, m_nMax);
            }
        }
        if (m_pWndSpin != nullptr) {
            m_pWndSpin->MoveWindow(spinRect, FALSE);
            m_pWndSpin->ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    m_pWndEdit->MoveWindow(editRect, FALSE);
    m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
}

BOOL CMFCRibbonEdit::OnNotify(NMHDR* header, LRESULT* result)
{
    if (header == nullptr || m_pWndSpin == nullptr || header->hwndFrom != m_pWndSpin->GetSafeHwnd() ||
        header->code != UDN_DELTAPOS)
        return FALSE;
    // The notification comes before the position changes, so OnSpin runs while the edit still
    // shows the old value.
    OnSpin(reinterpret_cast<NMUPDOWN*>(header)->iDelta);
    if (result != nullptr)
        *result = 0;   // the spin moves on and shows its position in the edit window
    return TRUE;
}

void CMFCRibbonEdit::CopyFrom(const CMFCRibbonBaseElement& source)
{
    CMFCRibbonButton::CopyFrom(source);
    // A source of another class gives just its button part. The windows are never copied; the copy
    // makes its own when it is laid out.
    if (const auto* edit = dynamic_cast<const CMFCRibbonEdit*>(&source)) {
        m_nWidth = edit->m_nWidth;
        // Asking through GetEditText takes over what the user has typed, which m_strEdit may not
        // hold.
        m_strEdit = edit->GetEditText();
        m_bHasSpinButtons = edit->m_bHasSpinButtons;
        m_nMin = edit->m_nMin;
        m_nMax = edit->m_nMax;
    }
}

CSize CMFCRibbonEdit::GetRegularSize(CDC* dc)
{
    int labelWidth = 0;
    int height = GetStandardImageSize().cy + 2 * kMargin;
    if (!m_strText.empty() && dc != nullptr) {
        const CSize text = dc->GetTextExtent(m_strText);
        labelWidth = text.cx + kMargin;
        height = std::max(height, static_cast<int>(text.cy) + 2 * kMargin);
    }
    // The second margin stays free right of the box. With the numbers used at GetBoxRect this
    // gives 8 + 34 + 60 = 102.
    return CSize{2 * kMargin + labelWidth + m_nWidth + GetBoxExtraWidth(), height};
}

void CMFCRibbonEdit::OnDraw(CDC* dc)
{
    if (dc == nullptr || m_rect.IsRectEmpty())
        return;
    const CRect box = GetBoxRect(dc);
    DrawLabel(dc, box);
    if (!box.IsRectEmpty()) {
        const CGlobalData& data = GetGlobalData();
        dc->Draw3dRect(&box, data.clrBarShadow, data.clrBarHilite);
    }
}

void CMFCRibbonEdit::DrawLabel(CDC* dc, const CRect& box)
{
    if (dc == nullptr || m_strText.empty())
        return;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(CMFCVisualManager::GetInstance()->GetRibbonStatusBarTextColor(this));
    CRect label{m_rect.left + kMargin, m_rect.top, box.left, m_rect.bottom};
    // DT_NOPREFIX draws an ampersand as a character, matching GetTextExtent, which counts it in
    // the label's width.
    dc->DrawText(m_strText, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
}

// Keeps a click on the label or frame from reaching the button's click handling.
void CMFCRibbonEdit::OnClick(CPoint) {}
