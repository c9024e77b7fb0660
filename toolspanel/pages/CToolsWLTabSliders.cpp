// The window/level page's sliders: their positions from the view's preset, and the scroll steps
// that write a new preset back to the view.
#include "toolspanel/pages/CToolsWLTab.h"

#include "toolspanel/base/ControlWrites.h"
#include "views/base/CBaseView.h"

#include <algorithm>
#include <cmath>

namespace {

using ImageData::WindowLevelPreset;
constexpr double kPositions = CToolsWLTab::kSliderPositions;

// One slider position's share of a range: (maximum - minimum) / positions. A range without width
// (a uniform image) has none, and its slider stands at 0.
double ScaleOf(double minimum, double maximum)
{
    return (maximum - minimum) / kPositions;
}

// The position of `value` on a slider whose positions step by `scale` from `minimum`, truncated
// toward zero; 0 for a value that is not finite and on a range without width. Far-off values are
// cut short of the int's range here; the slider's own range holds the thumb when it is set.
int PositionOf(double value, double minimum, double scale)
{
    if (!std::isfinite(value) || scale == 0 || !std::isfinite(scale))
        return 0;
    const double position = (value - minimum) / scale;
    if (!std::isfinite(position))
        return 0;
    return static_cast<int>(std::clamp(position, -2.0 * kPositions, 2.0 * kPositions));
}

bool IsFinite(const WindowLevelPreset& preset)
{
    return std::isfinite(preset.width) && std::isfinite(preset.centre);
}

}

using toolspanel::SetPositionWhenDifferent;

void CToolsWLTab::SyncSlidersFromView()
{
    if (m_view == nullptr || !m_referenceImage)
        return;
    ++m_sliderSynchronisations;
    CBaseView& view = *m_view;
    // The sliders of the image's own table and of a range kept in preset units stand for the
    // preset's values; the others for the values the view shows.
    const WindowLevelPreset preset = view.GetWindowLevelPreset();
    const bool data = preset.shape == WindowLevelPreset::kShapeData;
    const bool raw = data || m_rangeInPresetUnits;
    const double window = raw ? preset.width : view.FromDisplayWidth(preset.width);
    const double level = raw ? preset.centre : view.FromDisplayCentre(preset.centre);
    // A view without a window/level of its own yet has nothing to place the thumbs by.
    if (preset.width == 0 && preset.centre == 0 &&
        (preset.kind == WindowLevelPreset::kKindNone ||
         (view.SelectsFirstPresetSlot() && preset.kind == WindowLevelPreset::kKindAutomaticSubtracted)))
        return;
    if (data) {
        SetPositionWhenDifferent(
            m_windowSlider,
            PositionOf(window + 1, 0, ScaleOf(m_windowRange.minimum, m_windowRange.maximum) / kPositions));
        SetPositionWhenDifferent(
            m_levelSlider, PositionOf(level + 1, 0, ScaleOf(m_levelRange.minimum, m_levelRange.maximum) / kPositions));
    } else if (m_displayMode == kModeBounds) {
        const double scale = ScaleOf(m_valueRange.minimum, m_valueRange.maximum);
        SetPositionWhenDifferent(m_windowSlider, PositionOf(level - window / 2, m_valueRange.minimum, scale));
        SetPositionWhenDifferent(m_levelSlider, PositionOf(level + window / 2, m_valueRange.minimum, scale));
    } else {
        SetPositionWhenDifferent(m_windowSlider, PositionOf(window, m_windowRange.minimum,
                                                            ScaleOf(m_windowRange.minimum, m_windowRange.maximum)));
        SetPositionWhenDifferent(m_levelSlider, PositionOf(level, m_levelRange.minimum,
                                                           ScaleOf(m_levelRange.minimum, m_levelRange.maximum)));
    }
    if (m_shapeSlider.IsWindowEnabled() != FALSE) {
        SetPositionWhenDifferent(m_shapeSlider,
                                 std::clamp(preset.shapeValue, m_shapeRange.minimum, m_shapeRange.maximum));
        ShowShapeValue(preset.shapeValue);
    }
    if (m_displayMode == kModeBounds) {
        ShowLowerValue();
        ShowUpperValue();
    } else {
        ShowWindowValue(preset.width);
        ShowLevelValue(preset.centre);
    }
    WindowLevelPreset shown = preset;
    shown.width = window;
    shown.centre = level;
    UpdateIndicator(shown);
    SyncLutTypeChoice();
}

void CToolsWLTab::ApplyPreset(WindowLevelPreset preset, bool end)
{
    // A window or level that is not finite (files can hold them) is never handed on.
    if (m_view == nullptr || !IsFinite(preset))
        return;
    preset.name.clear();
    preset.kind =
        m_view->SelectsFirstPresetSlot() ? WindowLevelPreset::kKindUserSubtracted : WindowLevelPreset::kKindUser;
    if (!end) {
        if (!m_changeStart || m_changeStartView != m_view) {
            m_changeStart = m_view->GetWindowLevelPreset();
            m_changeStartView = m_view;
        }
        m_view->SetWindowLevel(preset, false);
        return;
    }
    const bool relative = m_view->HasScope();
    // Each change of the drag became the view's reference, from which a relative change is
    // taken: handed over from there, the drag would be no change at all. The view stands at the
    // preset before the drag again, so that the scope takes the whole drag.
    if (relative && m_changeStart && m_changeStartView == m_view && IsFinite(*m_changeStart))
        m_view->SetWindowLevel(*m_changeStart, false);
    m_changeStart.reset();
    m_changeStartView = nullptr;
    m_view->SetWindowLevelValues(preset, relative, true);
}

void CToolsWLTab::OnHScroll(UINT code, UINT, HWND bar)
{
    CScrollBarEx* slider = nullptr;
    if (bar != nullptr && bar == m_windowSlider.GetSafeHwnd())
        slider = &m_windowSlider;
    else if (bar != nullptr && bar == m_levelSlider.GetSafeHwnd())
        slider = &m_levelSlider;
    else if (bar != nullptr && bar == m_shapeSlider.GetSafeHwnd())
        slider = &m_shapeSlider;
    const bool known = code == SB_LINELEFT || code == SB_LINERIGHT || code == SB_PAGELEFT || code == SB_PAGERIGHT ||
                       code == SB_THUMBTRACK || code == SB_THUMBPOSITION || code == SB_ENDSCROLL;
    if (slider == nullptr || !known) {
        Default();
        return;
    }
    CBaseView* live = LiveView();
    if (live == nullptr) {
        Default();
        return;
    }
    CBaseView& view = *live;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    slider->GetScrollInfo(&info, SIF_ALL);
    WindowLevelPreset preset = view.GetWindowLevelPreset();
    const bool data = preset.shape == WindowLevelPreset::kShapeData;
    const double window = data ? preset.width : view.FromDisplayWidth(preset.width);
    const double level = data ? preset.centre : view.FromDisplayCentre(preset.centre);
    if (!std::isfinite(window) || !std::isfinite(level)) {
        Default();
        return;
    }
    const bool end = code == SB_ENDSCROLL;
    const bool thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
    // The thumb's place is the bar's track position: the message's word holds only 16 bits, and
    // another program may send any number. It is held inside the slider's range all the same.
    const int thumbPosition = std::clamp(info.nTrackPos, info.nMin, info.nMax);
    // The step of each code: line, page, or none for the thumb and the end of the drag.
    double step = 0;
    if (code == SB_LINELEFT || code == SB_LINERIGHT)
        step = code == SB_LINELEFT ? -1 : 1;
    else if (code == SB_PAGELEFT || code == SB_PAGERIGHT)
        step = code == SB_PAGELEFT ? -5 : 5;
    const bool lineStep = code == SB_LINELEFT || code == SB_LINERIGHT;

    if (slider == &m_shapeSlider) {
        int shape = preset.shapeValue;
        if (thumb)
            shape = thumbPosition;
        else
            shape += static_cast<int>(step);
        shape = std::clamp(shape, m_shapeRange.minimum, m_shapeRange.maximum);
        preset.shapeValue = shape;
        if (!end)
            SetPositionWhenDifferent(*slider, shape);
        ApplyPreset(preset, end);
        ShowShapeValue(shape);
        WindowLevelPreset shown = preset;
        shown.width = window;
        shown.centre = level;
        UpdateIndicator(shown);
    } else {
        const bool isWindow = slider == &m_windowSlider;
        const bool bounds = !data && m_displayMode == kModeBounds;
        double valueMinimum = m_valueRange.minimum;
        double valueMaximum = m_valueRange.maximum;
        if (bounds && m_rangeInPresetUnits) {
            valueMinimum = view.FromDisplayCentre(valueMinimum);
            valueMaximum = view.FromDisplayCentre(valueMaximum);
        }
        // A position's share of the values the slider runs over: its own range, or in bounds the
        // value range both bounds share.
        const IntRange own = isWindow ? m_windowRange : m_levelRange;
        const double scale = bounds ? ScaleOf(valueMinimum, valueMaximum) : ScaleOf(own.minimum, own.maximum);
        int newPosition = info.nPos;
        double shownWindow = window;
        double shownLevel = level;
        if (data) {
            // Contrast and brightness: the image's own table, stepped in thousandths.
            double v = isWindow ? window : level;
            if (thumb)
                v = thumbPosition * scale / kPositions - 1;
            else if (step != 0)
                v += (step > 0 ? 1 : -1) * (lineStep ? 0.001 : 0.01);
            // More contrast than the table itself gives does not exist.
            if (isWindow && (thumb || step > 0))
                v = std::min(1.0, v);
            if (!end && scale != 0)
                newPosition = PositionOf(v + 1, 0, scale / kPositions);
            (isWindow ? preset.width : preset.centre) = v;
            (isWindow ? shownWindow : shownLevel) = v;
        } else if (!bounds) {
            double v = isWindow ? window : level;
            const double minimum = isWindow ? m_windowRange.minimum : m_levelRange.minimum;
            if (thumb) {
                v = thumbPosition * scale + minimum;
                newPosition = thumbPosition;
            } else if (step != 0) {
                if (isWindow && step < 0) {
                    // The window does not narrow below one value: a line step is ignored there,
                    // a page step stops at 1.
                    if (!lineStep)
                        step = std::max(step, std::min(0.0, 1 - v));
                    if ((lineStep && v <= 1) || step == 0) {
                        Default();
                        return;
                    }
                }
                v += step;
                if (scale != 0)
                    newPosition = static_cast<int>(info.nPos + step / scale);
            }
            if (isWindow) {
                preset.width = m_rangeInPresetUnits ? v : view.ToDisplayWidth(v);
                shownWindow = v;
            } else {
                preset.centre = m_rangeInPresetUnits ? v : view.ToDisplayCentre(v);
                shownLevel = v;
            }
        } else {
            double lower = level - window / 2;
            double upper = level + window / 2;
            double v = isWindow ? lower : upper;
            if (thumb) {
                v = thumbPosition * scale + valueMinimum;
                newPosition = thumbPosition;
                // A bound is held one unit away from the other.
                if (isWindow && v > upper - 1)
                    v = upper - 1;
                if (!isWindow && v < lower + 1)
                    v = lower + 1;
                if (v != thumbPosition * scale + valueMinimum)
                    newPosition = PositionOf(v, valueMinimum, scale);
            } else if (step != 0) {
                const double gap = lineStep ? 1 : 5;
                const bool towardOther = isWindow ? step > 0 : step < 0;
                if (towardOther && !(upper - gap > lower)) {
                    Default();
                    return;
                }
                v += step;
                if (scale != 0)
                    newPosition = static_cast<int>(info.nPos + step / scale);
            }
            if (isWindow)
                lower = v;
            else
                upper = v;
            const double newWindow = upper - lower;
            const double newLevel = lower + newWindow / 2;
            preset.width = view.ToDisplayWidth(newWindow);
            preset.centre = view.ToDisplayCentre(newLevel);
            shownWindow = m_rangeInPresetUnits ? preset.width : newWindow;
            shownLevel = m_rangeInPresetUnits ? preset.centre : newLevel;
        }
        if (!end)
            SetPositionWhenDifferent(*slider, newPosition);
        ApplyPreset(preset, end);
        if (data || !bounds) {
            if (isWindow)
                ShowWindowValue(preset.width);
            else
                ShowLevelValue(preset.centre);
        } else if (isWindow) {
            ShowLowerValue();
        } else {
            ShowUpperValue();
        }
        WindowLevelPreset shown = preset;
        shown.width = shownWindow;
        shown.centre = shownLevel;
        UpdateIndicator(shown);
    }
    view.Redraw(RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Default();
    if (end)
        SyncSlidersFromView();
}
