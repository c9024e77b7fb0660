// The labels at both ends of a cut line: placed beside the end, off the line, and left out where
// they would cover a label drawn before them in the same paint.
#include "views/drawers/CCutLinesDrawer.h"

#include "platform/mfc/core/CDC.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace views {

namespace {

bool Overlap(const RECT& first, const RECT& second)
{
    return std::max(first.left, second.left) < std::min(first.right, second.right) &&
           std::max(first.top, second.top) < std::min(first.bottom, second.bottom);
}

void Move(RECT& box, LONG dx, LONG dy)
{
    box.left += dx;
    box.right += dx;
    box.top += dy;
    box.bottom += dy;
}

RECT Normalised(RECT box)
{
    if (box.left > box.right)
        std::swap(box.left, box.right);
    if (box.top > box.bottom)
        std::swap(box.top, box.bottom);
    return box;
}

}

void CCutLinesDrawer::DrawLabelAtA(CDC& dc, const CutLine& line, int kind)
{
    DrawLabelAt(dc, line, kind, true);
}

void CCutLinesDrawer::DrawLabelAtB(CDC& dc, const CutLine& line, int kind)
{
    DrawLabelAt(dc, line, kind, false);
}

std::wstring CCutLinesDrawer::LabelOf(const CutLine& line) const
{
    // Formatted by hand: the labels of a large stack are made at every paint.
    wchar_t digits[16];
    wchar_t* end = std::end(digits);
    wchar_t* at = end;
    const bool negative = line.imageNumber < 0;
    unsigned value = negative ? 0u - static_cast<unsigned>(line.imageNumber) : static_cast<unsigned>(line.imageNumber);
    do {
        *--at = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (negative)
        *--at = L'-';
    std::wstring label;
    label.reserve(m_labelPrefix.size() + 1 + static_cast<std::size_t>(end - at));
    label += m_labelPrefix;
    if (line.numberedBySerial)
        label += L'#';
    label.append(at, end);
    return label;
}

SIZE CCutLinesDrawer::LabelSize(CDC& dc, const CutLine& line)
{
    // A long session meets many series: the sizes start over rather than grow without end.
    static constexpr std::size_t kMostKeptSizes = 20000;
    if (m_labelSizeCount > kMostKeptSizes) {
        m_labelSizes.clear();
        m_labelSizeCount = 0;
        m_sourceLabelSizes = nullptr;
    }
    // Looked up once per source and paint.
    if (m_sourceLabelSizes == nullptr)
        m_sourceLabelSizes = &m_labelSizes[m_labelPrefix];
    auto& sizes = *m_sourceLabelSizes;
    const std::int64_t key = static_cast<std::int64_t>(line.imageNumber) * 2 + (line.numberedBySerial ? 1 : 0);
    if (const auto known = sizes.find(key); known != sizes.end())
        return known->second;
    RECT measured{0, 0, 0, 0};
    dc.DrawText(LabelOf(line), &measured, DT_CALCRECT | DT_NOPREFIX);
    const SIZE size{measured.right - measured.left, measured.bottom - measured.top};
    sizes.emplace(key, size);
    ++m_labelSizeCount;
    return size;
}

RECT CCutLinesDrawer::PlaceLabel(SIZE size, zolib::Point2 at, zolib::Point2 other) const
{
    const LONG width = size.cx;
    const LONG height = size.cy;
    RECT box{0, 0, width, height};
    Move(box, static_cast<LONG>(at.x), static_cast<LONG>(at.y));
    // Only the direction's signs and which axis is steeper matter: its length is left as it is.
    const zolib::Point2 direction{other.x - at.x, other.y - at.y};
    const double across = std::fabs(direction.x);
    const double down = std::fabs(direction.y);
    if (down > across) {
        // A steep line: the label centred over or under the end, away from the line.
        Move(box, 1 - width / 2, direction.y > 0 ? 2 - height : height / 2 - 2);
    } else if (across > down) {
        Move(box, direction.x > 0 ? -width - 1 : 3, 1 - height / 2);
    }
    return box;
}

void CCutLinesDrawer::DrawLabelAt(CDC& dc, const CutLine& line, int kind, bool atA)
{
    const LineStyle& style = m_styles[static_cast<std::size_t>(kind)];
    if (!style.drawn)
        return;
    const zolib::Point2 at = atA ? line.segment.GetPointA() : line.segment.GetPointB();
    const zolib::Point2 other = atA ? line.segment.GetPointB() : line.segment.GetPointA();
    const RECT box = PlaceLabel(LabelSize(dc, line), at, other);
    const RECT normalised = Normalised(box);
    // Newest first: the label of the line beside this one is the likeliest to cover it.
    for (auto drawn = m_drawnLabels.rbegin(); drawn != m_drawnLabels.rend(); ++drawn)
        if (Overlap(normalised, Normalised(*drawn)))
            return;
    PaintLabel(dc, box, LabelOf(line), style.colour);
    m_drawnLabels.push_back(box);
}

void CCutLinesDrawer::PaintLabel(CDC& dc, const RECT& box, const std::wstring& text, COLORREF colour)
{
    RECT shadow = box;
    Move(shadow, 1, 1);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.DrawText(text, &shadow, DT_NOPREFIX | DT_VCENTER);
    RECT shown = box;
    dc.SetTextColor(colour);
    dc.DrawText(text, &shown, DT_NOPREFIX | DT_VCENTER);
}

}
