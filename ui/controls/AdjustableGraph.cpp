#include "ui/controls/AdjustableGraph.h"

#include "objectmodel/SeriesHistogram.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CPen.h"
#include "ui/neighbours/Registration.h"

#include <algorithm>
#include <cmath>

namespace AdjustableGraph {

namespace {

// Ends come from range values of any size: a pixel beyond what a window can hold is kept at
// the bound rather than overflowing the conversion.
int TruncToPixel(double value)
{
    constexpr double kBound = INT_MAX / 4;
    if (!(value > -kBound)) // NaN included
        return static_cast<int>(-kBound);
    if (value > kBound)
        return static_cast<int>(kBound);
    return static_cast<int>(value);
}

// A range of one value still has a width of one.
double SpanOf(int low, int high)
{
    const double span = static_cast<double>(high) - static_cast<double>(low);
    return span == 0.0 ? 1.0 : span;
}

}

HistogramSource SourceOf(const odm::SeriesHistogram& histogram)
{
    return HistogramSource{histogram.GetSmallest(), histogram.GetLargest(),
                           [&histogram](std::int64_t index) { return histogram.GetWeight(index); }};
}

void Common::OnButtonDown(int x)
{
    if ((m_flags & kLowSelected) != 0) {
        m_flags |= kDragging;
        m_grabOffset = m_lowHandle.right - x;
    } else if ((m_flags & kHighSelected) != 0) {
        m_flags |= kDragging;
        m_grabOffset = m_highHandle.right - x;
    } else {
        m_grabOffset = 0;
    }
}

void Common::Reset()
{
    m_flags = 0;
}

void Common::Drag(const DragStep& step, CWnd* view)
{
    if (!(step.scale > 0.0))
        return;
    const int x = step.x + m_grabOffset;
    if ((m_flags & kLowSelected) != 0) {
        const int clamped = std::min(std::max(x, step.smallestPixel), m_highEnd);
        m_rangeLow = TruncToPixel((clamped - step.areaLeft) / step.scale + step.minValue);
        m_lowEnd = TruncToPixel((static_cast<double>(m_rangeLow) - step.minValue) * step.scale + step.areaLeft);
    } else if ((m_flags & kHighSelected) != 0) {
        const int clamped = std::max(std::min(x, step.largestPixel), m_lowEnd);
        m_rangeHigh = TruncToPixel(clamped / step.scale + step.minValue);
        m_highEnd = TruncToPixel((static_cast<double>(m_rangeHigh) - step.minValue) * step.scale);
    } else {
        return;
    }
    SendRange(view, m_rangeLow, m_rangeHigh);
}

void Common::SetHistogram(const HistogramSource* histogram)
{
    m_curve.clear();
    m_lowEnd = 0;
    m_highEnd = 0;
    m_rangeLow = INT_MIN;
    m_rangeHigh = INT_MIN;
    m_pixelsPerValue = 0.0;
    m_verticalScale = 1.0;
    m_lowHandle.SetRectEmpty();
    m_highHandle.SetRectEmpty();
    m_minimum = 0;
    m_maximum = 0;
    m_counts.clear();
    if (histogram == nullptr)
        return;
    const std::int64_t span = std::int64_t{histogram->maximum} - histogram->minimum;
    if (span < 0 || span > kMaxHistogramSpan)
        return;
    m_minimum = histogram->minimum;
    m_maximum = histogram->maximum;
    if (m_minimum == 0 && m_maximum == 0)
        return;
    m_counts.resize(static_cast<std::size_t>(span));
    for (std::int64_t index = 0; index < span; ++index)
        m_counts[static_cast<std::size_t>(index)] =
            histogram->count ? std::max(histogram->count(index), std::int32_t{1}) : 1;
}

void Common::PlaceEnds(int minValue, double scale, int areaLeft, int& smallestPixel, int& largestPixel)
{
    m_lowEnd = TruncToPixel((static_cast<double>(m_minimum) - minValue) * scale + areaLeft);
    m_highEnd = TruncToPixel((static_cast<double>(m_maximum) - minValue) * scale);
    smallestPixel = std::min({smallestPixel, m_lowEnd, m_highEnd});
    largestPixel = std::max({largestPixel, m_lowEnd, m_highEnd});
    if (m_rangeLow != INT_MIN)
        m_lowEnd = TruncToPixel((static_cast<double>(m_rangeLow) - minValue) * scale + areaLeft);
    if (m_rangeHigh != INT_MIN)
        m_highEnd = TruncToPixel((static_cast<double>(m_rangeHigh) - minValue) * scale);
}

void Common::UpdatePixelsPerValue()
{
    m_pixelsPerValue = (static_cast<double>(m_highEnd) - m_lowEnd) / SpanOf(m_minimum, m_maximum);
}

void Common::BuildCurve(int areaWidth, int areaHeight, int handleTop)
{
    m_curve.assign(static_cast<std::size_t>(std::max(areaWidth, 0)), 0.0);
    const std::size_t valueCount = m_counts.size();
    const int columns = m_highEnd - m_lowEnd;
    if (!m_curve.empty() && valueCount > 0 && columns > 0) {
        const int curveSize = static_cast<int>(m_curve.size());
        // Columns left of the curve are dropped, but with at most a pixel per value they still
        // take their values, so the first kept column starts where it would have.
        const int first = std::max(0, -m_lowEnd);
        const int last = std::min(columns, curveSize - m_lowEnd); // exclusive
        std::size_t next = 0;
        const bool valuesPerColumn = m_pixelsPerValue <= 1.0;
        if (valuesPerColumn) {
            while (next < valueCount && static_cast<double>(next) * m_pixelsPerValue <= first - 1)
                ++next;
        }
        for (int i = first; i < last; ++i) {
            double entry = 0.0;
            if (valuesPerColumn) {
                while (next < valueCount && static_cast<double>(next) * m_pixelsPerValue <= i) {
                    entry = std::max(entry, std::log(static_cast<double>(m_counts[next])));
                    ++next;
                }
            } else {
                const auto value = std::min(static_cast<std::size_t>(i / m_pixelsPerValue), valueCount - 1);
                entry = std::log(static_cast<double>(m_counts[value]));
            }
            m_curve[static_cast<std::size_t>(m_lowEnd + i)] = entry;
        }
    }
    const double largest = m_curve.empty() ? 0.0 : *std::max_element(m_curve.begin(), m_curve.end());
    m_verticalScale = largest > 0.0 ? areaHeight / largest : 1.0;
    m_lowHandle = CRect(m_lowEnd - kHalfHandleSize, handleTop, m_lowEnd + kHalfHandleSize, handleTop + kHandleSize);
    m_highHandle = CRect(m_highEnd - kHalfHandleSize, handleTop, m_highEnd + kHalfHandleSize, handleTop + kHandleSize);
}

bool Common::HitTest(POINT point, int smallestPixel, int largestPixel)
{
    const bool inLow = m_lowHandle.PtInRect(point);
    const bool inHigh = m_highHandle.PtInRect(point);
    m_flags &= ~(kLowSelected | kHighSelected);
    if (inLow && inHigh) {
        // Handles on top of each other: the one that can move into the room left is taken.
        m_flags |= point.x - smallestPixel >= largestPixel - point.x ? kLowSelected : kHighSelected;
    } else if (inLow) {
        m_flags |= kLowSelected;
    } else if (inHigh) {
        m_flags |= kHighSelected;
    } else {
        return false;
    }
    return true;
}

void Common::DrawCurve(CDC& dc, COLORREF colour, int areaBottom) const
{
    CPen pen(PS_SOLID, 1, colour);
    const HGDIOBJ oldPen = ::SelectObject(dc.GetSafeHdc(), pen.GetSafeHandle());
    dc.MoveTo(m_lowEnd, areaBottom);
    const int curveSize = static_cast<int>(m_curve.size());
    for (int x = std::max(m_lowEnd, 0); x < m_highEnd && x < curveSize; ++x)
        dc.LineTo(x, areaBottom - static_cast<int>(m_curve[static_cast<std::size_t>(x)] * m_verticalScale));
    dc.LineTo(m_highEnd - 1, areaBottom + 1);
    ::SelectObject(dc.GetSafeHdc(), oldPen);
}

void Common::DrawHandles(CDC& dc, COLORREF colour)
{
    CPen pen(PS_SOLID, 1, colour);
    const HGDIOBJ oldPen = ::SelectObject(dc.GetSafeHdc(), pen.GetSafeHandle());
    DrawHandle(dc, m_lowHandle, colour, (m_flags & kLowSelected) != 0);
    DrawHandle(dc, m_highHandle, colour, (m_flags & kHighSelected) != 0);
    ::SelectObject(dc.GetSafeHdc(), oldPen);
}

void Common::DrawHandle(CDC& dc, const CRect& handle, COLORREF colour, bool filled) const
{
    const bool down = HandlesPointDown();
    const int base = down ? handle.top : handle.bottom;
    const int tip = down ? handle.bottom : handle.top;
    const POINT corners[] = {{handle.left, base},
                             {handle.left + (handle.right - handle.left) / 2, tip},
                             {handle.right, base},
                             {handle.left, base}};
    if (filled) {
        CBrush brush(colour);
        const HGDIOBJ oldBrush = ::SelectObject(dc.GetSafeHdc(), brush.GetSafeHandle());
        dc.Polygon(corners, 3);
        ::SelectObject(dc.GetSafeHdc(), oldBrush);
    } else {
        dc.Polyline(corners, 4);
    }
}

void Base::SendRange(CWnd* view, int low, int high)
{
    SetBaseRange(view, low, high);
}

void Fusion::SendRange(CWnd* view, int low, int high)
{
    SetFusionRange(view, low, high);
}

}
