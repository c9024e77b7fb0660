#include "platform/mfc/core/CDC.h"

#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CPen.h"
#include "platform/mfc/core/CRgn.h"

#include <algorithm>

CDC::~CDC()
{
    DeleteDC();
}

BOOL CDC::Attach(HDC dc)
{
    if (dc == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = dc;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC dc = m_hDC;
    m_hDC = nullptr;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc)
{
    if (m_hDC != nullptr)
        return FALSE;
    return Attach(::CreateCompatibleDC(dc != nullptr ? dc->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

HPEN CDC::SelectObject(CPen* pen)
{
    return static_cast<HPEN>(::SelectObject(m_hDC, pen != nullptr ? pen->m_hObject : nullptr));
}

HBRUSH CDC::SelectObject(CBrush* brush)
{
    return static_cast<HBRUSH>(::SelectObject(m_hDC, brush != nullptr ? brush->m_hObject : nullptr));
}

HFONT CDC::SelectObject(CFont* font)
{
    return static_cast<HFONT>(::SelectObject(m_hDC, font != nullptr ? font->m_hObject : nullptr));
}

HBITMAP CDC::SelectObject(CBitmap* bitmap)
{
    return static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap != nullptr ? bitmap->m_hObject : nullptr));
}

int CDC::SelectObject(CRgn* region)
{
    return SelectClipRgn(region);
}

HGDIOBJ CDC::SelectStockObject(int index)
{
    const HGDIOBJ stock = GetStockObject(index);
    return stock != nullptr ? ::SelectObject(m_hDC, stock) : nullptr;
}

int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hDC, index);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT previous{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetWindowOrg() const
{
    POINT origin{0, 0};
    ::GetWindowOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT previous{0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetBrushOrg() const
{
    POINT origin{0, 0};
    ::GetBrushOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT previous{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::GetViewportOrg() const
{
    POINT origin{0, 0};
    ::GetViewportOrgEx(m_hDC, &origin);
    return origin;
}

int CDC::SelectClipRgn(CRgn* region)
{
    return ::SelectClipRgn(m_hDC, region != nullptr ? static_cast<HRGN>(*region) : nullptr);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous{0, 0};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    ::FillRect(m_hDC, rect, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    ::FrameRect(m_hDC, rect, brush != nullptr ? static_cast<HBRUSH>(*brush) : nullptr);
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    if (region == nullptr || brush == nullptr)
        return FALSE;
    return ::FillRgn(m_hDC, *region, *brush);
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    if (region == nullptr || brush == nullptr)
        return FALSE;
    return ::FrameRgn(m_hDC, *region, *brush, width, height);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    ::SetBkColor(m_hDC, color);
    const HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(m_hDC, rect, brush);
    ::DeleteObject(brush);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    const RECT rect{x, y, x + width, y + height};
    FillSolidRect(&rect, color);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    FillSolidRect(x + width - 1, y, 1, height, bottomRight);
    FillSolidRect(x, y + height - 1, width, 1, bottomRight);
}

void CDC::InvertFrame(const RECT& rect, SIZE size)
{
    CRect outside(rect);
    outside.NormalizeRect();
    if (outside.IsRectEmpty() || (size.cx <= 0 && size.cy <= 0))
        return;
    // The inside left over by the band; a band wider than half the rectangle covers it all.
    const int innerLeft = std::min<int>(outside.left + std::max<int>(size.cx, 0), outside.right);
    const int innerRight = std::max<int>(outside.right - std::max<int>(size.cx, 0), innerLeft);
    const int innerTop = std::min<int>(outside.top + std::max<int>(size.cy, 0), outside.bottom);
    const int innerBottom = std::max<int>(outside.bottom - std::max<int>(size.cy, 0), innerTop);
    // Four bands that never overlap, so each pixel of the frame is XORed once.
    const RECT bands[4] = {
        {outside.left, outside.top, outside.right, innerTop},
        {outside.left, innerBottom, outside.right, outside.bottom},
        {outside.left, innerTop, innerLeft, innerBottom},
        {innerRight, innerTop, outside.right, innerBottom},
    };
    for (const RECT& band : bands) {
        if (band.right > band.left && band.bottom > band.top)
            ::PatBlt(m_hDC, band.left, band.top, band.right - band.left, band.bottom - band.top, PATINVERT);
    }
}

void CDC::DrawDragRect(const RECT* rect, SIZE size, const RECT* lastRect, SIZE lastSize, CBrush* brush,
                       CBrush* lastBrush)
{
    if (brush == nullptr)
        brush = GetHalftoneBrush();
    if (lastBrush == nullptr)
        lastBrush = brush;
    // XOR undoes itself: inverting the old band and then the new one leaves their common part
    // as it was, which is exactly the update between the two frames.
    if (lastRect != nullptr) {
        const HGDIOBJ previous = ::SelectObject(m_hDC, lastBrush->m_hObject);
        InvertFrame(*lastRect, lastSize);
        ::SelectObject(m_hDC, previous);
    }
    if (rect != nullptr) {
        const HGDIOBJ previous = ::SelectObject(m_hDC, brush->m_hObject);
        InvertFrame(*rect, size);
        ::SelectObject(m_hDC, previous);
    }
}

CBrush* CDC::GetHalftoneBrush()
{
    // Never destroyed: DCs of any thread may paint with it until the process ends.
    static CBrush* const halftone = [] {
        const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
        CBitmap pattern;
        pattern.CreateBitmap(8, 8, 1, 1, rows);
        auto* brush = new CBrush;
        brush->CreatePatternBrush(&pattern);
        return brush;
    }();
    return halftone;
}

int CDC::DrawText(const std::wstring& text, RECT* rect, UINT format)
{
    return DrawText(text.c_str(), static_cast<int>(text.size()), rect, format);
}

int CDC::DrawText(LPCWSTR text, int count, RECT* rect, UINT format)
{
    return ::DrawTextW(m_hDC, text, count, rect, format);
}

BOOL CDC::TextOut(int x, int y, const std::wstring& text)
{
    return TextOut(x, y, text.c_str(), static_cast<int>(text.size()));
}

BOOL CDC::TextOut(int x, int y, LPCWSTR text, int count)
{
    return ::TextOutW(m_hDC, x, y, text, count);
}

CSize CDC::GetTextExtent(const std::wstring& text) const
{
    return GetTextExtent(text.c_str(), static_cast<int>(text.size()));
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const
{
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hDC, text, count, &size);
    return size;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    return ::BitBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, sourceX, sourceY, rop);
}

BOOL CDC::AlphaBlend(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, BLENDFUNCTION blend)
{
    return ::AlphaBlend(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, sourceX, sourceY,
                        sourceWidth, sourceHeight, blend);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source != nullptr ? source->GetSafeHdc() : nullptr, sourceX, sourceY,
                        sourceWidth, sourceHeight, rop);
}

BOOL CDC::DrawState(CPoint point, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush)
{
    return ::DrawStateW(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, point.x, point.y, size.cx, size.cy,
                        (flags & ~0x000Fu) | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint point, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush)
{
    return DrawState(point, size, bitmap != nullptr ? static_cast<HBITMAP>(bitmap->GetSafeHandle()) : nullptr, flags,
                     brush != nullptr ? static_cast<HBRUSH>(brush->GetSafeHandle()) : nullptr);
}

BOOL CDC::DrawState(CPoint point, CSize size, LPCWSTR text, UINT flags, BOOL prefixText, int textLength, HBRUSH brush)
{
    return ::DrawStateW(m_hDC, brush, nullptr, reinterpret_cast<LPARAM>(text), static_cast<WPARAM>(std::max(0, textLength)),
                        point.x, point.y, size.cx, size.cy,
                        (flags & ~0x000Fu) | (prefixText ? DST_PREFIXTEXT : DST_TEXT));
}

BOOL CDC::DrawState(CPoint point, CSize size, LPCWSTR text, UINT flags, BOOL prefixText, int textLength, CBrush* brush)
{
    return DrawState(point, size, text, flags, prefixText, textLength,
                     brush != nullptr ? static_cast<HBRUSH>(brush->GetSafeHandle()) : nullptr);
}
