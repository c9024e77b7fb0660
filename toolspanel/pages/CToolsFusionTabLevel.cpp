// The fusion page's level: the slider from 0 to 100, the translucency in percent for the weighted
// and merged types, and for the threshold, mask and contour types a position in the fused image's
// window, shown as the pixel value the view writes for it.
#include "toolspanel/pages/CToolsFusionTab.h"

#include "app/core/LanguagePacks.h"
#include "frames/neighbours/Registration.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/FusionSettings.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralSwitchSettings.h"
#include "toolspanel/base/ControlWrites.h"
#include "workspace/segments/CSegment.h"

#include <algorithm>
#include <cstdio>

namespace {

// The level text holds at most this many characters.
constexpr std::size_t kLevelTextLength = 30;
// The digits of a threshold's pixel value.
constexpr int kThresholdDigits = 2;

std::wstring Printed(const wchar_t* format, const std::wstring& label, int value)
{
    wchar_t text[64];
    std::swprintf(text, std::size(text), format, label.c_str(), value);
    return text;
}

}

std::optional<std::pair<double, double>> CToolsFusionTab::WindowRangeOf(IFrameView& view)
{
    ImageData::WindowLevelPreset preset;
    bool found = false;
    if (C3DView* threeD = view.As3DView()) {
        preset = GetThreeDViewServices().GetSecondWindowLevelPreset(*threeD);
        found = preset.kind != ImageData::WindowLevelPreset::kKindNone;
    } else if (view.IsFusionView()) {
        found = GetRegistrationServices().GetFusionWindowLevel(view, false, preset);
    }
    if (!found)
        return std::nullopt;
    using Preset = ImageData::WindowLevelPreset;
    switch (preset.valueForm) {
    case Preset::kFormLowerUpper:
    case Preset::kFormSuvLowerUpper:
        // The bounds themselves, lower in the width and upper in the centre.
        return std::pair{preset.width, preset.centre};
    case Preset::kFormPercent:
        // Percent of a value range the preset does not carry: no pixel values to show.
        return std::nullopt;
    default:
        break;
    }
    // A window narrower than one value shows everything below its centre dark and everything
    // above bright: both ends are the centre.
    if (preset.width < 1)
        return std::pair{preset.centre, preset.centre};
    return std::pair{preset.centre - preset.width / 2 + 0.5, preset.centre + preset.width / 2 - 0.5};
}

std::wstring CToolsFusionTab::FormatLevelText(int value, bool valueOnly)
{
    std::wstring text;
    switch (m_state.fusionType) {
    case 1:
    case 2: {
        const std::wstring label = valueOnly ? L"" : LoadResourceStringPart(IDS_FUSION_LEVEL_TRANSLUCENCY, -1);
        text = value < 0 ? label : Printed(L"%ls: %d%%", label, value);
        break;
    }
    case 3:
    case 4:
    case 5: {
        const std::wstring label = valueOnly ? L"" : LoadResourceStringPart(IDS_FUSION_LEVEL_TRESHOLD, -1);
        if (value == -1) {
            text = label;
            break;
        }
        IFrameView* view = FindTargetView();
        const auto range = view != nullptr ? WindowRangeOf(*view) : std::nullopt;
        if (!range) {
            text = Printed(L"%ls: %d%%", label, value);
            break;
        }
        const double pixel = range->first + (range->second - range->first) * value / 100.0;
        text = label + L": " + view->FormatPixelValue(pixel, false, kThresholdDigits, false, true);
        break;
    }
    default:
        break;
    }
    if (valueOnly)
        text.erase(std::remove(text.begin(), text.end(), L':'), text.end());
    if (text.size() > kLevelTextLength)
        text.resize(kLevelTextLength);
    return text;
}

void CToolsFusionTab::OnHScroll(UINT code, UINT, HWND bar)
{
    if (bar != m_slider.GetSafeHwnd()) {
        Default();
        return;
    }
    IFrameView* view = ActivateTargetView();
    if (view != nullptr) {
        const int position = m_slider.GetPos();
        m_levelText = FormatLevelText(position);
        UpdateData(FALSE);
        // A step to the left by key comes again with the end of the scroll, which applies it.
        if (code != SB_LINELEFT) {
            for (CSegment* segment : SegmentsOf(*view))
                segment->SetFusionTranslucency(position);
            (void)Settings::SetFusionTranslucency(position);
        }
    }
    Default();
}

void CToolsFusionTab::UpdateLevelControls()
{
    if (m_slider.m_hWnd == nullptr)
        return;
    toolspanel::SetTextWhenDifferent(m_lowText, FormatLevelText(0, true));
    toolspanel::SetTextWhenDifferent(m_highText, FormatLevelText(100, true));
    const bool enabled = !m_state.sharedColorMapMode && m_state.displayType != 0 && m_state.fusedSeries != nullptr;
    for (CWnd* control : {static_cast<CWnd*>(&m_slider), static_cast<CWnd*>(&m_levelLabel),
                          static_cast<CWnd*>(&m_lowText), static_cast<CWnd*>(&m_highText)})
        toolspanel::SetEnabledWhenDifferent(*control, enabled);
    InitLevelSlider();
}

void CToolsFusionTab::InitLevelSlider()
{
    m_slider.SetRange(0, 100, FALSE);
    m_slider.SetLineSize(1);
    m_slider.SetPageSize(10);
    IFrameView* view = FindTargetView();
    auto* segment = view != nullptr ? dynamic_cast<CSegment*>(view->GetFrameSegment()) : nullptr;
    if (view != nullptr && segment != nullptr && (view->IsFusionView() || view->As3DView() != nullptr)) {
        SetLevelPosition(segment->GetFusionSettings().GetTranslucency());
    } else {
        const int position = Settings::GetFusionTranslucency();
        m_slider.SetPos(position);
        m_levelText = FormatLevelText(m_state.displayType != 0 ? position : -1);
    }
    UpdateData(FALSE);
}

void CToolsFusionTab::SetLevelPosition(int value)
{
    if (m_slider.m_hWnd == nullptr)
        return;
    m_slider.SetPos(value);
    m_levelText = FormatLevelText(value);
}
