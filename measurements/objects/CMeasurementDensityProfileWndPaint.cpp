// The graph window's picture: the samples as bars over the plot, the axes and three grid lines
// with the maximum, mean and minimum beside them, and below the four statistics with the marks
// of the line's ends. Drawn off screen and copied at once, since the window repaints at every
// change of the curve.
#include "measurements/objects/CMeasurementDensityProfileWnd.h"

#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/LogFont.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/CPen.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "ui/controls/drawing/CMemoryDC.h"
#include "views/drawers/ResourceText.h"

#include <cmath>
#include <string>

namespace {

constexpr int kTextFontHeight = 12;
constexpr int kMarkFontHeight = 10;
constexpr int kMarkWidth = 10;
// Keeps an ampersand in a text as a character instead of an underline mark.
constexpr UINT kTextFormat = DT_NOPREFIX;
// Well inside the range of int, so a row that passes this limit converts without overflow.
constexpr double kLargestPosition = 1e9;

// Values this small are written in hundredths with an "e-2" after them, so that they keep two
// digits.
bool IsWrittenInHundredths(double value)
{
    // Both bounds are exclusive, and zero and negative values fail the first test. 0.0042 becomes
    // 0.42 with the suffix, while 0.01 itself is written plainly.
    return value > 1e-6 && value < 0.01;
}

std::wstring AxisNumberText(double value)
{
    if (IsWrittenInHundredths(value))
        return views::resourcetext::FormatText(L"%5.2lfe-2", {value * 100.0});
    return views::resourcetext::FormatText(L"%5.2lf", {value});
}

std::wstring StatisticText(UINT valueText, UINT undefinedText, double value, double undefined)
{
    // The exact comparison works because the marker is a fixed constant, not a computed result. It
    // must come before the formatting, or the marker would be printed as a measured value.
    if (value == undefined)
        return views::resourcetext::LoadString(undefinedText);
    if (IsWrittenInHundredths(value))
        return views::resourcetext::Format(valueText, {value * 100.0}) + L"e-2";
    return views::resourcetext::Format(valueText, {value});
}

platform::GdiHandle<HFONT> MakeFont(int height)
{
    return platform::GdiHandle<HFONT>(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET,
                                                    OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS, DRAFT_QUALITY,
                                                    VARIABLE_PITCH | FF_SWISS, L"Microsoft Sans Serif"));
}

// Takes the rectangle by value because DrawText wants one it may change, and callers pass
// temporaries.
void DrawTextIn(CDC& dc, const std::wstring& text, RECT rect, UINT format)
{
    dc.DrawText(text, &rect, format | kTextFormat);
}

}

void CMeasurementDensityProfileWnd::MakeFonts()
{
    m_textFont = MakeFont(kTextFontHeight);
    m_markFont = MakeFont(kMarkFontHeight);
}

void CMeasurementDensityProfileWnd::Paint()
{
    // The paint DC validates the update region; without it WM_PAINT would keep coming, since the
    // message never reaches the default handling. The memory DC is declared second, so it is
    // destroyed first, while the paint DC it was made from still exists.
    CPaintDC paint(this);
    CMemoryDC dc(&paint);
    dc.FillSolidRect(&m_clientRect, kBackgroundColor);
    const HGDIOBJ previousFont = dc.SelectObject(m_textFont.Get());
    // The graph goes first: DrawStatistics leaves the mark font selected, and the axis numbers
    // need the text font.
    DrawGraph(dc);
    DrawStatistics(dc);
    dc.SelectObject(previousFont);
}

void CMeasurementDensityProfileWnd::DrawGraph(CDC& dc) const
{
    const RECT& plot = m_plotRect;
    const int plotHeight = plot.bottom - plot.top;
    const bool flat = m_maximum == m_minimum;
    // Pixels per unit of value. A plot 100 high with values from 20 to 70 gives 2, so a sample of
    // 45 stands 50 pixels tall. When all values are equal the division would be by zero; the scale
    // is then the whole height and each bar fills the plot.
    const double scale = flat ? plotHeight : plotHeight / (m_maximum - m_minimum);
    const double barWidth =
        m_samples.empty() ? 0.0 : static_cast<double>(plot.right - plot.left) / static_cast<double>(m_samples.size());

    CBrush barBrush(kBarColor);
    CPen barPen(PS_SOLID, 1, kBarColor);
    const HBRUSH previousBrush = dc.SelectObject(&barBrush);
    const HPEN previousPen = dc.SelectObject(&barPen);
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        const double value = m_samples[i];
        // A gap still uses up its index, so the bars after it keep their place along the line.
        if (value == kOutsideSample)
            continue;
        const double top = flat ? plot.bottom - scale : plot.bottom - (value - m_minimum) * scale;
        // A value that is no number, or one far beyond the statistics handed in, has no pixel
        // position.
        if (!std::isfinite(top) || std::abs(top) > kLargestPosition)
            continue;
        // The minimum's bar has no height; a rectangle of no height would still leave its
        // outline on the rows at the plot's bottom.
        const int barTop = static_cast<int>(top);
        // Samples below the minimum end here as well: at 2 pixels per unit, one that is 10 units
        // under it would start 20 rows beneath the bottom.
        if (barTop >= plot.bottom)
            continue;
        const auto position = static_cast<double>(i);
        // Both edges are cut down from the same fractional product, so neighbouring bars share an
        // edge and no rounding error builds up. With 2.5 pixels a bar, the second covers 2 to 5
        // and the third starts at 5.
        dc.Rectangle(static_cast<int>(position * barWidth + plot.left), barTop,
                     static_cast<int>((position + 1.0) * barWidth + plot.left), plot.bottom);
    }
    // The brush and pen are locals and must be out of the DC before they are destroyed. The axes
    // and grid lines below are then drawn with the DC's earlier pen, not in the bar colour.
    dc.SelectObject(previousBrush);
    dc.SelectObject(previousPen);

    dc.MoveTo(plot.left, plot.top);
    dc.LineTo(plot.left, plot.bottom);
    dc.MoveTo(plot.right, plot.top);
    dc.LineTo(plot.right, plot.bottom);

    const int clientWidth = m_clientRect.right - m_clientRect.left;
    // The grid lines stick out to the left of the axis, and the numbers end where they begin. In a
    // client area 200 wide the axis is at 50, the lines start at 46 and the numbers have 4 to 46.
    const int gridLeft = static_cast<int>(plot.left - 0.02 * clientWidth);
    const int middle = plot.top + plotHeight / 2;
    // The half height is added twice to keep the spacing equal, so with an odd height of 101 the
    // last row is 100 below the top, one above the plot's bottom.
    const int rows[] = {static_cast<int>(plot.top), middle, middle + plotHeight / 2};
    for (const int y : rows) {
        dc.MoveTo(gridLeft, y);
        dc.LineTo(plot.right, y);
    }

    const std::wstring maximum = AxisNumberText(m_maximum);
    RECT measured{0, 0, 0, 0};
    // Only measures, drawing nothing. The height found here serves all three numbers, as they
    // share the font.
    dc.DrawText(maximum, &measured, DT_CALCRECT | kTextFormat);
    const int textHeight = measured.bottom - measured.top;
    const int textLeft = static_cast<int>(0.02 * clientWidth + m_clientRect.left);
    // A statistic still at its marker gets no number, though its grid line stays. This number
    // hangs from the client area's top edge; the other two are centred on their rows.
    if (m_maximum != kNoMaximum)
        DrawTextIn(dc, maximum, RECT{textLeft, m_clientRect.top, gridLeft, m_clientRect.top + textHeight}, DT_RIGHT);
    if (m_mean != kNoMean)
        DrawTextIn(dc, AxisNumberText(m_mean),
                   RECT{textLeft, middle - textHeight / 2, gridLeft, middle + textHeight / 2}, DT_RIGHT);
    if (m_minimum != kNoMinimum)
        DrawTextIn(dc, AxisNumberText(m_minimum),
                   RECT{textLeft, plot.bottom + textHeight / 2 - textHeight, gridLeft, plot.bottom + textHeight / 2},
                   DT_RIGHT);
}

void CMeasurementDensityProfileWnd::DrawStatistics(CDC& dc) const
{
    const RECT& area = m_textRect;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    // The text area is split into thirds: the marks take the first, minimum and mean the second,
    // maximum and deviation the last. A height of 90 puts the rows at 30 and 60.
    const int firstRow = area.top + height / 3;
    const int secondRow = area.top + 2 * height / 3;
    const int middle = area.left + width / 2;

    DrawTextIn(dc, StatisticText(IDS_MEASDPROF_MIN_VAL_X, IDS_MEASDPROF_MIN_VAL_HEE, m_minimum, kNoMinimum),
               RECT{area.left, firstRow, area.right / 2, area.bottom - height / 3}, DT_CENTER);
    DrawTextIn(dc, StatisticText(IDS_MEASDPROF_MEAN_VAL_X, IDS_MEASDPROF_MEAN_VAL_HEE, m_mean, kNoMean),
               RECT{middle, firstRow, area.right, area.bottom - height / 3}, DT_CENTER);
    DrawTextIn(dc, StatisticText(IDS_MEASDPROF_MAX_VAL_X, IDS_MEASDPROF_MAX_VAL_HEE, m_maximum, kNoMaximum),
               RECT{area.left, secondRow, area.right / 2, area.bottom}, DT_CENTER);
    DrawTextIn(dc, StatisticText(IDS_MEASDPROF_STD_DEV_X, IDS_MEASDPROF_STD_DEV_HEE, m_deviation, kNoDeviation),
               RECT{middle, secondRow, area.right, area.bottom}, DT_CENTER);

    dc.SelectObject(m_markFont.Get());
    // These fractions bring the marks near the plot's two ends. In a client area 200 wide the text
    // area is 192 wide, so "S" starts at 48 and "E" at 188, with the plot running from 50 to 196.
    const int start = static_cast<int>(width * 0.25);
    const int end = static_cast<int>(width * 0.98);
    DrawTextIn(dc, L"S", RECT{start, area.top, start + kMarkWidth, firstRow}, DT_LEFT);
    DrawTextIn(dc, L"E", RECT{end, area.top, end + kMarkWidth, firstRow}, DT_CENTER);
}
