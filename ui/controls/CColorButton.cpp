/*
 * Shows one stored colour as a filled rectangle with a one-pixel frame. SetColor and a change of
 * the enabled state only invalidate the window; Paint then reads the colour and that state afresh
 * when WM_PAINT arrives. Neither painting nor erasing reaches the base class, so Paint has to fill
 * the whole client area itself.
 */
#include "ui/controls/CColorButton.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "ui/dialogs/CSkinnedDialog.h"

const CRuntimeClass CColorButton::kRuntimeClass = RuntimeClassFor<CColorButton, CWnd>("CColorButton");

// Destroying the window here, while the object is still a CColorButton, lets the messages sent
// during destruction reach this class's WindowProc.
CColorButton::~CColorButton()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

void CColorButton::SetColor(COLORREF color)
{
    m_color = color;
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

LRESULT CColorButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ENABLE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // Paint picks pen and brush by the enabled state, so the picture on screen is stale once
        // that state changes.
        Invalidate(FALSE);
        return result;
    }
    case WM_ERASEBKGND:
        // The paint covers the whole client area.
        return TRUE;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

HBRUSH CColorButton::DialogBackgroundBrush() const
{
    const HWND parent = ::GetParent(m_hWnd);
    if (parent == nullptr)
        return nullptr;
    // The cast gives null both for a parent without a permanent object and for one of another
    // class; Paint then falls back to the button face colour.
    auto* dialog = dynamic_cast<CSkinnedDialog*>(CWnd::FromHandlePermanent(parent));
    return dialog != nullptr ? dialog->GetBackgroundBrush() : nullptr;
}

void CColorButton::Paint()
{
    PAINTSTRUCT painting{};
    const HDC dc = BeginPaint(m_hWnd, &painting);
    if (dc == nullptr)
        return;
    const CGlobalData& colours = GetGlobalData();
    const bool enabled = IsWindowEnabled() != FALSE;
    const platform::GdiHandle<HPEN> pen(CreatePen(PS_SOLID, 1, enabled ? colours.clrBtnText : colours.clrGrayedText));
    // Stays empty when the dialog's brush is used: that one is borrowed, and only a brush created
    // here may be released here.
    platform::GdiHandle<HBRUSH> ownBrush;
    HBRUSH brush = enabled ? nullptr : DialogBackgroundBrush();
    if (brush == nullptr) {
        ownBrush.Reset(CreateSolidBrush(enabled ? m_color : colours.clrBtnFace));
        brush = ownBrush.Get();
    }
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const HGDIOBJ oldPen = SelectObject(dc, pen.Get());
    const HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    // The old objects go back before pen and ownBrush are released at the end of the scope, as GDI
    // does not delete a pen or brush that is still selected.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    EndPaint(m_hWnd, &painting);
}
