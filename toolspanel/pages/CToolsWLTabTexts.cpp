// The window/level page's value texts and its choice of the look-up function type.
#include "toolspanel/pages/CToolsWLTab.h"

#include "app/core/CViewContext.h"
#include "app/core/LanguagePacks.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/IFrameView.h"
#include "imagedata/SectionViewDataProvider.h"
#include "objectmodel/Image.h"
#include "objectmodel/Slice_C.h"
#include "objectmodel/SuvConverter.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "toolspanel/base/ControlWrites.h"
#include "views/base/CBaseView.h"
#include "views/image/CImageView.h"
#include "views/menus/ValueFormatting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

using ImageData::WindowLevelPreset;

// The function types of the choice's items, in the order of the items, with their texts.
struct FunctionItem {
    UINT text;
    std::uint32_t shape;
};
constexpr std::array<FunctionItem, 5> kFunctionItems{{
    {IDS_GRAYWIN_LINEAR, WindowLevelPreset::kShapeLinear},
    {IDS_GRAYWIN_SIGMOID, WindowLevelPreset::kShapeSigmoid},
    {IDS_GRAYWIN_EXPONENTIAL, WindowLevelPreset::kShapeExponential},
    {IDS_GRAYWIN_HISTOGRAM, WindowLevelPreset::kShapeHistogram},
    {IDS_GRAYWIN_DATA, WindowLevelPreset::kShapeData},
}};
// The items every view but a 3D view offers; the fifth, "Data", only for an image with a table.
constexpr int kAlwaysOffered = 4;

int ItemOfShape(std::uint32_t shape)
{
    for (std::size_t item = 0; item < kFunctionItems.size(); ++item) {
        if (kFunctionItems[item].shape == shape)
            return static_cast<int>(item);
    }
    return 0;
}

std::wstring Printed(const wchar_t* format, double value)
{
    wchar_t text[64];
    std::swprintf(text, std::size(text), format, value);
    return text;
}

// The presets of the image in order, the first for which `wanted` holds, with its index.
template <class Wanted>
std::optional<std::pair<WindowLevelPreset, std::uint32_t>> FirstPresetOf(
    const utility::intrusive_ptr<odm::Image>& image, Wanted wanted)
{
    auto* slice = dynamic_cast<Slice_C*>(image.get());
    if (slice == nullptr)
        return std::nullopt;
    const std::uint32_t count = slice->GetWindowLevelPresetCount();
    for (std::uint32_t index = 0; index < count; ++index) {
        WindowLevelPreset preset;
        if (slice->GetWindowLevelPreset(index, preset) && wanted(preset))
            return std::pair{preset, index};
    }
    return std::nullopt;
}

bool IsData(const WindowLevelPreset& preset)
{
    return preset.shape == WindowLevelPreset::kShapeData;
}

bool IsShaped(std::uint32_t shape)
{
    return shape == WindowLevelPreset::kShapeExponential || shape == WindowLevelPreset::kShapeSigmoid;
}

utility::intrusive_ptr<odm::Image> CurrentImageOf(CBaseView& view)
{
    CViewContext* context = view.GetViewContext();
    return context != nullptr ? context->GetCurrentImage() : nullptr;
}

odm::SuvConverter* SuvConverterOf(CBaseView& view)
{
    // The converter decides its unit on first use, which changes it.
    auto* converter = const_cast<odm::SuvConverter*>(view.GetSuvConverter());
    return converter != nullptr && converter->IsSuvAvailable() ? converter : nullptr;
}

}

std::wstring CToolsWLTab::ValueText(double value, bool isWidth)
{
    if (m_view == nullptr || !std::isfinite(value))
        return {};
    if (m_displayMode == kModeContrast)
        return Printed(L"%+.2f%%", value * 100);
    if (odm::SuvConverter* converter = SuvConverterOf(*m_view))
        return views::FormatFixed42(converter->ToSuv(value)) + L" SUV";
    return m_view->FormatPixelValue(value, isWidth, 2, false, false);
}

void CToolsWLTab::ShowWindowValue(double value)
{
    toolspanel::SetTextWhenDifferent(m_windowText, ValueText(value, true));
}

void CToolsWLTab::ShowLevelValue(double value)
{
    toolspanel::SetTextWhenDifferent(m_levelText, ValueText(value, false));
}

std::wstring CToolsWLTab::BoundText(bool upper)
{
    if (m_view == nullptr)
        return {};
    CBaseView& view = *m_view;
    const WindowLevelPreset preset = view.GetWindowLevelPreset();
    const double window = preset.width;
    const double level = preset.centre;
    if (!std::isfinite(window) || !std::isfinite(level))
        return {};
    const double bound = upper ? level + window / 2 : level - window / 2;
    if (odm::SuvConverter* converter = SuvConverterOf(view))
        return views::FormatFixed42(converter->ToSuv(bound)) + L" SUV";
    if (m_percent) {
        double a = level;
        double b = window;
        if (!m_rangeInPresetUnits) {
            a = view.FromDisplayCentre(level);
            b = view.FromDisplayWidth(window);
        }
        const double range = m_valueRange.maximum - m_valueRange.minimum;
        // A range without width gives no share of it: both bounds stand at 0.
        double percent = 0;
        if (range > 0) {
            if (upper) {
                percent = (a + b / 2 - m_valueRange.minimum) / range * 100;
            } else {
                percent = (a - b / 2 - m_valueRange.minimum) / (range / 100);
                // What the two decimals cannot tell from 0 at this range is 0, with no sign.
                const int digits = static_cast<int>(std::log10(range / 100));
                if (std::abs(percent) < 1 / std::pow(10.0, digits + 1))
                    percent = 0;
            }
        }
        return Printed(L"%5.2lf %%", percent);
    }
    return view.FormatValue(bound, 4, false, false);
}

void CToolsWLTab::ShowLowerValue()
{
    toolspanel::SetTextWhenDifferent(m_windowText, BoundText(false));
}

void CToolsWLTab::ShowUpperValue()
{
    toolspanel::SetTextWhenDifferent(m_levelText, BoundText(true));
}

void CToolsWLTab::ShowShapeValue(int value)
{
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%+d", std::clamp(value, m_shapeRange.minimum, m_shapeRange.maximum));
    toolspanel::SetTextWhenDifferent(m_shapeText, text);
}

void CToolsWLTab::SelectFunctionItem(int item)
{
    if (m_functionType.GetCurSel() != item)
        m_functionType.SetCurSel(item);
}

void CToolsWLTab::OnLutTypeChanged()
{
    if (m_view == nullptr)
        return;
    CBaseView& view = *m_view;
    WindowLevelPreset preset = view.GetWindowLevelPreset();
    const int item = m_functionType.GetCurSel();
    std::uint32_t chosen = preset.shape;
    if (item <= 0)
        chosen = WindowLevelPreset::kShapeLinear;
    else if (item < static_cast<int>(kFunctionItems.size()))
        chosen = kFunctionItems[static_cast<std::size_t>(item)].shape;
    const utility::intrusive_ptr<odm::Image> image = CurrentImageOf(view);

    if (IsData(preset) && chosen != WindowLevelPreset::kShapeData) {
        // 1. Leaving the image's own table: the image's first other preset gives the window.
        if (auto first = FirstPresetOf(image, [](const WindowLevelPreset& p) { return !IsData(p); })) {
            WindowLevelPreset& own = first->first;
            if (own.shape == chosen) {
                if (own.name.empty()) {
                    char name[32];
                    std::snprintf(name, std::size(name), "\t%li", static_cast<long>(first->second));
                    own.name = name;
                }
                if (!std::isfinite(own.width) || !std::isfinite(own.centre))
                    return;
                view.SetWindowLevelValues(own, HasScope(view), true);
                view.Redraw(RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
                m_displayMode = kModeUndecided;
                UpdateFromView();
                return;
            }
            preset.width = own.width;
            preset.centre = own.centre;
        } else if (frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::Reprojection)) {
            auto* provider = dynamic_cast<ImageData::SectionViewDataProvider*>(&view);
            const double largest = provider != nullptr ? provider->GetReprojectionMaximum() : 0.0;
            preset.width = largest + 1;
            preset.centre = largest / 2;
        } else {
            const int minimum = static_cast<int>(view.GetMinPixelValue());
            const int maximum = static_cast<int>(view.GetMaxPixelValue());
            preset.width = maximum - minimum + 1;
            preset.centre = (maximum + minimum) / 2.0;
        }
        m_displayMode = kModeUndecided;
        if (IsShaped(chosen))
            preset.shapeValue = 100;
    } else if (chosen == WindowLevelPreset::kShapeData && !IsData(preset)) {
        // 2. The image's own table, when it has one.
        auto table = FirstPresetOf(image, IsData);
        if (!table)
            return;
        preset = table->first;
    } else if (IsShaped(chosen) && !IsShaped(preset.shape)) {
        // 3.
        preset.shapeValue = 100;
    }
    // 4.
    preset.shape = chosen;
    ApplyPreset(preset, true);
    view.Redraw(RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    UpdateFromView();
}

void CToolsWLTab::SyncLutTypeChoice()
{
    if (m_view == nullptr || m_functionType.GetSafeHwnd() == nullptr)
        return;
    CBaseView& view = *m_view;
    const std::uint32_t shape = view.GetWindowLevelPreset().shape;
    int wanted = ItemOfShape(shape);
    if (C3DView* threeD = view.As3DView()) {
        wanted = GetThreeDViewServices().HasVolumeData(*threeD, 0) ? 0 : -1;
        while (m_functionType.GetCount() > 1)
            m_functionType.DeleteString(m_functionType.GetCount() - 1);
    } else {
        while (m_functionType.GetCount() < kAlwaysOffered) {
            const FunctionItem& next = kFunctionItems[static_cast<std::size_t>(m_functionType.GetCount())];
            m_functionType.AddString(LoadResourceStringPart(next.text, -1), next.shape);
        }
        utility::intrusive_ptr<odm::Image> image;
        if (auto* imageView = dynamic_cast<CImageView*>(&view))
            image = imageView->GetCurrentImage();
        const bool hasTable = FirstPresetOf(image, IsData).has_value();
        const FunctionItem& data = kFunctionItems[kAlwaysOffered];
        if (hasTable && m_functionType.GetCount() == kAlwaysOffered)
            m_functionType.AddString(LoadResourceStringPart(data.text, -1), data.shape);
        else if (!hasTable && m_functionType.GetCount() > kAlwaysOffered)
            m_functionType.DeleteString(kAlwaysOffered);
    }
    SelectFunctionItem(wanted);
    const bool data = shape == WindowLevelPreset::kShapeData;
    if (data != (m_displayMode == kModeContrast)) {
        m_displayMode = kModeUndecided;
        UpdateFromView();
    }
}
