/*
 * Holds the state of a single toolbar button and turns it into a size and a picture. A bar first
 * asks OnCalculateSize for the room the button needs and later has it painted by OnDraw; both
 * choose between text below and text beside the image by the same test, so a change to one layout
 * must be made in the other. Style bits drive the drawing: separators paint nothing, and pressed,
 * checked and disabled bits choose the look. The event slots do nothing or answer FALSE here,
 * which leaves the decision to the bar.
 */
#include "platform/mfc/bars/CMFCToolBarButton.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/core/CWnd.h"

#include <algorithm>
#include <cwctype>

const CRuntimeClass CMFCToolBarButton::kRuntimeClass =
    CreatableRuntimeClassFor<CMFCToolBarButton, CObject>("CMFCToolBarButton");

namespace {
// Registration runs during static initialisation. The run-time class is defined earlier in this
// same file, so it is initialised before its address is handed over.
const bool g_registered = AfxClassInit(&CMFCToolBarButton::kRuntimeClass);
}

CMFCToolBarButton::CMFCToolBarButton(UINT command, int image, LPCWSTR text, BOOL userImage, BOOL locked)
    : m_nID(command), m_bLocked(locked), m_iImage(image), m_bUserButton(userImage)
{
    if (text != nullptr)
        m_strText = text;
    // Command 0 makes a separator whatever image or text was passed, and IsSeparator then
    // short-circuits both measuring and drawing.
    if (command == 0)
        m_nStyle = TBBS_SEPARATOR;
}

CMFCToolBarButton::~CMFCToolBarButton() = default;

void CMFCToolBarButton::CopyFrom(const CMFCToolBarButton& source)
{
    // A field added to this class needs a line here, or copies silently fall back to its default.
    // The hidden, pressed and checked states travel along inside m_nStyle.
    m_nID = source.m_nID;
    m_strText = source.m_strText;
    m_bText = source.m_bText;
    m_bImage = source.m_bImage;
    m_bWrap = source.m_bWrap;
    m_bLocked = source.m_bLocked;
    m_bWholeText = source.m_bWholeText;
    m_bTextBelow = source.m_bTextBelow;
    m_bDisableFill = source.m_bDisableFill;
    m_nStyle = source.m_nStyle;
    m_iImage = source.m_iImage;
    m_bUserButton = source.m_bUserButton;
    m_bVisible = source.m_bVisible;
}

void CMFCToolBarButton::SetImage(int image)
{
    m_iImage = image;
}

void CMFCToolBarButton::Show(BOOL show)
{
    // Only the style bit changes. m_bVisible is a separate flag, and OnShow is not called from
    // here.
    if (show)
        m_nStyle &= ~TBBS_HIDDEN;
    else
        m_nStyle |= TBBS_HIDDEN;
}

void CMFCToolBarButton::OnShow(BOOL) {}

void CMFCToolBarButton::OnChangeParentWnd(CWnd* parent)
{
    // The pointer is borrowed: the button does not delete the window.
    m_pWndParent = parent;
}

BOOL CMFCToolBarButton::OnClick(CWnd*, BOOL)
{
    return FALSE;
}

BOOL CMFCToolBarButton::OnGetCustomToolTipText(std::wstring&)
{
    return FALSE;
}

BOOL CMFCToolBarButton::OnUpdateToolTip(CWnd*, int, std::wstring&)
{
    return FALSE;
}

std::wstring CMFCToolBarButton::TextWithoutMnemonics() const
{
    std::wstring text;
    for (std::size_t i = 0; i < m_strText.size(); ++i) {
        if (m_strText[i] == L'&') {
            // A doubled mark yields one "&" and both characters are consumed; a single mark is
            // dropped and the character after it kept. "Save && E&xit" becomes "Save & Exit", and
            // a lone "&" at the end vanishes.
            if (i + 1 < m_strText.size() && m_strText[i + 1] == L'&')
                text += L'&';
            ++i;
            if (i < m_strText.size() && m_strText[i] != L'&')
                text += m_strText[i];
            continue;
        }
        text += m_strText[i];
    }
    return text;
}

wchar_t CMFCToolBarButton::GetMnemonic() const
{
    // Stopping one short of the end keeps the look-ahead in range, so a trailing "&" gives no
    // mnemonic. Pairs are skipped whole: "A&&B&c" gives 'C', not 'B'.
    for (std::size_t i = 0; i + 1 < m_strText.size(); ++i) {
        if (m_strText[i] != L'&')
            continue;
        if (m_strText[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(m_strText[i + 1])));
    }
    return 0;
}

CSize CMFCToolBarButton::OnCalculateSize(CDC* dc, const CSize& defaultSize, BOOL horizontal)
{
    if (IsSeparator()) {
        // At an interface scale of 1.5 this gives 8 * 1.5 = 12 pixels; the lower bound of 1 keeps
        // a separator from vanishing at tiny scales.
        const int thickness = std::max(1, static_cast<int>(kSeparatorWidth * GetGlobalData().GetInterfaceScale()));
        return horizontal ? CSize{thickness, defaultSize.cy} : CSize{defaultSize.cx, thickness};
    }
    CSize size = defaultSize;
    if (m_bText && !m_strText.empty() && dc != nullptr) {
        const CSize text = dc->GetTextExtent(TextWithoutMnemonics());
        // With a default of 23 x 22 and a text of 40 x 13, text below gives max(23, 46) x 38, and
        // text beside gives 69 x 22.
        if (m_bTextBelow || !horizontal) {
            size.cx = std::max(size.cx, static_cast<LONG>(text.cx + 2 * kTextMargin));
            size.cy += text.cy + kTextMargin;
        } else {
            size.cx += text.cx + 2 * kTextMargin;
        }
    }
    return size;
}

void CMFCToolBarButton::OnDraw(CDC* dc, const CRect& rect, CMFCToolBarImages* images, BOOL horizontal, BOOL,
                               BOOL highlighted, BOOL, BOOL grayDisabledButtons)
{
    if (dc == nullptr || IsSeparator())
        return;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    const bool disabled = (m_nStyle & TBBS_DISABLED) != 0;
    // A checked button shares the pressed look. Pressed is tested before highlighted, and a
    // disabled button never gets the highlight.
    const bool pressed = (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    CMFCVisualManager::AFX_BUTTON_STATE state = CMFCVisualManager::ButtonsIsRegular;
    if (pressed)
        state = CMFCVisualManager::ButtonsIsPressed;
    else if (highlighted && !disabled)
        state = CMFCVisualManager::ButtonsIsHighlighted;
    if (!m_bDisableFill)
        look->OnFillButtonInterior(dc, this, rect, state);

    CRect imageArea = rect;
    CRect textArea = rect;
    const bool textShown = m_bText && !m_strText.empty();
    if (images != nullptr && m_bImage && m_iImage >= 0) {
        const CSize image = images->GetImageSize();
        int x = rect.left + (rect.Width() - image.cx) / 2;
        int y = rect.top + (rect.Height() - image.cy) / 2;
        // Without text the image stays centred. With text it is pinned 3 pixels from the top or
        // left edge, and the text area starts one margin after it; if no image is drawn, the text
        // keeps the whole rectangle.
        if (textShown) {
            if (m_bTextBelow || !horizontal) {
                y = rect.top + 3;
                textArea.top = y + image.cy + kTextMargin;
            } else {
                x = rect.left + 3;
                textArea.left = x + image.cx + kTextMargin;
            }
        }
        // A pressed button's image moves a pixel down and right, as a pushed key would.
        if (state == CMFCVisualManager::ButtonsIsPressed && (m_nStyle & TBBS_PRESSED) != 0) {
            ++x;
            ++y;
        }
        images->Draw(dc, x, y, m_iImage, highlighted, disabled && grayDisabledButtons);
        imageArea = CRect{x, y, x + image.cx, y + image.cy};
    }
    if (textShown) {
        const COLORREF colour = look->GetToolbarButtonTextColor(this, state);
        const COLORREF oldColour = dc->SetTextColor(colour);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        UINT format = DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS;
        format |= (m_bTextBelow || !horizontal) ? DT_TOP : DT_VCENTER;
        CRect area = textArea;
        // The raw text is passed because DrawText itself turns "&" into an underline; measuring
        // uses the stripped text so that the marks take no width.
        dc->DrawText(m_strText, &area, format);
        // The DC belongs to the caller, so its mode and colour are put back.
        dc->SetBkMode(oldMode);
        dc->SetTextColor(oldColour);
    }
}
