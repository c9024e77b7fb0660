/*
 * Runs a child window that measures, paints and reacts to clicks like a menu entry holding a
 * layout preview. The mouse handlers keep two states: m_hover, which selects the highlighted look
 * in OnPaint, and the mouse capture, which ties a release to its press. CalcSize fills the size
 * caches that GetWidth and GetHeight return, with -1 standing for not computed yet.
 */
#include "workspace/pickers/CLayoutButton.h"

#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/bars/CMFCToolBarButton.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/mfc/looks/CMFCVisualManager.h"

#include <optional>
#include <string>
#include <utility>

const CRuntimeClass CLayoutButton::kRuntimeClass = RuntimeClassFor<CLayoutButton, CWnd>("CLayoutButton");

const MessageMap* CLayoutButton::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_MOUSEMOVE, &CLayoutButton::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CLayoutButton::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CLayoutButton::OnLButtonUp>(),
        WindowMessageEntry<WM_CANCELMODE, &CLayoutButton::OnCancelMode>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CLayoutButton::OnMouseLeave>(),
        WindowMessageEntry<WM_ERASEBKGND, &CLayoutButton::OnEraseBkgnd>(),
        WindowMessageEntry<WM_PAINT, &CLayoutButton::OnPaint>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CLayoutButton::CLayoutButton(const Layouts::LAYOUTINFO* layout, ClickHandler handler)
    : CLayoutPreview(layout, this),
      m_defaultWidth(GetScaledLayoutButtonSize()),
      m_defaultHeight(GetScaledLayoutButtonSize()),
      m_clickHandler(std::move(handler))
{
}

CLayoutButton::~CLayoutButton()
{
    // The handler may hold what the grid gave it; it goes before the preview and the window.
    m_clickHandler = nullptr;
}

void CLayoutButton::CalcSize(std::int32_t width, std::int32_t height)
{
    std::wstring text;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(text);
    m_cachedWidth = width;
    m_cachedHeight = height > 0 ? height : m_defaultHeight;

    // A device context is made only to measure a caption; without a window or text CalcRects gets
    // null.
    std::optional<CClientDC> dc;
    if (!text.empty())
        dc.emplace(this);
    const std::int32_t margin = GetScaledLayoutButtonMargin();
    RECT bounds{0, 0, m_cachedWidth, m_cachedHeight};
    const RECT margins{margin, margin, margin, margin};
    CalcRects(bounds, margins, dc ? &*dc : nullptr, text.c_str(), 1);
    // CalcRects has adjusted bounds to the size it needs, so a requested width of 0 is replaced by
    // the computed one here.
    m_cachedWidth = bounds.right - bounds.left;
    m_cachedHeight = bounds.bottom - bounds.top;
}

std::int32_t CLayoutButton::GetHeight(std::int32_t limit)
{
    // With 120 cached, a limit of 80 recomputes, while a limit of 200 or 0 returns 120. CalcSize
    // overwrites the cached width as well.
    if (m_cachedHeight < 0 || (limit > 0 && limit < m_cachedHeight))
        CalcSize(0, limit);
    return m_cachedHeight;
}

std::int32_t CLayoutButton::GetWidth(std::int32_t limit)
{
    if (m_cachedWidth < 0 || (limit > 0 && limit < m_cachedWidth))
        CalcSize(limit, 0);
    return m_cachedWidth;
}

void CLayoutButton::OnMouseMove(UINT /*flags*/, CPoint /*point*/)
{
    if (!m_hover) {
        m_hover = true;
        // A leave message comes once per request, so tracking starts anew at each entry; m_hover
        // keeps further moves from repeating the request and the repaint.
        platform::TrackMouseLeave(GetSafeHwnd());
        Invalidate(TRUE);
    }
    Default();
}

void CLayoutButton::OnMouseLeave()
{
    if (m_hover) {
        m_hover = false;
        Invalidate(TRUE);
    }
}

void CLayoutButton::OnLButtonDown(UINT /*flags*/, CPoint /*point*/)
{
    // With the capture, the release arrives here even when the pointer has left the window.
    SetCapture();
}

void CLayoutButton::OnLButtonUp(UINT /*flags*/, CPoint point)
{
    // Without the capture no press is pending here, for instance because OnCancelMode ended it, so
    // the release is no click.
    if (::GetCapture() != GetSafeHwnd())
        return;
    ::ReleaseCapture();
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point) && m_clickHandler) {
        // The handler may destroy this button (the grid rebuilds or closes); a copy outlives it.
        const ClickHandler handler = m_clickHandler;
        handler();
    }
}

void CLayoutButton::OnCancelMode()
{
    if (::GetCapture() == GetSafeHwnd())
        ::ReleaseCapture();
    Default();
}

BOOL CLayoutButton::OnEraseBkgnd(HDC /*dc*/)
{
    // OnPaint fills the whole client area through a buffer, so erasing first would only add
    // flicker.
    return TRUE;
}

void CLayoutButton::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // The buffer reaches the window when it is destroyed, which happens before paint is destroyed
    // because it was made later.
    CMemDC buffer(paint, client);
    CDC& dc = buffer.GetDC();

    // The visual manager colours menu entries by their button; a plain one stands in for this
    // window, on this window's parent and disabled with it.
    CMFCToolBarMenuButton standIn;
    standIn.OnChangeParentWnd(GetParent());
    if (!IsWindowEnabled())
        standIn.SetStyle(standIn.GetStyle() | TBBS_DISABLED);

    ::FillRect(dc.GetSafeHdc(), &client, static_cast<HBRUSH>(GetGlobalData().brBarFace.GetSafeHandle()));
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    COLORREF textColour = look->GetMenuItemTextColor(&standIn, m_hover ? TRUE : FALSE, FALSE);
    // The highlight may change textColour, so the caption has to be drawn after it.
    if (m_hover)
        look->OnHighlightMenuItem(&dc, &standIn, client, textColour);
    DrawCaption(&dc, textColour);
    RecalcItems();
    Draw(&dc);
}
