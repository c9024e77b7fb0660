#pragma once
// A device context wrapper. The object owns the DC it holds: the destructor deletes a DC still
// attached, so a DC given out by the window manager is detached (or held by CPaintDC,
// CClientDC or CWindowDC, which give it back) before the object dies. Selections answer the
// handle selected before, which SelectObject takes back.
#include "platform/base/Types.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/DrawState.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CRect.h"
#include "platform/mfc/core/CSize.h"

#include <string>

class CBitmap;
class CBrush;
class CFont;
class CPen;
class CRgn;

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // Takes ownership of `dc`; false for a null handle or when the object holds one already.
    BOOL Attach(HDC dc);
    // Gives the DC up without deleting it.
    HDC Detach();
    // A memory DC compatible with `dc` (the screen when null).
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // Selections. Each answers the handle selected before (null on failure).
    HPEN SelectObject(CPen* pen);
    HBRUSH SelectObject(CBrush* brush);
    HFONT SelectObject(CFont* font);
    HBITMAP SelectObject(CBitmap* bitmap);
    // The region (device coordinates) becomes the clip; answers the clip's kind.
    int SelectObject(CRgn* region);
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    HGDIOBJ SelectStockObject(int index);

    // Colours and modes.
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int GetROP2() const { return ::GetROP2(m_hDC); }
    int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
    int GetPolyFillMode() const { return ::GetPolyFillMode(m_hDC); }
    int SetArcDirection(int direction) { return ::SetArcDirection(m_hDC, direction); }
    int GetArcDirection() const { return ::GetArcDirection(m_hDC); }
    // The brush origin, in device coordinates; the setter answers the previous one.
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
    CPoint GetBrushOrg() const;
    int GetDeviceCaps(int index) const;

    // Origins; each setter answers the previous origin.
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const;

    // The mapping mode (the previous one, 0 when refused), and saved states: SaveDC answers the
    // level, RestoreDC(-1) goes back to the latest.
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    BOOL RestoreDC(int level) { return ::RestoreDC(m_hDC, level); }

    // Clipping; each answers the clip's kind afterwards.
    int IntersectClipRect(int left, int top, int right, int bottom)
    {
        return ::IntersectClipRect(m_hDC, left, top, right, bottom);
    }
    int IntersectClipRect(const RECT* rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int ExcludeClipRect(int left, int top, int right, int bottom)
    {
        return ::ExcludeClipRect(m_hDC, left, top, right, bottom);
    }
    int ExcludeClipRect(const RECT* rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int SelectClipRgn(CRgn* region);
    int GetClipBox(RECT* box) const { return ::GetClipBox(m_hDC, box); }

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    BOOL Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
    BOOL Rectangle(const RECT* rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
    BOOL Ellipse(const RECT* rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL PolyPolygon(const POINT* points, const INT* counts, int polygons)
    {
        return ::PolyPolygon(m_hDC, points, counts, polygons);
    }
    BOOL PolyPolyline(const POINT* points, const DWORD* counts, int polylines)
    {
        return polylines >= 0 && ::PolyPolyline(m_hDC, points, counts, static_cast<DWORD>(polylines));
    }
    BOOL Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
    {
        return ::Arc(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    }
    BOOL Arc(const RECT* rect, POINT start, POINT end)
    {
        return Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
    }
    BOOL ArcTo(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
    {
        return ::ArcTo(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    }
    BOOL ArcTo(const RECT* rect, POINT start, POINT end)
    {
        return ArcTo(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
    }
    BOOL AngleArc(int x, int y, int radius, float startAngle, float sweepAngle)
    {
        return radius >= 0 && ::AngleArc(m_hDC, x, y, static_cast<DWORD>(radius), startAngle, sweepAngle);
    }
    BOOL Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
    {
        return ::Pie(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    }
    BOOL Pie(const RECT* rect, POINT start, POINT end)
    {
        return Pie(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
    }
    BOOL Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
    {
        return ::Chord(m_hDC, left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    }
    BOOL Chord(const RECT* rect, POINT start, POINT end)
    {
        return Chord(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
    }
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height)
    {
        return ::RoundRect(m_hDC, left, top, right, bottom, width, height);
    }
    BOOL RoundRect(const RECT* rect, POINT corner)
    {
        return RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y);
    }
    void FillRect(const RECT* rect, CBrush* brush);
    void FrameRect(const RECT* rect, CBrush* brush);
    BOOL FillRgn(CRgn* region, CBrush* brush);
    BOOL FrameRgn(CRgn* region, CBrush* brush, int width, int height);
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF SetPixel(POINT point, COLORREF color) { return SetPixel(point.x, point.y, color); }

    // Fills the rectangle (right and bottom edges excluded) with the colour, whatever the
    // background mode; the colour stays the DC's background colour afterwards, as text drawn
    // next with an opaque background relies on.
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    // A one-pixel frame inside the rectangle: the top and left edges in one colour, the bottom
    // and right edges in the other.
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);

    // The drag frame of a rubber band: the band of thickness `size` inside `rect` is XORed with
    // the brush (the halftone brush when null). With `lastRect` the band drawn last time (of
    // `lastSize`, with `lastBrush`, by default the same brush) is XORed away first, so a call
    // with the same arguments as the last one removes the frame. A zero size draws nothing.
    void DrawDragRect(const RECT* rect, SIZE size, const RECT* lastRect, SIZE lastSize, CBrush* brush = nullptr,
                      CBrush* lastBrush = nullptr);
    // The 8 x 8 checkerboard of the text and background colours, made once for the process.
    static CBrush* GetHalftoneBrush();
    BOOL DrawEdge(RECT* rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    void DrawFocusRect(const RECT* rect) { ::DrawFocusRect(m_hDC, rect); }
    // A bitmap or a text at `point` in a box of `size` (0 x 0: its own), drawn as `flags` (DSS_)
    // say; a text with `prefixText` shows "&" marks as access keys, `textLength` 0 runs to its
    // zero. DSS_MONO paints with the brush.
    BOOL DrawState(CPoint point, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr);
    BOOL DrawState(CPoint point, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush = nullptr);
    BOOL DrawState(CPoint point, CSize size, LPCWSTR text, UINT flags, BOOL prefixText = TRUE, int textLength = 0,
                   HBRUSH brush = nullptr);
    BOOL DrawState(CPoint point, CSize size, LPCWSTR text, UINT flags, BOOL prefixText, int textLength, CBrush* brush);

    // Text in the selected font.
    int DrawText(const std::wstring& text, RECT* rect, UINT format);
    int DrawText(LPCWSTR text, int count, RECT* rect, UINT format);
    BOOL TextOut(int x, int y, const std::wstring& text);
    BOOL TextOut(int x, int y, LPCWSTR text, int count);
    CSize GetTextExtent(const std::wstring& text) const;
    CSize GetTextExtent(LPCWSTR text, int count) const;
    BOOL GetTextMetrics(TEXTMETRICW* metrics) const { return ::GetTextMetricsW(m_hDC, metrics); }
    // Where TextOut places its line against its point (TA_ flags); answers the alignment before.
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const std::wstring& text, const INT* advances = nullptr)
    {
        return ::ExtTextOutW(m_hDC, x, y, options, rect, text.c_str(), static_cast<UINT>(text.size()), advances);
    }

    // Pixels between DCs (logical coordinates on both sides).
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }
    BOOL AlphaBlend(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, BLENDFUNCTION blend);

    HDC m_hDC = nullptr;

private:
    // XORs the band of thickness `size` inside `rect` with the selected brush.
    void InvertFrame(const RECT& rect, SIZE size);
};
