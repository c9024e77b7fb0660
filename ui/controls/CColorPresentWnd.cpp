#include "ui/controls/CColorPresentWnd.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"

const CRuntimeClass CColorPresentWnd::kRuntimeClass = RuntimeClassFor<CColorPresentWnd, CWnd>("CColorPresentWnd");

const MessageMap* CColorPresentWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CColorPresentWnd::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CColorPresentWnd::OnEraseBkgnd>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CColorPresentWnd::CColorPresentWnd(COLORREF initialColor) : m_initialColor(initialColor), m_currentColor(initialColor)
{
}

CColorPresentWnd::~CColorPresentWnd() = default;

void CColorPresentWnd::SetCurrentColor(COLORREF colour)
{
    m_currentColor = colour;
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CColorPresentWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int height = client.bottom;
    const int half = height / 2;
    // For an odd height the lower fill starts one row above the upper one's end, so the middle
    // row shows the initial colour.
    const RECT upper{0, 0, client.right, height - half};
    const RECT lower{0, half, client.right, height};
    const platform::GdiHandle<HBRUSH> current(::CreateSolidBrush(m_currentColor));
    const platform::GdiHandle<HBRUSH> initial(::CreateSolidBrush(m_initialColor));
    ::FillRect(dc.GetSafeHdc(), &upper, current.Get());
    ::FillRect(dc.GetSafeHdc(), &lower, initial.Get());
}

BOOL CColorPresentWnd::OnEraseBkgnd(HDC /*dc*/)
{
    return TRUE;
}
