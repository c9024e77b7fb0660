#include "ui/controls/CSubclassProgressCtrl.h"

#include "platform/controls/ProgressMessages.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SubclassFactory.h"
#include "ui/controls/SubclassPaint.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

const CRuntimeClass CSubclassProgressCtrl::kRuntimeClass =
    RuntimeClassFor<CSubclassProgressCtrl, CSubclassWnd>("CSubclassProgressCtrl");

namespace {

constexpr COLORREF kMarqueeColor = RGB(6, 176, 37);

// The plain colour of a bar state, for drawing without styles.
COLORREF PlainStateColor(int state)
{
    switch (state) {
    case 1:
        return RGB(218, 38, 38);
    case 2:
        return RGB(218, 203, 38);
    default:
        return RGB(6, 176, 37);
    }
}

// The colour of the sweeping highlight over a bar of that state.
COLORREF HighlightColor(int state)
{
    switch (state) {
    case 1:
        return RGB(255, 190, 180);
    case 2:
        return RGB(255, 250, 137);
    default:
        return RGB(180, 255, 170);
    }
}

// The first state image of a renderer in a DC of its own, to blend parts of it unscaled or
// stretched with the image's own alpha. The renderer keeps its strip selected into its own DC, so
// the frame is copied out.
class StripFrame {
public:
    StripFrame(CDC& target, const CSkinnedControlRenderer& renderer) : m_target(target)
    {
        BITMAP strip{};
        if (GetObjectW(renderer.GetStripBitmap(), sizeof strip, &strip) != sizeof strip || strip.bmBits == nullptr ||
            strip.bmBitsPixel != 32)
            return;
        const CSize size = renderer.GetImageSize();
        if (size.cx <= 0 || size.cy <= 0 || size.cx > strip.bmWidth || size.cy > strip.bmHeight)
            return;
        const BITMAPINFO info = platform::DibInfo(size.cx, -size.cy, 32);
        void* bits = nullptr;
        m_bitmap.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!m_bitmap || !m_source.CreateCompatibleDC(&target))
            return;
        const auto* from = static_cast<const std::byte*>(strip.bmBits);
        auto* to = static_cast<std::byte*>(bits);
        const auto rowBytes = static_cast<std::size_t>(size.cx) * 4;
        for (int y = 0; y < size.cy; ++y)
            std::memcpy(to + static_cast<std::size_t>(y) * rowBytes,
                        from + static_cast<std::size_t>(y) * static_cast<std::size_t>(strip.bmWidthBytes), rowBytes);
        m_previous = m_source.SelectObject(static_cast<HGDIOBJ>(m_bitmap.Get()));
        m_ready = true;
    }
    ~StripFrame()
    {
        if (m_ready)
            m_source.SelectObject(m_previous);
    }
    StripFrame(const StripFrame&) = delete;
    StripFrame& operator=(const StripFrame&) = delete;

    void Blend(const CRect& target, int sourceX, int sourceY, int sourceWidth, int sourceHeight)
    {
        if (!m_ready || target.IsRectEmpty() || sourceWidth <= 0 || sourceHeight <= 0)
            return;
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(m_target, target.left, target.top, target.Width(), target.Height(), m_source, sourceX, sourceY,
                   sourceWidth, sourceHeight, blend);
    }

private:
    CDC& m_target; // Outlives the frame.
    platform::GdiHandle<HBITMAP> m_bitmap;
    CDC m_source; // Declared after the bitmap: it lets the bitmap go before the bitmap is freed.
    HGDIOBJ m_previous = nullptr;
    bool m_ready = false;
};

}

CSubclassProgressCtrl* CSubclassProgressCtrl::Subclass(HWND window)
{
    return SubclassOnce<CSubclassProgressCtrl>(window, [](CSubclassProgressCtrl& made) {
        made.m_animationTimer = SetTimer(made.GetSafeHwnd(), kAnimationTimer, kAnimationPeriod, nullptr);
    });
}

DWORD CSubclassProgressCtrl::Style() const
{
    return static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
}

LRESULT CSubclassProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return 0;
    const bool vertical = (Style() & PBS_VERTICAL) != 0;
    switch (message) {
    case WM_PAINT:
        if (vertical)
            break;
        OnPaint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        if (vertical)
            break;
        return 1;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        if (vertical)
            break;
        return 0;
    case WM_TIMER:
        // A vertical bar is never painted here, so its highlight never becomes known: ticking it
        // would repaint the native bar at every tick.
        if (m_animationTimer != 0 && wParam == m_animationTimer && !vertical)
            OnAnimationTick();
        break;
    case PBM_SETMARQUEE: {
        const LRESULT result = CSubclassWnd::WindowProc(message, wParam, lParam);
        if (wParam != 0)
            SetBarState(0);
        return result;
    }
    case PBM_SETSTATE:
        SetBarState(static_cast<int>(wParam) == PBST_ERROR ? 1 : static_cast<int>(wParam) == PBST_PAUSED ? 2 : 0);
        break;
    default:
        break;
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

void CSubclassProgressCtrl::SetBarState(int state)
{
    if (state == m_barState)
        return;
    m_barState = state;
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

CRect CSubclassProgressCtrl::GetBarRect() const
{
    CRect rect;
    GetClientRect(m_hWnd, &rect);
    if ((Style() & PBS_MARQUEE) != 0)
        return rect;
    PBRANGE range{};
    SendMessageW(m_hWnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
    const auto position = static_cast<int>(SendMessageW(m_hWnd, PBM_GETPOS, 0, 0));
    if (range.iLow >= range.iHigh)
        return rect;
    rect.DeflateRect(1, 1);
    // Position times width passes 32 bits for ranges in the millions, and so may the range's
    // span. Counted from 0, the position of a range above 0 (or below it) gives a length past
    // the trough's ends: the bar stops at them, so that at the top it is full and stops sweeping.
    const int inner = std::max(rect.Width(), 0);
    const std::int64_t length =
        static_cast<std::int64_t>(position) * inner / (static_cast<std::int64_t>(range.iHigh) - range.iLow);
    rect.right = rect.left + static_cast<int>(std::clamp<std::int64_t>(length, 0, inner));
    rect.InflateRect(1, 1);
    return rect;
}

void CSubclassProgressCtrl::OnPaint(HDC given)
{
    PaintSubclassWindow(m_hWnd, given, [this](CDC& dc) { Paint(dc); });
}

void CSubclassProgressCtrl::Paint(CDC& target)
{
    CWnd* window = CWnd::FromHandle(m_hWnd);
    CRect client;
    GetClientRect(m_hWnd, &client);
    CMemDC buffer(target, client);
    CDC& dc = buffer.GetDC();
    const HBRUSH background = GetControlBackgroundBrush(window);
    ::FillRect(dc, &client, background != nullptr ? background : GetSysColorBrush(COLOR_BTNFACE));

    const bool marquee = (Style() & PBS_MARQUEE) != 0;
    const SkinnedParameterSet parameters{{WORD{0}, GetControlBackgroundColor(window)},
                                         {WORD{1}, marquee ? kMarqueeColor : HighlightColor(m_barState)}};
    CSkinnedControlRenderer* trough = GetSkinnedControlRenderer(L"PROGRESS_BACKGROUND_METRO", parameters);
    CSkinnedControlRenderer* bar = GetSkinnedControlRenderer(L"PROGRESS_BAR_METRO", parameters);
    CSkinnedControlRenderer* highlight = GetSkinnedControlRenderer(L"PROGRESS_HIGHLIGHT_METRO", parameters);
    CSkinnedControlRenderer* segment =
        marquee ? GetSkinnedControlRenderer(L"PROGRESS_BAR_MARQUEE", parameters) : nullptr;
    const CRect barRect = GetBarRect();

    if (segment != nullptr) {
        if (trough != nullptr)
            trough->Draw(&dc, client, 0, 255);
        PaintSweep(dc, *segment, nullptr, barRect);
        return;
    }
    if (trough != nullptr && bar != nullptr && highlight != nullptr) {
        trough->Draw(&dc, client, 0, 255);
        bar->Draw(&dc, barRect, static_cast<UINT>(m_barState), 255);
        PaintSweep(dc, *highlight, bar, barRect);
        return;
    }
    // Without its styles the bar keeps still: a zero width stops the tick's repaints.
    m_highlightWidth = 0;
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    ::FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (!barRect.IsRectEmpty() && barRect.Width() > 2 && barRect.Height() > 2) {
        CRect inner = barRect;
        inner.DeflateRect(1, 1);
        dc.FillSolidRect(&inner, PlainStateColor(m_barState));
    }
}

void CSubclassProgressCtrl::PaintSweep(CDC& dc, CSkinnedControlRenderer& highlight, CSkinnedControlRenderer* bar,
                                       const CRect& barRect)
{
    if (bar != nullptr) {
        // The shine swells to half opacity while the highlight crosses the middle of the bar.
        double x = static_cast<double>(m_highlightPosition) / (barRect.Width() + 1);
        if (x < 0 || x > 1)
            x = 0;
        else if (x > 0.5)
            x = 1 - x;
        if (const auto alpha = static_cast<BYTE>(x * 255); alpha != 0)
            bar->DrawState(&dc, barRect, 4, true, true, true, true, alpha);
    }

    if (m_highlightWidth <= 0) {
        m_highlightWidth = highlight.GetImageSize().cx;
        m_highlightPosition = static_cast<int>(-2.5 * m_highlightWidth);
    }
    if (barRect.Width() <= 2 || m_highlightPosition + m_highlightWidth <= barRect.left ||
        m_highlightPosition >= barRect.right)
        return;
    // The segment stays inside the frame's columns and runs from the bar's top to its bottom.
    const int left = std::max(m_highlightPosition, barRect.left + 1);
    const int sourceX = left - m_highlightPosition;
    const int width = std::min(barRect.right - 1 - left, m_highlightWidth - sourceX);
    if (width <= 0)
        return;
    const CSize frame = highlight.GetImageSize();
    const int margin = std::min<int>(highlight.Header().top, frame.cy);
    StripFrame source(dc, highlight);
    const int marginRows = std::min(margin, barRect.Height());
    source.Blend(CRect(left, barRect.top, left + width, barRect.top + marginRows), sourceX, 0, width, marginRows);
    source.Blend(CRect(left, barRect.top + marginRows, left + width, barRect.bottom), sourceX, margin, width,
                 frame.cy - margin);
}

void CSubclassProgressCtrl::OnAnimationTick()
{
    const CRect bar = GetBarRect();
    if (bar.IsRectEmpty())
        return;
    if (m_highlightWidth < 0) {
        InvalidateRect(m_hWnd, &bar, FALSE);
        return;
    }
    if (m_highlightWidth == 0)
        return;
    const int width = bar.Width();
    const int previous = m_highlightPosition;
    m_highlightPosition += kAnimationStep;
    // Leaving the bar, the highlight must be wiped once.
    if (previous < width && m_highlightPosition > width)
        InvalidateRect(m_hWnd, &bar, FALSE);
    if (m_highlightPosition > width) {
        if ((Style() & PBS_MARQUEE) != 0) {
            m_highlightPosition = -m_highlightWidth;
        } else {
            PBRANGE range{};
            SendMessageW(m_hWnd, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
            const auto position = static_cast<int>(SendMessageW(m_hWnd, PBM_GETPOS, 0, 0));
            if (position < range.iHigh) {
                m_highlightPosition = -3 * m_highlightWidth;
            } else {
                // A full bar parks the highlight out of sight, so that it costs no repaint.
                CRect client;
                GetClientRect(m_hWnd, &client);
                m_highlightPosition = client.Width();
            }
        }
    }
    if (m_highlightPosition < bar.right && m_highlightPosition + m_highlightWidth > bar.left)
        InvalidateRect(m_hWnd, &bar, FALSE);
}
