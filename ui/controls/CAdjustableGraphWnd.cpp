/*
 * Lays two histogram models out on one value axis, paints them and passes the mouse to whichever
 * model is current. Histograms are set first and ranges second, because setting the ranges is what
 * runs the layout. The layout fixes the scale and the pixel ends that hit tests and drag steps
 * then read. A move without a drag chooses the current model by hit test, a press hands it the
 * pointer, and later moves shift the dragged end and lay out again. A release or a leave puts the
 * empty model back and, after a drag, tells the parent.
 */
#include "ui/controls/CAdjustableGraphWnd.h"

#include "platform/gdi/SystemColors.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "ui/controls/drawing/CMemoryDC.h"
#include "ui/neighbours/ToolsPanel.h"
#include "ui/neighbours/Views.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// Without a colour map both curves are red.
constexpr COLORREF kDefaultGraphColour = 255;

// A colour table entry holds blue, green, red and a fourth byte from the low byte up.
COLORREF GraphColourOfEntry(std::uint32_t entry)
{
    // A COLORREF has red in its low byte, so red and blue change places: entry 0x00FF8000 becomes
    // 0x000080FF.
    const std::uint32_t blue = entry & 0xFF;
    const std::uint32_t green = (entry >> 8) & 0xFF;
    const std::uint32_t red = (entry >> 16) & 0xFF;
    const std::uint32_t fourth = entry >> 24;
    return red | green << 8 | blue << 16 | fourth << 24;
}

}

const MessageMap* CAdjustableGraphWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_PAINT, &CAdjustableGraphWnd::OnPaint>(),
        WindowMessageEntry<WM_ERASEBKGND, &CAdjustableGraphWnd::OnEraseBkgnd>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CAdjustableGraphWnd::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CAdjustableGraphWnd::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CAdjustableGraphWnd::OnLButtonUp>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CAdjustableGraphWnd::OnMouseLeave>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CAdjustableGraphWnd::~CAdjustableGraphWnd()
{
    // The window goes while this object can still answer its last messages.
    if (m_hWnd != nullptr)
        DestroyWindow();
}

bool CAdjustableGraphWnd::Create(CWnd* parent, const RECT& rect, UINT id)
{
    const LPCWSTR className = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (className == nullptr || parent == nullptr)
        return false;
    return CreateEx(0, className, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, parent->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))) != FALSE;
}

CRect CAdjustableGraphWnd::GraphArea(int width, int height)
{
    // The margins leave room for the 7-pixel handles above and below the graph. A client of 200 x
    // 100 gives an area from (4, 8) to (196, 91).
    return CRect(4, 8, width - 4, height - 9);
}

CRect CAdjustableGraphWnd::ClientGraphArea() const
{
    RECT client{};
    if (m_hWnd != nullptr)
        ::GetClientRect(m_hWnd, &client);
    return GraphArea(client.right, client.bottom);
}

void CAdjustableGraphWnd::SetHistograms(const odm::SeriesHistogram* base, const odm::SeriesHistogram* fusion)
{
    const auto baseSource = base != nullptr ? std::optional(AdjustableGraph::SourceOf(*base)) : std::nullopt;
    const auto fusionSource = fusion != nullptr ? std::optional(AdjustableGraph::SourceOf(*fusion)) : std::nullopt;
    // The pointers reach into the two optionals, which live until the call returns. A null
    // histogram is passed on as a null source.
    SetHistograms(baseSource ? &*baseSource : nullptr, fusionSource ? &*fusionSource : nullptr);
}

void CAdjustableGraphWnd::SetHistograms(const AdjustableGraph::HistogramSource* base,
                                        const AdjustableGraph::HistogramSource* fusion)
{
    m_base.SetHistogram(base);
    m_fusion.SetHistogram(fusion);
}

void CAdjustableGraphWnd::SetRanges(int baseLow, int baseHigh, int fusionLow, int fusionHigh)
{
    m_base.SetRange(baseLow, baseHigh);
    m_fusion.SetRange(fusionLow, fusionHigh);
    UpdateLayout();
}

int CAdjustableGraphWnd::MinValue() const
{
    return std::min(m_base.GetMinimum(), m_fusion.GetMinimum());
}

void CAdjustableGraphWnd::UpdateLayout()
{
    const CRect area = ClientGraphArea();
    const int minValue = MinValue();
    const int maxValue = std::max(m_base.GetMaximum(), m_fusion.GetMaximum());
    // Histograms of one value have no extent; a span of 0 counts as one value.
    const double span = maxValue == minValue ? 1.0 : static_cast<double>(maxValue) - minValue;
    // Values from -1000 to 3000 across 400 pixels give 0.1 pixels per value.
    m_scale = area.Width() / span;
    // The ends are computed from the range values only while neither model has a pixel scale.
    // Later layouts, such as the one after each drag step, must leave the ends where the drag put
    // them.
    if (m_base.GetPixelsPerValue() == 0.0 && m_fusion.GetPixelsPerValue() == 0.0) {
        // Both models narrow these two through references, so they start at the opposite extremes,
        // where the first end placed replaces them.
        m_smallestPixel = INT_MAX;
        m_largestPixel = INT_MIN;
        m_base.PlaceEnds(minValue, m_scale, area.left, m_smallestPixel, m_largestPixel);
        m_fusion.PlaceEnds(minValue, m_scale, area.left, m_smallestPixel, m_largestPixel);
    }
    m_base.UpdatePixelsPerValue();
    m_fusion.UpdatePixelsPerValue();
    // The handle tops differ: the base handles start at the window's top edge, the fusion handles
    // right below the graph area.
    m_base.BuildCurve(area.Width(), area.Height(), 0);
    m_fusion.BuildCurve(area.Width(), area.Height(), area.bottom);
}

void CAdjustableGraphWnd::GetColours(COLORREF& base, COLORREF& fusion)
{
    base = kDefaultGraphColour;
    fusion = kDefaultGraphColour;
    const auto table = GetFusionColorMap(GetParent());
    if (table.has_value()) {
        base = GraphColourOfEntry((*table)[0]);
        fusion = GraphColourOfEntry((*table)[255]);
    }
}

void CAdjustableGraphWnd::OnPaint()
{
    CPaintDC paint(this);
    // Declared after the paint DC and therefore destroyed before it, while that DC is still open.
    CMemoryDC dc(&paint);
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc.GetSafeHdc(), &client, GetSysColorBrush(COLOR_BTNFACE));
    // Both series need a curve and counts; if either lacks them, only the background is painted.
    const bool drawn = !m_base.GetCurve().empty() && !m_base.GetCounts().empty() && !m_fusion.GetCurve().empty() &&
                       !m_fusion.GetCounts().empty();
    if (!drawn)
        return;
    RECT frame = client;
    --frame.bottom;
    dc.DrawFocusRect(&frame);
    COLORREF baseColour = 0;
    COLORREF fusionColour = 0;
    GetColours(baseColour, fusionColour);
    const int areaBottom = ClientGraphArea().bottom;
    m_base.DrawCurve(dc, baseColour, areaBottom);
    m_base.DrawHandles(dc, baseColour);
    m_fusion.DrawCurve(dc, fusionColour, areaBottom);
    m_fusion.DrawHandles(dc, fusionColour);
}

BOOL CAdjustableGraphWnd::OnEraseBkgnd(HDC)
{
    // The paint covers the whole client area from an off-screen copy.
    return TRUE;
}

void CAdjustableGraphWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_tracking) {
        // Windows reports a leave once per request, so the request is made again on the first move
        // after each leave.
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        track.dwHoverTime = HOVER_DEFAULT;
        ::TrackMouseEvent(&track);
        m_tracking = true;
        Invalidate();
    }
    CWnd* const view = GetActiveFusionView();
    if (view == nullptr)
        return;
    const CRect area = ClientGraphArea();
    // A running drag skips the hit tests, so the pointer may slide off the handle without losing
    // it.
    if (m_current->IsDragging()) {
        AdjustableGraph::DragStep step;
        step.minValue = MinValue();
        step.smallestPixel = m_smallestPixel;
        step.largestPixel = m_largestPixel;
        step.x = point.x - area.left;
        step.areaLeft = area.left;
        step.scale = m_scale;
        m_current->Drag(step, view);
        // The moved end changes the model's pixels per value, so the curves are built again at
        // once.
        UpdateLayout();
    } else if (m_base.HitTest(point, m_smallestPixel, m_largestPixel)) {
        // The hit test has just selected a handle in this model, so only a different previous
        // model may be reset.
        if (m_current != &m_base)
            m_current->Reset();
        m_current = &m_base;
    } else if (m_fusion.HitTest(point, m_smallestPixel, m_largestPixel)) {
        if (m_current != &m_fusion)
            m_current->Reset();
        m_current = &m_fusion;
    } else {
        DropCurrent();
    }
    Invalidate();
}

void CAdjustableGraphWnd::OnLButtonDown(UINT, CPoint point)
{
    // With the capture held, moves and the release still arrive when the pointer is outside the
    // window.
    SetCapture();
    m_current->OnButtonDown(point.x);
}

void CAdjustableGraphWnd::OnLButtonUp(UINT, CPoint)
{
    // Read first, because dropping the current model clears its drag flag.
    const bool dragging = m_current->IsDragging();
    // The model lets go before the capture does: releasing it may report a leave.
    DropCurrent();
    ::ReleaseCapture();
    if (dragging)
        NotifyDragEnded();
    Invalidate();
}

void CAdjustableGraphWnd::OnMouseLeave()
{
    if (!m_tracking)
        return;
    const bool dragging = m_current->IsDragging();
    DropCurrent();
    m_tracking = false;
    if (dragging)
        NotifyDragEnded();
    Invalidate();
}

void CAdjustableGraphWnd::DropCurrent()
{
    // The reset must come before the switch, or the old model would keep its selection and drag
    // flag.
    m_current->Reset();
    m_current = &m_empty;
}

void CAdjustableGraphWnd::NotifyDragEnded()
{
    // The message is sent, not posted: the parent has handled it before this returns, and by then
    // the empty model is already current.
    if (const HWND parent = ::GetParent(m_hWnd); parent != nullptr)
        ::SendMessageW(parent, kDragEndedMessage, 0, 0);
}
