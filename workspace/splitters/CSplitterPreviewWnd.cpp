#include "workspace/splitters/CSplitterPreviewWnd.h"

#include "platform/mfc/core/WindowMessageEntries.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/PaintFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/window/InputFunctions.h"

BOOL CWorkingAreaWnd::CSplitterHandler::CSplitterPreviewWnd::PreTranslateMessage(MSG* message)
{
    switch (message->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        // As if the press were on the working area, at the same place of the screen.
        CWorkingAreaWnd& area = m_handler.GetWorkingArea();
        if (area.GetSafeHwnd() == nullptr)
            return TRUE;
        POINT point = platform::messagemap::PointFrom(message->lParam);
        ::MapWindowPoints(m_hWnd, area.GetSafeHwnd(), &point, 1);
        MSG forwarded = *message;
        forwarded.hwnd = area.GetSafeHwnd();
        forwarded.lParam = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
        area.PreTranslateMessage(&forwarded);
        return TRUE;
    }
    default:
        return CWnd::PreTranslateMessage(message);
    }
}

LRESULT CWorkingAreaWnd::CSplitterHandler::CSplitterPreviewWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETCURSOR: {
        CWorkingAreaWnd& area = m_handler.GetWorkingArea();
        if (area.GetSafeHwnd() != nullptr)
            return area.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(area.GetSafeHwnd()), lParam);
        return TRUE;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        PaintPattern();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CWorkingAreaWnd::CSplitterHandler::CSplitterPreviewWnd::PaintPattern()
{
    PAINTSTRUCT paint{};
    const HDC dc = ::BeginPaint(m_hWnd, &paint);
    if (dc == nullptr)
        return;
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc, &client, m_handler.GetPatternBrush());
    ::EndPaint(m_hWnd, &paint);
}
