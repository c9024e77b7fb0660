// The extent of the segmentation: the slice range of the image variant, the section positions and
// sliders of the section variant, and the interval between segmented sections.
#include "toolspanel/pages/CToolsRoiSegmentationTab.h"

#include "measurements/tools/CRoiSegmentationTool.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/window/ScrollBarFunctions.h"
#include "toolspanel/pages/GeometricImages.h"
#include "toolspanel/pages/RoiSegmentationExchange.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace toolspanel {

// Lists the offsets a section slider can stand on, ascending, with both ends included. Equal ends
// give a single position; an unusable range gives an empty list, which callers must expect.
std::vector<double> BuildSectionPositions(double lower, double upper)
{
    std::vector<double> positions;
    // A degenerate geometry gives offsets that are no numbers: stepping towards them never ends.
    if (!std::isfinite(lower) || !std::isfinite(upper) || lower > upper)
        return positions;
    // Two finite ends can still lie so far apart that the span overflows to infinity; the negated
    // comparison below rejects that too.
    const double span = upper - lower;
    // A span under 50 is cut into a hundred steps, so 0 to 10 steps by 0.1; from 50 upwards the
    // step stays 0.5, so 0 to 60 steps by 0.5.
    const double step = 2 * span < 100 ? span / 100 : 0.5;
    // Offsets far from the origin or far apart give more positions than a slider can offer, or
    // steps too fine to move a position at all: such a range is treated as none.
    if (span > 0 && !(span / step <= kMostSectionPositions))
        return positions;
    double position = lower;
    for (;;) {
        positions.push_back(position);
        if (position >= upper)
            break;
        // The last step goes straight to the upper end once less than one and a half steps remain,
        // which avoids a sliver at the end. From 0 to 60.2 the list runs to 59.5, where 0.7 is
        // left, and then jumps to 60.2 exactly.
        const double next = 1.5 * step > upper - position ? upper : position + step;
        // Near 1e17 neighbouring doubles are 16 apart, so adding 0.5 gives the same number again.
        // Without this check the loop would never finish.
        if (next <= position) {
            positions.clear();
            break;
        }
        position = next;
    }
    return positions;
}

// The spin counts in tenths because its positions are whole numbers: position 25 is an interval of
// 2.5.
double IntervalAtSpinPosition(int position)
{
    return position / 10.0;
}

int SpinPositionOfInterval(double interval)
{
    if (!std::isfinite(interval))
        return CToolsRoiSegmentationTab::kIntervalSpinLow;
    // The clamp comes before the cast, because converting a double outside the range of int is
    // undefined. The cast cuts off the rest: 2.57 becomes 25.
    return static_cast<int>(std::clamp(interval * 10, -1e9, 1e9));
}

// Moves both ends inwards to offsets a whole number of intervals from the current one. With
// current 10, interval 3, start 2 and end 20, the start becomes 10 - 2 * 3 = 4 and the end 3 * 3 +
// 10 = 19. An interval that is zero, negative or not finite leaves the range as it was.
SnappedSectionRange SnapSectionRange(double current, double interval, double start, double end)
{
    if (!(interval > 0) || !std::isfinite(interval))
        return {start, end};
    return {current - std::floor((current - start) / interval) * interval,
            std::floor((end - current) / interval) * interval + current};
}

}

namespace {

// A plane with the same normal at another offset.
zolib::Plane AtOffset(const zolib::Plane& plane, double offset)
{
    return zolib::Plane(plane.A(), plane.B(), plane.C(), offset);
}

}

// Moves the ends of the image range by a number of slices and keeps them inside the list of
// geometric images. The page is refreshed even when nothing could be moved.
void CToolsRoiSegmentationTab::MoveSliceRange(int firstDelta, int lastDelta)
{
    CRoiSegmentationTool* tool = GetTool();
    if (tool != nullptr && tool->IsAttached() && tool->m_series) {
        const utility::intrusive_ptr<odm::ImageList_C> images = toolspanel::GeometricImagesOf(tool->m_series);
        const std::int64_t count = images ? static_cast<std::int64_t>(images->size()) : 0;
        if (count > 0) {
            std::int64_t first =
                std::clamp(images->IndexOf(tool->m_firstImage) + firstDelta, std::int64_t{0}, count - 1);
            std::int64_t last = std::clamp(images->IndexOf(tool->m_lastImage) + lastDelta, std::int64_t{0}, count - 1);
            // The end being moved pushes the other along. From 5 to 5, a first delta of 1 gives 6
            // to 6, and a last delta of -1 gives 4 to 4.
            if (last < first) {
                if (firstDelta != 0)
                    last = first;
                else
                    first = last;
            }
            tool->m_firstImage = images->GetAt(first);
            tool->m_lastImage = images->GetAt(last);
        }
    }
    UpdateFromView();
}

// The list spans the limits of the extent, not the currently chosen planes, so the sliders can
// widen a range again after it was narrowed.
void CToolsRoiSegmentationTab::BuildPositionList()
{
    CRoiSegmentationTool* tool = GetTool();
    if (tool == nullptr || !tool->m_inSectionView) {
        m_positions.clear();
        return;
    }
    m_positions = toolspanel::BuildSectionPositions(tool->m_firstPlaneLimit.D(), tool->m_lastPlaneLimit.D());
}

// Takes the tool's interval and section range over into the page's members and controls. The
// tool's planes are only read: a slider may stand slightly beside the offset shown in its text.
void CToolsRoiSegmentationTab::SetupSectionControls()
{
    CRoiSegmentationTool* tool = GetTool();
    if (tool == nullptr || !tool->m_inSectionView || m_startSlider.GetSafeHwnd() == nullptr)
        return;
    m_interval = tool->m_interval;
    m_startOffset = tool->m_firstPlane.D();
    m_endOffset = tool->m_lastPlane.D();
    BuildPositionList();

    const int count = static_cast<int>(m_positions.size());
    int startIndex = 0;
    int endIndex = 0;
    if (count > 0) {
        startIndex = count - 1;
        // The start takes the first position not below its offset and the end the last one not
        // above it, each with a tolerance of 0.01 for rounding. With positions 0, 0.5 and 1, an
        // offset of 0.7 puts the start at index 2 but the end at index 1. If no position fits, the
        // start stays at the last index and the end at 0.
        for (int k = 0; k < count; ++k) {
            if (m_startOffset < m_positions[static_cast<std::size_t>(k)] + 0.01) {
                startIndex = k;
                break;
            }
        }
        for (int k = count - 1; k >= 0; --k) {
            if (m_endOffset >= m_positions[static_cast<std::size_t>(k)] - 0.01) {
                endIndex = k;
                break;
            }
        }
    }
    for (CSliderCtrlEx* slider : {&m_startSlider, &m_endSlider})
        slider->SetRange(0, std::max(count - 1, 0), TRUE);
    m_endSlider.SetPos(endIndex);
    m_startSlider.SetPos(startIndex);
    m_intervalSpin.SetRange32(kIntervalSpinLow, kIntervalSpinHigh);
    m_intervalSpin.SetPos32(toolspanel::SpinPositionOfInterval(m_interval));
    if (count > 0) {
        // The texts show the offset with its sign turned, so -12.5 is formatted as 12.5.
        // SetSectionRange must use the same sign.
        m_endText = toolspanel::TwoDecimalsText(-m_endOffset);
        m_startText = toolspanel::TwoDecimalsText(-m_startOffset);
    }
    UpdateData(FALSE);
}

void CToolsRoiSegmentationTab::OnSectionSliderScroll(UINT code, UINT position, bool start)
{
    CRoiSegmentationTool* tool = GetTool();
    if (tool == nullptr || !tool->m_inSectionView || code == TB_ENDTRACK)
        return;
    CSliderCtrlEx& slider = start ? m_startSlider : m_endSlider;
    // The scroll message carries a position only for the two thumb codes; for keys and clicks on
    // the channel the slider itself has to be asked.
    const int at = code == TB_THUMBPOSITION || code == TB_THUMBTRACK ? static_cast<int>(position) : slider.GetPos();
    if (start)
        SetSectionRange(at, -1);
    else
        SetSectionRange(-1, at);
}

// Applies a slider move to the tool's planes and the texts. An argument of -1 means that end was
// not moved, and its index is read from its slider.
void CToolsRoiSegmentationTab::SetSectionRange(int start, int end)
{
    CRoiSegmentationTool* tool = GetTool();
    if (tool == nullptr || m_positions.empty())
        return;
    const int last = static_cast<int>(m_positions.size()) - 1;
    const bool startMoved = start != -1;
    const bool endMoved = end != -1;
    start = std::clamp(startMoved ? start : m_startSlider.GetPos(), 0, last);
    end = std::clamp(endMoved ? end : m_endSlider.GetPos(), 0, last);
    // The moved end takes the other with it: with the start at 40, an end moved to 30 puts both at
    // 30. The range can therefore shrink to one position but never turn round.
    if (endMoved && end < start) {
        start = end;
        m_startSlider.SetPos(start);
    } else if (startMoved && start > end) {
        end = start;
        m_endSlider.SetPos(end);
    }
    if (m_startSlider.GetPos() != start)
        m_startSlider.SetPos(start);
    if (m_endSlider.GetPos() != end)
        m_endSlider.SetPos(end);
    // Both planes are written, so the end that was not moved also lands on a listed position.
    tool->m_firstPlane = AtOffset(tool->m_firstPlane, m_positions[static_cast<std::size_t>(start)]);
    tool->m_lastPlane = AtOffset(tool->m_lastPlane, m_positions[static_cast<std::size_t>(end)]);
    m_startOffset = tool->m_firstPlane.D();
    m_endOffset = tool->m_lastPlane.D();
    m_startText = toolspanel::TwoDecimalsText(-m_startOffset);
    m_endText = toolspanel::TwoDecimalsText(-m_endOffset);
    UpdateData(FALSE);
}

void CToolsRoiSegmentationTab::OnIntervalSpin(int delta)
{
    int lowest = kIntervalSpinLow;
    int highest = kIntervalSpinHigh;
    m_intervalSpin.GetRange32(lowest, highest);
    const int current = m_intervalSpin.GetPos32();
    // An up-down control may have its limits reversed, while clamp needs the lower bound first.
    const int position = std::clamp(current + delta, std::min(lowest, highest), std::max(lowest, highest));
    if (position == current)
        return;
    m_intervalSpin.SetPos32(position);
    m_interval = toolspanel::IntervalAtSpinPosition(position);
    UpdateData(FALSE);
    // The page shows the new interval even without a tool; with one, the next run reads it from
    // there.
    if (CRoiSegmentationTool* tool = GetTool())
        tool->m_interval = m_interval;
}

BOOL CToolsRoiSegmentationTab::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == UDN_DELTAPOS) {
        // The cast holds only after the code was checked: just this notification arrives as an
        // NMUPDOWN, which begins with the NMHDR.
        const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
        bool handled = true;
        switch (header->idFrom) {
        case IDC_SPIN_FIRSTSLICE:
            // The slice spins count against the control's direction: a delta of 1 moves the slice
            // one back. The interval spin takes the delta unchanged.
            MoveSliceRange(-delta, 0);
            break;
        case IDC_SPIN_LASTSLICE:
            MoveSliceRange(0, -delta);
            break;
        case IDC_INTERVAL_SPIN:
            OnIntervalSpin(delta);
            break;
        default:
            handled = false;
        }
        if (handled) {
            // The page moves the range itself: the spin's own step is suppressed.
            if (result != nullptr)
                *result = 1;
            return TRUE;
        }
    }
    return CToolsRollUpSubDialog::OnNotify(wParam, lParam, result);
}

// The bars and sliders share one message and are told apart by window handle. The null checks keep
// a message without a control from matching a bar that has no window yet.
void CToolsRoiSegmentationTab::OnHScroll(UINT code, UINT position, HWND bar)
{
    if (bar != nullptr && bar == m_lowerBar.GetSafeHwnd())
        OnThresholdScroll(code, true);
    else if (bar != nullptr && bar == m_upperBar.GetSafeHwnd())
        OnThresholdScroll(code, false);
    else if (bar != nullptr && bar == m_startSlider.GetSafeHwnd())
        OnSectionSliderScroll(code, position, true);
    else if (bar != nullptr && bar == m_endSlider.GetSafeHwnd())
        OnSectionSliderScroll(code, position, false);
    else
        Default();
}
