/*
 * Runs a button that paints itself. A press takes the mouse capture, and a release counts as a
 * click only while the capture is still held and the pointer is inside; the click goes to the
 * handler or, without one, to the parent as a command. Mouse moves and leave messages maintain the
 * hover flag that painting reads. Painting goes through a memory buffer to Draw, which lays down
 * the background first and then the title and the triangle.
 */
#include "workspace/pickers/CGridExpandButton.h"

#include "ui/controls/drawing/SymbolGlyphFont.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/mfc/looks/CDrawingManager.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/looks/CMFCVisualManagerWindows.h"
#include "platform/gdi/SystemColors.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"

#include <utility>

const MessageMap* CGridExpandButton::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_LBUTTONDOWN, &CGridExpandButton::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CGridExpandButton::OnLButtonUp>(),
        WindowMessageEntry<WM_CANCELMODE, &CGridExpandButton::OnCancelMode>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CGridExpandButton::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CGridExpandButton::OnMouseLeave>(),
        WindowMessageEntry<WM_ERASEBKGND, &CGridExpandButton::OnEraseBkgnd>(),
        WindowMessageEntry<WM_PAINT, &CGridExpandButton::OnPaint>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CGridExpandButton::CGridExpandButton(std::function<void()> onClick) : m_onClick(std::move(onClick)) {}

CGridExpandButton::~CGridExpandButton() = default;

bool CGridExpandButton::Create(CWnd& parent, const std::wstring& title, DWORD style, const RECT& rect, UINT id)
{
    return CWnd::Create(nullptr, title.c_str(), style, rect, &parent, id) != FALSE;
}

void CGridExpandButton::OnLButtonDown(UINT, CPoint)
{
    // The capture brings the release here even when the pointer has left the button, and it is the
    // only record that a press began on it.
    SetCapture();
}

void CGridExpandButton::OnLButtonUp(UINT, CPoint point)
{
    // Without the capture, the press began elsewhere or was cancelled in between.
    if (GetCapture() != this)
        return;
    ::ReleaseCapture();
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return;
    if (m_onClick) {
        // The handler may toggle the group and so move or even destroy this button.
        const std::function<void()> onClick = m_onClick;
        // Runs the local copy, because destroying the button also destroys m_onClick, which must
        // not happen to a function during its own call. No member may be touched once this
        // returns.
        onClick();
        return;
    }
    // The last parameter is zero instead of the button's window handle, so the parent can tell the
    // button only by its control id.
    if (CWnd* parent = GetParent(); parent != nullptr && parent->GetSafeHwnd() != nullptr)
        ::SendMessageW(parent->GetSafeHwnd(), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

void CGridExpandButton::OnCancelMode()
{
    Default();
    // The check leaves alone a capture that belongs to another window or is already gone.
    if (GetCapture() == this)
        ::ReleaseCapture();
}

void CGridExpandButton::OnMouseMove(UINT, CPoint)
{
    if (!m_hover) {
        m_hover = true;
        // Leave tracking ends with each leave message and has to be requested again on the next
        // entry. The hover flag limits this to one request and one repaint per entry.
        platform::TrackMouseLeave(GetSafeHwnd());
        InvalidateRect(nullptr, TRUE);
    }
    Default();
}

void CGridExpandButton::OnMouseLeave()
{
    if (!m_hover)
        return;
    m_hover = false;
    InvalidateRect(nullptr, TRUE);
}

BOOL CGridExpandButton::OnEraseBkgnd(HDC)
{
    // Painting covers the client area from a buffer, so erasing it first would only add flicker.
    return TRUE;
}

void CGridExpandButton::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC buffer(paint, client);
    Draw(buffer.GetDC(), client);
}

void CGridExpandButton::Draw(CDC& dc, const CRect& rect) const
{
    CMFCVisualManager* manager = CMFCVisualManager::GetInstance();
    COLORREF textColor = GetGlobalData().clrBarText;
    if (manager->IsKindOf(&CMFCVisualManagerWindows::kRuntimeClass)) {
        DrawWindowsBackground(dc, rect);
    } else {
        CRect face = rect;
        // The styled looks' page-button pictures have rounded ends: stretched past the button
        // they leave only their straight middle inside it.
        if (manager->IsKindOf(&CMFCVisualManagerOffice2007::kRuntimeClass)) {
            // A button 20 high grows by 4 at the top and bottom, so the picture is drawn 28 high;
            // under a height of 5 the integer division adds nothing.
            const int grow = rect.Height() / 5;
            face.top -= grow;
            face.bottom += grow;
        }
        // The fill comes before the title, so a text colour that the manager puts into textColor
        // reaches DrawText below.
        manager->OnFillOutlookPageButton(&dc, face, m_hover ? TRUE : FALSE, FALSE, textColor);
        CRect border = rect;
        manager->OnDrawOutlookPageButtonBorder(&dc, border, m_hover ? TRUE : FALSE, FALSE);
    }
    DrawText(dc, rect, textColor);
}

void CGridExpandButton::DrawWindowsBackground(CDC& dc, const CRect& rect) const
{
    const CGlobalData& data = GetGlobalData();
    const COLORREF base = m_hover ? CMFCVisualManager::GetInstance()->GetToolbarHighlightColor() : data.clrBarFace;
    CRect inside = rect;
    // Leaves the outermost pixel on every side to the border lines drawn below.
    inside.DeflateRect(1, 1);
    CDrawingManager drawing(dc);
    drawing.FillGradient(inside, CDrawingManager::PixelAlpha(base, 85), CDrawingManager::PixelAlpha(base, 110), TRUE);

    CPen light(PS_SOLID, 1, m_hover ? GetSysColor(COLOR_HIGHLIGHT) : data.clrBarHilite);
    CPen dark(PS_SOLID, 1, m_hover ? GetSysColor(COLOR_HIGHLIGHT) : data.clrBarShadow);
    const HGDIOBJ oldPen = dc.SelectObject(&light);
    dc.MoveTo(rect.left, rect.bottom - 1);
    dc.LineTo(rect.left, rect.top);
    dc.LineTo(rect.right - 1, rect.top);
    dc.SelectObject(&dark);
    dc.LineTo(rect.right - 1, rect.bottom - 1);
    // LineTo leaves out its end point, so aiming one pixel past the left edge is what paints the
    // bottom left corner, in the dark pen's colour.
    dc.LineTo(rect.left - 1, rect.bottom - 1);
    // The old pen has to be back in the context before the two local pens are destroyed, since GDI
    // does not delete a selected pen properly.
    dc.SelectObject(oldPen);
}

void CGridExpandButton::DrawText(CDC& dc, const CRect& rect, COLORREF textColor) const
{
    const COLORREF oldColor = dc.SetTextColor(textColor);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    CFont& regular = GetGlobalData().fontRegular;
    const HGDIOBJ oldFont = dc.SelectObject(&regular);

    std::wstring title;
    GetWindowText(title);
    CRect measured = rect;
    // Only measures, with the font selected above; the height then centres the title. In a button
    // from 0 to 24, a title 16 high starts at y = (0 + 24 - 16) / 2 = 4.
    dc.DrawText(title, &measured, DT_CALCRECT | DT_NOPREFIX);
    // The title starts one button height in, leaving a square for the glyph.
    dc.TextOut(rect.left + rect.Height(), (rect.top + rect.bottom - measured.Height()) / 2, title);

    LOGFONTW description{};
    regular.GetLogFont(&description);
    description.lfEscapement = 0;
    // Without a glyph font the title stands alone. The font from before the title is already kept
    // in oldFont, so this second selection needs no saving of its own.
    if (const HFONT glyphFont = ui::GetSymbolGlyphFont(description); glyphFont != nullptr) {
        dc.SelectObject(glyphFont);
        // The font's down-pointing and right-pointing triangles.
        const std::wstring glyph = m_expanded ? L"6" : L"4";
        CRect glyphRect = rect;
        dc.DrawText(glyph, &glyphRect, DT_CALCRECT | DT_NOPREFIX);
        dc.TextOut(rect.left + 2, (rect.top + rect.bottom - glyphRect.Height()) / 2, glyph);
    }
    dc.SelectObject(oldFont);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColor);
}
