/*
 * Keeps two separate strings: one that the font is sized for and one that is drawn. FitText
 * measures the first and replaces the font; WM_SETTEXT stores the second and asks for a repaint,
 * which draws it with the font made last. So a longer text arriving later does not shrink the
 * font. The accessibility value comes from the same stored text that the paint uses.
 */
#include "frames/viewing/CSBTextWnd.h"

#include "app/automation/CAccessibleChild.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/resources/ImageResources.h"
#include "platform/gdi/SystemCursors.h"

#include <new>

const CRuntimeClass CSBTextWnd::kRuntimeClass = RuntimeClassFor<CSBTextWnd, CWnd>("CSBTextWnd");

namespace {

// The face of the indicators' text; where it is missing the font system's substitute draws at
// the same pixel sizes.
constexpr const wchar_t* kSBTextFace = L"Small Fonts";
constexpr int kSBTextWindowHeight = 11;

// Cuts the fraction off instead of rounding: 11 pixels at a scale of 1.25 are 13.75 and become 13.
int ScaledPixels(int pixels)
{
    return static_cast<int>(pixels * GetGlobalData().GetInterfaceScale());
}

}

CSBTextWnd::CSBTextWnd()
{
    EnableActiveAccessibility();
}

CSBTextWnd::~CSBTextWnd() = default;

BOOL CSBTextWnd::Create(CWnd* parent, UINT id)
{
    LPCWSTR windowClass =
        AfxRegisterWndClass(0, LoadCursorW(nullptr, IDC_ARROW), static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    const CRect rect(0, 0, GetGlobalData().cxVScroll, ScaledPixels(kSBTextWindowHeight));
    return CWnd::Create(windowClass, L"", WS_CHILD, rect, parent, id);
}

bool CSBTextWnd::MakeFont(int height)
{
    // A font object can take a new font only once it holds none, so the old one goes first; when
    // creation then fails, the window has no font.
    m_font.DeleteObject();
    return m_font.CreateFont(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, 0,
                             DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, kSBTextFace) != FALSE;
}

void CSBTextWnd::FitText(const std::wstring& text)
{
    if (text == m_fitText)
        return;
    m_fitText = text;
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    // Only the start is scaled, not the end: at a scale of 1.5 the heights run from 13 (13.5 cut
    // off) down to 6.
    for (int height = ScaledPixels(kLargestFontHeight); height >= kSmallestFontHeight; --height) {
        if (!MakeFont(height))
            continue;
        const HFONT previous = dc.SelectObject(&m_font);
        SIZE extent{};
        GetTextExtentPoint32W(dc.GetSafeHdc(), m_fitText.c_str(), static_cast<int>(m_fitText.size()), &extent);
        // The font must leave the device context before the next round deletes it in MakeFont.
        dc.SelectObject(previous);
        if (extent.cx <= client.Width())
            return;
    }
    // Nothing fits: the smallest size stays, and the window clips the text.
    if (m_font.GetSafeHandle() == nullptr)
        MakeFont(kSmallestFontHeight);
}

LRESULT CSBTextWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // A -1 from WM_CREATE makes the system destroy the new window, so creation fails rather
        // than leaving a window without its font.
        if (CWnd::WindowProc(message, wParam, lParam) == -1)
            return -1;
        return MakeFont(ScaledPixels(kLargestFontHeight)) ? 0 : -1;
    case WM_SETTEXT:
        return OnSetText(lParam);
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // The paint fills the whole client area.
        return 1;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

LRESULT CSBTextWnd::OnSetText(LPARAM text)
{
    const LRESULT result = Default();
    // No text empties the window.
    const auto* given = reinterpret_cast<const wchar_t*>(text);
    const std::wstring shown = given != nullptr ? std::wstring(given) : std::wstring();
    if (shown != m_shownText) {
        m_shownText = shown;
        Invalidate();
    }
    return result;
}

void CSBTextWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetGlobalData().clrBtnFace);
    // A disabled window shows the bare background, though its text stays stored and readable as
    // the accessible value.
    if (m_shownText.empty() || !IsWindowEnabled())
        return;
    const HFONT previous = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetGlobalData().clrBtnText);
    dc.DrawText(m_shownText, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(previous);
}

HRESULT CSBTextWnd::get_accName(VARIANT child, BSTR* name)
{
    // Answers for the window itself, and only when a control name is set; the base class takes the
    // rest.
    if (name != nullptr && child.vt == VT_I4 && child.lVal == CHILDID_SELF && !GetControlName().empty()) {
        if (automation::WriteText(name, GetControlName()) == E_OUTOFMEMORY)
            throw std::bad_alloc();
        return S_OK;
    }
    return CWnd::get_accName(child, name);
}

HRESULT CSBTextWnd::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr)
        return E_INVALIDARG;
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
        if (automation::WriteText(value, m_shownText) == E_OUTOFMEMORY)
            throw std::bad_alloc();
        return S_OK;
    }
    return CWnd::get_accValue(child, value);
}
