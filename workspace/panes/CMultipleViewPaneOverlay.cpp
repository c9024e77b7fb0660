// The pane overlay: a large coloured outline with a centred label, or a prohibited sign for a
// reason the pane cannot take part, drawn over a picture of the whole pane. The picture is
// cached; views that paint while the overlay is shown update only their own part of it, so the
// screen shows their latest content with the overlay on top.
#include "frames/bars/CQuenryStatusBar.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CFont.h"
#include "platform/mfc/core/CPen.h"
#include "platform/window/PaintFunctions.h"
#include "studies/ApplicationFrames.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/I3DView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/panes/PaneDrawing.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace {

// Overlay texts that name a reason instead of a label begin so.
constexpr std::wstring_view kReasonPrefix = L"#NA_";
// The font mapper's default clipping.
constexpr BYTE kDefaultClipPrecision = 0;

// The pane's client area including its views' windows, which the pane's own device contexts
// leave out: the overlay is captured from and drawn over all of it.
class PaneSurfaceDC : public CDC {
public:
    // The window handle is kept from the start because the destructor must hand the context back
    // to the same window.
    explicit PaneSurfaceDC(CWnd& pane) : m_window(pane.GetSafeHwnd())
    {
        Attach(::GetDCEx(m_window, nullptr, DCX_CACHE));
    }
    ~PaneSurfaceDC() override
    {
        // Detach gives up the handle first, so the base class has nothing left to delete: a
        // context from GetDCEx has to be released, not deleted.
        if (GetSafeHdc() != nullptr)
            ::ReleaseDC(m_window, Detach());
    }
    PaneSurfaceDC(const PaneSurfaceDC&) = delete;
    PaneSurfaceDC& operator=(const PaneSurfaceDC&) = delete;

private:
    HWND m_window;
};

// A memory context with one bitmap selected for its life.
class SelectedBitmap {
public:
    // m_previous stays null both when the memory context cannot be created and when the bitmap
    // cannot be selected, so IsReady covers both failures. GDI lets a bitmap be selected into one
    // context at a time, so two of these must not hold the same bitmap at once.
    SelectedBitmap(CDC* reference, CBitmap& bitmap)
    {
        if (m_dc.CreateCompatibleDC(reference))
            m_previous = m_dc.SelectObject(&bitmap);
    }
    ~SelectedBitmap()
    {
        // Putting the previous bitmap back frees the caller's bitmap for another context, or for
        // deletion.
        if (m_previous != nullptr)
            m_dc.SelectObject(m_previous);
    }
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;

    bool IsReady() const { return m_previous != nullptr; }
    CDC& DC() { return m_dc; }

private:
    CDC m_dc;
    HGDIOBJ m_previous = nullptr;
};

RECT Inset(const RECT& rect, int by)
{
    return RECT{rect.left + by, rect.top + by, rect.right - by, rect.bottom - by};
}

// Centres the text in the area in the largest size that allows each character a square cell. Empty
// text or an area without width or height draws nothing.
void DrawLabel(CDC& dc, const RECT& area, const std::wstring& text, COLORREF colour)
{
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (text.empty() || width <= 0 || height <= 0)
        return;
    // In an area of 710 x 510, a three-character text gets min(510, 236) = 236. A text with more
    // characters than the area has pixels across comes to 0 and is not drawn.
    const int characterHeight = std::min(height, width / static_cast<int>(text.size()));
    if (characterHeight <= 0)
        return;
    CFont font;
    if (!font.CreateFont(characterHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                         kDefaultClipPrecision, DEFAULT_QUALITY, FF_SWISS, L"Arial"))
        return;
    const HFONT previousFont = dc.SelectObject(&font);
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF previousColour = dc.GetTextColor();
    const CSize extent = dc.GetTextExtent(text);
    const int x = area.left + (width - extent.cx + 1) / 2;
    const int y = area.top + (height - extent.cy + 1) / 2;
    // A black halo keeps the label readable on any image.
    dc.SetTextColor(RGB(0, 0, 0));
    // The four diagonal neighbours are drawn in black before the coloured text goes over the
    // middle.
    constexpr POINT kHalo[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const POINT offset : kHalo)
        dc.TextOut(x + offset.x, y + offset.y, text);
    dc.SetTextColor(colour);
    dc.TextOut(x, y, text);
    dc.SetTextColor(previousColour);
    dc.SetBkMode(previousMode);
    // The font must leave the context before the local CFont goes out of scope and deletes it.
    dc.SelectObject(previousFont);
}

// Draws a circle with a diagonal bar from upper right to lower left. For a client of 800 x 600, d
// is 15, the inset is max(19, 100) = 100 and the area is 600 x 400, so the centre is (400, 300), r
// is 200, s is 141 and the coloured pen is 18 wide.
void DrawProhibitedSign(CDC& dc, const RECT& client, int d, COLORREF colour)
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // The d + 4 term takes over in very small panes, where a sixth of the shorter side would be
    // less than that.
    const RECT area = Inset(client, std::max(d + 4, std::min(width, height) / 6));
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    const int cx = (area.left + area.right) / 2;
    const int cy = (area.top + area.bottom) / 2;
    const int r = std::min((area.bottom - area.top) / 2, (area.right - area.left) / 2);
    // 0.707 approximates the cosine of 45 degrees, so the bar's ends lie on the circle.
    const int s = static_cast<int>(0.707 * r);
    const int penWidth = static_cast<int>(1.25 * d);
    CPen black(PS_SOLID, penWidth + 2, RGB(0, 0, 0));
    CPen coloured(PS_SOLID, penWidth, colour);
    // Without the null brush, Ellipse would fill the circle and hide both the bar and the picture
    // beneath.
    const HGDIOBJ previousBrush = dc.SelectStockObject(NULL_BRUSH);
    const HPEN previousPen = dc.SelectObject(&black);
    // The black pass comes first and is two units wider, which leaves a dark edge on both sides of
    // the coloured lines.
    for (CPen* pen : {&black, &coloured}) {
        dc.SelectObject(pen);
        dc.MoveTo(cx + s, cy - s);
        dc.LineTo(cx - s, cy + s);
        dc.Ellipse(cx - r, cy - r, cx + r, cy + r);
    }
    dc.SelectObject(previousPen);
    dc.SelectObject(previousBrush);
}

}

// A fortieth of the shorter side, but at least 2: 800 x 600 gives 15, 120 x 120 gives 3 and 100 x
// 100 gives 2.
std::int32_t CMultipleViewPane::GetOverlayFrameThickness(std::int32_t width, std::int32_t height)
{
    const std::int32_t d = std::min(height / 40, width / 40);
    return d < 3 ? 2 : d;
}

// Puts the overlay up, or changes the colour and text of one already shown. It returns false
// without touching the stored colour and text when there is no window, no context or no captured
// picture.
bool CMultipleViewPane::ShowPaneOverlay(COLORREF color, const wchar_t* text)
{
    if (GetSafeHwnd() == nullptr)
        return false;
    RECT client{};
    GetClientRect(&client);
    PaneSurfaceDC windowDc(*this);
    if (windowDc.GetSafeHdc() == nullptr)
        return false;
    // Captured on the first call only; while the overlay is up, another capture would take the
    // overlay itself into the picture.
    if (m_overlayBitmap == nullptr) {
        // A 3D view's drawing is not in the window until it paints its last rendering there.
        for (const Cell& cell : m_cells) {
            if (auto* volume = dynamic_cast<I3DView*>(cell.view))
                volume->PaintSnapshot();
        }
        auto bitmap = std::make_unique<CBitmap>();
        if (!bitmap->CreateCompatibleBitmap(&windowDc, client.right, client.bottom))
            return false;
        // Declared after the bitmap, so that it is destroyed first and deselects it. On success
        // this happens at the end of the block, before DrawPaneOverlay selects the same bitmap
        // again.
        SelectedBitmap capture(&windowDc, *bitmap);
        if (!capture.IsReady() || !capture.DC().BitBlt(0, 0, client.right, client.bottom, &windowDc, 0, 0, SRCCOPY))
            return false;
        m_overlayBitmap = std::move(bitmap);
    }
    m_overlayColor = color;
    m_overlayText = text != nullptr ? text : L"";

    CBitmap composed;
    // Composing off screen and copying once avoids showing the picture without its overlay in
    // between. If no bitmap can be had, the overlay is drawn straight onto the window.
    if (composed.CreateCompatibleBitmap(&windowDc, client.right, client.bottom)) {
        SelectedBitmap target(&windowDc, composed);
        if (target.IsReady()) {
            DrawPaneOverlay(&windowDc, &target.DC());
            windowDc.BitBlt(0, 0, client.right, client.bottom, &target.DC(), 0, 0, SRCCOPY);
        }
    } else {
        DrawPaneOverlay(&windowDc, &windowDc);
    }
    RefreshStatusBarTexts();
    return true;
}

// Draws the cached picture, then the frame, then the sign or label. The target must use the pane's
// client coordinates; the reference merely serves to create a compatible memory context. The
// cached bitmap must not be selected elsewhere during the call.
void CMultipleViewPane::DrawPaneOverlay(CDC* reference, CDC* target)
{
    if (target == nullptr || GetSafeHwnd() == nullptr)
        return;
    RECT client{};
    GetClientRect(&client);
    const int w = client.right;
    const int h = client.bottom;
    const int d = GetOverlayFrameThickness(w, h);
    if (m_overlayBitmap != nullptr) {
        SelectedBitmap cached(reference, *m_overlayBitmap);
        if (cached.IsReady())
            target->BitBlt(0, 0, w, h, &cached.DC(), 0, 0, SRCCOPY);
    }
    // The four bars form a band d thick, set d in from the edge. With d = 15 in 800 x 600, the
    // left bar covers x from 15 to 30 and the right one 770 to 785. Black outlines at insets 14
    // and 31 then border it on both sides.
    FillWhenNotEmpty(*target, RECT{d, d, 2 * d, h - d}, m_overlayColor);
    FillWhenNotEmpty(*target, RECT{w - 2 * d, d, w - d, h - d}, m_overlayColor);
    FillWhenNotEmpty(*target, RECT{d, d, w - d, 2 * d}, m_overlayColor);
    FillWhenNotEmpty(*target, RECT{d, h - 2 * d, w - d, h - d}, m_overlayColor);
    OutlineWhenNotEmpty(*target, Inset(client, d - 1), RGB(0, 0, 0));
    OutlineWhenNotEmpty(*target, Inset(client, 2 * d + 1), RGB(0, 0, 0));
    if (std::wstring_view(m_overlayText).starts_with(kReasonPrefix))
        DrawProhibitedSign(*target, client, d, m_overlayColor);
    else
        DrawLabel(*target, Inset(client, 3 * d), m_overlayText, m_overlayColor);
}

// Takes what the source has just painted into the cached picture and puts the same part back with
// the overlay on top. The rectangle and the context are in the source's client coordinates, so the
// source has to paint before this call.
void CMultipleViewPane::PaintViewThroughOverlay(CWnd* source, CDC* dc, const RECT& rect)
{
    if (m_overlayBitmap == nullptr || source == nullptr || dc == nullptr || GetSafeHwnd() == nullptr ||
        source->GetSafeHwnd() == nullptr)
        return;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return;
    // Mapping the corner is enough, since the size stays the same: for a view at (400, 0) in the
    // pane, (10, 20) becomes (410, 20).
    POINT origin{rect.left, rect.top};
    ::MapWindowPoints(source->GetSafeHwnd(), GetSafeHwnd(), &origin, 1);
    {
        // This block ends before DrawPaneOverlay runs, because that selects the cached bitmap into
        // a context of its own.
        SelectedBitmap cached(dc, *m_overlayBitmap);
        if (!cached.IsReady())
            return;
        // When the pane itself is painting, its frame is drawn anew into the picture instead of
        // being copied from the context.
        if (source == this)
            DrawPaneFrame(&cached.DC());
        else
            cached.DC().BitBlt(origin.x, origin.y, width, height, dc, rect.left, rect.top, SRCCOPY);
    }
    RECT client{};
    GetClientRect(&client);
    CBitmap composed;
    if (!composed.CreateCompatibleBitmap(dc, client.right, client.bottom))
        return;
    SelectedBitmap target(dc, composed);
    if (!target.IsReady())
        return;
    DrawPaneOverlay(dc, &target.DC());
    // The whole pane was composed, but only the source's rectangle goes back, read from its mapped
    // place in the pane.
    dc->BitBlt(rect.left, rect.top, width, height, &target.DC(), origin.x, origin.y, SRCCOPY);
}

// Takes the overlay down: the cached picture goes back on the window at once, then the views are
// invalidated and the cached state is dropped. Without an overlay it does nothing.
void CMultipleViewPane::RefreshAll()
{
    if (m_overlayBitmap == nullptr || GetSafeHwnd() == nullptr)
        return;
    RECT client{};
    GetClientRect(&client);
    {
        // The block deselects the cached bitmap well before the reset below deletes it.
        PaneSurfaceDC windowDc(*this);
        SelectedBitmap cached(&windowDc, *m_overlayBitmap);
        if (cached.IsReady())
            windowDc.BitBlt(0, 0, client.right, client.bottom, &cached.DC(), 0, 0, SRCCOPY);
    }
    // A negative grid product would turn into a huge unsigned count, hence the clamp to 0; the
    // loop also stops at the end of m_cells.
    const auto count = static_cast<std::size_t>(std::max(m_columns * m_rows, 0));
    for (std::size_t i = 0; i < std::min(count, m_cells.size()); ++i) {
        if (ISegmentView* view = m_cells[i].view; view != nullptr && view->HasWindow())
            view->Invalidate(FALSE);
    }
    DrawCellFrames();
    m_overlayBitmap.reset();
    m_overlayText.clear();
    RefreshStatusBarTexts();
}

// Uses the owner frame if it is a CGenericFrameWnd, otherwise the thread's frame; with neither, or
// before the status bar has a window, nothing is updated.
void CMultipleViewPane::RefreshStatusBarTexts() const
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(m_ownerFrame);
    if (frame == nullptr)
        frame = dynamic_cast<CGenericFrameWnd*>(ApplicationFrames::ThreadFrame());
    if (frame != nullptr && frame->GetStatusBar().GetSafeHwnd() != nullptr)
        frame->GetStatusBar().UpdateViewModeText();
}
