/*
 * Paints text labels and group boxes in place of their native drawing and passes the messages of
 * other static types, such as icons, straight on. Attach settles whether the window is a group box
 * and rewrites its style to match; the paint, hit-test and notification code relies on that flag
 * afterwards. Drawing starts either from WM_PAINT or from RepaintNow, right after the text or the
 * enabled state changes, and both ways end in Paint. For a group box, CaptionGap gives the place
 * of the caption, both for breaking the frame line and for wiping an old caption.
 */
#include "ui/controls/CSubclassStatic.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/StaticMessages.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/ParentControlColor.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SubclassFactory.h"
#include "ui/controls/WindowClassName.h"

#include <string>

const CRuntimeClass CSubclassStatic::kRuntimeClass = RuntimeClassFor<CSubclassStatic, CSubclassWnd>("CSubclassStatic");

namespace {

using platform::StyleOf;

// The caption of a group box starts this far inside the box's left and right edges.
constexpr int kCaptionInset = 7;

// The DrawText flags of a text static; 0 for the types drawn natively.
UINT TextFormat(DWORD style)
{
    // The types that give 0 must be the ones IsTextType rejects, or WindowProc would take over a
    // static that has no text format. As an example, SS_CENTER with SS_CENTERIMAGE ends as
    // DT_CENTER, DT_WORDBREAK and DT_EXPANDTABS plus DT_SINGLELINE and DT_VCENTER: one line in the
    // middle, since DT_SINGLELINE overrides the word break.
    UINT format = 0;
    switch (style & SS_TYPEMASK) {
    case SS_LEFT:
        format = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
        break;
    case SS_CENTER:
        format = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
        break;
    case SS_RIGHT:
        format = DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
        break;
    case SS_SIMPLE:
        format = DT_SINGLELINE | DT_VCENTER;
        break;
    case SS_LEFTNOWORDWRAP:
        format = DT_EXPANDTABS | DT_VCENTER;
        break;
    default:
        return 0;
    }
    if ((style & SS_NOPREFIX) != 0)
        format |= DT_NOPREFIX;
    if ((style & SS_CENTERIMAGE) != 0)
        format |= DT_SINGLELINE | DT_VCENTER;
    return format;
}

// The DrawText flags of a group box's caption: aligned by the button style, ampersands as written.
UINT CaptionFormat(DWORD style)
{
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask, and the whole value
    // has to be compared: 0x300 is centred, 0x200 right, 0x100 or 0 left.
    const DWORD alignment = style & BS_CENTER;
    const UINT format = DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE;
    return format | (alignment == BS_CENTER ? DT_CENTER : alignment == BS_RIGHT ? DT_RIGHT : DT_LEFT);
}

bool IsTextType(DWORD style)
{
    switch (style & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        return true;
    default:
        return false;
    }
}

// The window text up to its first zero character.
std::wstring WindowText(HWND window)
{
    // The reported length may exceed the real one, so it only sizes the buffer and the string is
    // cut afterwards. A reported 5 gives 6 characters, with room for the terminator that
    // GetWindowTextW writes.
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(std::wcslen(text.c_str()));
    return text;
}

// The text colour of a state of the look, kNoControlColor where the look leaves it open.
COLORREF LookTextColor(CWnd* window)
{
    return GetControlFrameColor(window, ::IsWindowEnabled(window->GetSafeHwnd()) ? 0 : 4);
}

// Selects the window's font into a DC for the object's life.
class WindowFontScope {
public:
    WindowFontScope(CDC& dc, HWND window) : m_dc(dc)
    {
        // A window that was never given a font answers null; the DC then keeps its current font,
        // and the null m_previous tells the destructor that there is nothing to put back.
        const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
        if (font != nullptr)
            m_previous = m_dc.SelectObject(font);
    }
    ~WindowFontScope()
    {
        if (m_previous != nullptr)
            m_dc.SelectObject(m_previous);
    }
    WindowFontScope(const WindowFontScope&) = delete;
    WindowFontScope& operator=(const WindowFontScope&) = delete;

private:
    CDC& m_dc; // Outlives the scope.
    HGDIOBJ m_previous = nullptr;
};

}

CSubclassStatic* CSubclassStatic::Subclass(HWND window)
{
    return SubclassOnce<CSubclassStatic>(window);
}

bool CSubclassStatic::Attach(HWND window)
{
    // The base call comes first because everything below works on the m_hWnd it leaves. With no
    // window there is no style to change, and the flag is cleared.
    const bool attached = CSubclassWnd::Attach(window);
    if (m_hWnd == nullptr) {
        m_groupBox = false;
        return attached;
    }
    // A window offered again carries what its first static subclass made of it: its group box is
    // owner-drawn by now, and SS_NOPREFIX would be a button style there (BS_BITMAP).
    for (CSubclassWnd* older = GetNextSubclass(); older != nullptr; older = older->GetNextSubclass()) {
        if (const auto* skinned = dynamic_cast<const CSubclassStatic*>(older)) {
            m_groupBox = skinned->m_groupBox;
            return attached;
        }
    }
    const DWORD style = StyleOf(m_hWnd);
    if (IsWindowOfClass(m_hWnd, L"BUTTON") && (style & BS_TYPEMASK) == BS_GROUPBOX) {
        // Only the type bits change, from BS_GROUPBOX (7) to BS_OWNERDRAW (11), so the button
        // stops drawing the box itself. The alignment bits stay for CaptionFormat and CaptionGap
        // to read. Afterwards the style no longer tells that this was a group box; m_groupBox
        // does.
        SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>((style & ~BS_TYPEMASK) | BS_OWNERDRAW));
        SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        m_groupBox = true;
    } else {
        m_groupBox = false;
        // TextFormat turns this bit into DT_NOPREFIX, so a label shows its ampersands as written
        // instead of underlining the next letter.
        SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(style | SS_NOPREFIX));
    }
    return attached;
}

// The style is read anew at each call, so a label later switched to an icon type goes back to
// native drawing. A group box needs the flag, because its owner-draw type bits say nothing about
// text: 11 would read as SS_SIMPLE.
bool CSubclassStatic::IsActive() const
{
    return m_groupBox || IsTextType(StyleOf(m_hWnd));
}

LRESULT CSubclassStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return 0;
    if (!IsActive())
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        return OnPaint(reinterpret_cast<HDC>(wParam));
    case WM_ERASEBKGND:
        // Reports the background as done: PaintStatic fills the whole client area itself, and
        // erasing before that would flicker.
        return 1;
    case WM_SETTEXT: {
        // Nothing erases a group box: a shorter caption would leave the old one's ends beside it.
        const CRect stale = m_groupBox ? CurrentCaptionGap() : CRect();
        // The old gap has to be measured before this call, since CurrentCaptionGap reads the
        // caption from the window.
        const LRESULT result = CSubclassWnd::WindowProc(message, wParam, lParam);
        RepaintNow(stale);
        return result;
    }
    // WM_ENABLE arrives after the enabled state has changed, so the repaint already finds the new
    // text colour. The message is not passed on, which is why the notification to the parent is
    // sent here.
    case WM_ENABLE: {
        RepaintNow();
        // On a button SS_NOTIFY is BS_LEFT: only labels tell their parent.
        if (!m_groupBox && (StyleOf(m_hWnd) & SS_NOTIFY) != 0) {
            const auto code = static_cast<WORD>(wParam != 0 ? STN_ENABLE : STN_DISABLE);
            const auto id = static_cast<WORD>(GetWindowLongPtrW(m_hWnd, GWLP_ID));
            SendMessageW(GetParent(m_hWnd), WM_COMMAND, static_cast<WPARAM>(MAKELONG(id, code)),
                         reinterpret_cast<LPARAM>(m_hWnd));
        }
        return 0;
    }
    case WM_NCHITTEST:
        // Made owner-drawn, the group box would take the clicks meant for the controls it frames.
        if (m_groupBox)
            return HTTRANSPARENT;
        break;
    default:
        break;
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

LRESULT CSubclassStatic::OnPaint(HDC given)
{
    if (!IsWindowVisible(m_hWnd)) {
        // Left valid, the update region would bring the same WM_PAINT back at once.
        if (given == nullptr)
            ValidateRect(m_hWnd, nullptr);
        return 0;
    }
    if (given != nullptr) {
        // A DC passed in belongs to the sender: it is drawn on without BeginPaint, which leaves
        // the update region alone, and detached so that the CDC does not delete it.
        CDC dc;
        dc.Attach(given);
        Paint(dc);
        dc.Detach();
        return 0;
    }
    PAINTSTRUCT paint{};
    if (const HDC painting = BeginPaint(m_hWnd, &paint))
        PaintClipped(painting);
    EndPaint(m_hWnd, &paint);
    return 0;
}

// Draws at once through GetDC instead of invalidating, so the change shows without waiting for
// WM_PAINT. An update region that is already pending stays pending.
void CSubclassStatic::RepaintNow(const CRect& stale)
{
    if (!IsWindowVisible(m_hWnd))
        return;
    const HDC window = GetDC(m_hWnd);
    if (window == nullptr)
        return;
    PaintClipped(window, stale);
    ReleaseDC(m_hWnd, window);
}

void CSubclassStatic::PaintClipped(HDC window, const CRect& stale)
{
    CDC dc;
    dc.Attach(window);
    CRect client;
    GetClientRect(m_hWnd, &client);
    // The caption's box starts one row above the client area, and a DC of a window class with
    // CS_PARENTDC is not limited to the window, so the clip keeps the drawing off the neighbours.
    dc.IntersectClipRect(&client);
    // The wipe must come before Paint, or it would cover part of the new caption.
    if (!stale.IsRectEmpty())
        FillGap(dc, stale);
    Paint(dc);
    dc.Detach();
}

// An empty result stands for nothing to wipe: no caption, a hidden window or no DC. PaintClipped
// then skips the fill.
CRect CSubclassStatic::CurrentCaptionGap() const
{
    const std::wstring caption = WindowText(m_hWnd);
    if (caption.empty() || !IsWindowVisible(m_hWnd))
        return {};
    const HDC window = GetDC(m_hWnd);
    if (window == nullptr)
        return {};
    CRect gap;
    {
        CDC dc;
        dc.Attach(window);
        const WindowFontScope font(dc, m_hWnd);
        gap = CaptionGap(dc, caption);
        dc.Detach();
    }
    ReleaseDC(m_hWnd, window);
    return gap;
}

// The window's font must already be selected into `dc`, as the text is measured with it. In a
// client 200 wide the area runs from 7 to 193. A left-aligned text of 40 pixels gets a box 41 wide
// from 8 to 49 and a gap from 7 to 50; right-aligned, the gap runs from 150 to 193; centred, from
// 78 to 121.
CRect CSubclassStatic::CaptionGap(CDC& dc, const std::wstring& caption) const
{
    if (caption.empty())
        return {};
    CRect client;
    GetClientRect(m_hWnd, &client);
    CRect area = client;
    area.DeflateRect(kCaptionInset, 0);
    area.InflateRect(0, 1);
    const DWORD style = StyleOf(m_hWnd);
    const DWORD alignment = style & BS_CENTER;
    CRect box = area;
    dc.DrawText(caption, &box, CaptionFormat(style) | DT_CALCRECT);
    box.right += 1;
    const int width = box.Width();
    if (alignment == BS_CENTER) {
        box.left = area.left + (area.Width() - width) / 2;
        box.right = box.left + width;
    } else if (alignment == BS_RIGHT) {
        box.right = area.right - 1;
        box.left = box.right - width;
    } else {
        box.OffsetRect(1, 0);
    }
    CRect gap = box;
    gap.InflateRect(1, 0);
    gap.bottom += 1;
    return gap;
}

void CSubclassStatic::FillGap(CDC& dc, const CRect& gap) const
{
    const HBRUSH background = GetControlBackgroundBrush(CWnd::FromHandle(m_hWnd));
    ::FillRect(dc, &gap, background != nullptr ? background : GetSysColorBrush(COLOR_BTNFACE));
}

void CSubclassStatic::Paint(CDC& dc)
{
    if (m_groupBox)
        PaintGroupBox(dc);
    else
        PaintStatic(dc);
}

void CSubclassStatic::PaintStatic(CDC& target)
{
    CRect client;
    GetClientRect(m_hWnd, &client);
    CMemDC buffer(target, client);
    CDC& dc = buffer.GetDC();
    CWnd* window = CWnd::FromHandle(m_hWnd);
    const WindowFontScope font(dc, m_hWnd);

    // The parent chooses the brush and the text colour as it would for the native static.
    const HBRUSH brush = ParentStaticBrush(GetParent(m_hWnd), m_hWnd, dc.GetSafeHdc());
    // The parent may set up this DC while it answers, so the background mode is read only
    // afterwards. A hollow brush would leave the buffer unfilled, so the parent's background is
    // drawn instead.
    if (dc.GetBkMode() == TRANSPARENT && IsHollowBrush(brush))
        GetGlobalData().DrawParentBackground(window, &dc);
    else
        ::FillRect(dc, &client, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));

    // Set after the parent has answered, the look's colour wins over the parent's; where the look
    // leaves it open, the parent's choice stays.
    const COLORREF look = LookTextColor(window);
    const COLORREF previousColor = look != kNoControlColor ? dc.SetTextColor(look) : CLR_INVALID;
    const std::wstring text = WindowText(m_hWnd);
    CRect rect = client;
    dc.DrawText(text, &rect, TextFormat(StyleOf(m_hWnd)));
    if (previousColor != CLR_INVALID)
        dc.SetTextColor(previousColor);
}

void CSubclassStatic::PaintGroupBox(CDC& dc)
{
    if (!m_groupBox || m_hWnd == nullptr)
        return;
    CWnd* window = CWnd::FromHandle(m_hWnd);
    const WindowFontScope font(dc, m_hWnd);
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    CRect frame;
    GetClientRect(m_hWnd, &frame);
    // Puts the frame's top line at mid-height of the caption: a font 16 high gives row 7, the
    // middle of a text box that runs from row -1 to 15.
    frame.top += metrics.tmHeight / 2 - 1;

    const std::wstring caption = WindowText(m_hWnd);
    CRect gap = CaptionGap(dc, caption);

    SkinnedParameterSet parameters;
    bool alternativeAccent = false;
    if (const COLORREF surface = GetControlSurfaceColor(window, alternativeAccent); surface != kNoControlColor)
        parameters[0] = surface;
    if (CSkinnedControlRenderer* renderer =
            GetSkinnedControlRenderer(IsDarkLook(window) ? L"GROUP_BOX_METRO_BW" : L"GROUP_BOX_METRO", parameters))
        renderer->Draw(&dc, frame, 0, 255);
    else
        dc.DrawEdge(&frame, EDGE_ETCHED, BF_RECT);

    if (caption.empty())
        return;
    // The gap takes the surface's colour, which breaks the frame line behind the caption.
    FillGap(dc, gap);
    // Takes off the margins CaptionGap added, so the text lands in the box it was measured for: 7
    // to 50 becomes 8 to 49.
    gap.DeflateRect(1, 0);
    gap.bottom -= 1;
    const COLORREF look = LookTextColor(window);
    const COLORREF previousColor = dc.SetTextColor(look != kNoControlColor ? look : GetGlobalData().clrBtnText);
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(caption, &gap, CaptionFormat(StyleOf(m_hWnd)));
    // The DC may be one that came with WM_PAINT, so its background mode and text colour are put
    // back.
    dc.SetBkMode(previousMode);
    dc.SetTextColor(previousColor);
}
