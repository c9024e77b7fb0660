#include "views/drawers/WindowLevelText.h"

#include "frames/main/ViewSeriesObject.h"
#include "frames/neighbours/ThreeDViews.h"
#include "frames/neighbours/ViewTypes.h"
#include "imagedata/WindowLevelPreset.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SuvConverter.h"
#include "platform/base/Utf8.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/ModalitySettings.h"
#include "studies/ViewLoadQueue.h"
#include "views/base/CBaseView.h"
#include "views/base/ViewSelection.h"
#include "views/drawers/PlaceholderSources.h"
#include "views/drawers/ResourceText.h"
#include "views/image/CImageView.h"
#include "views/neighbours/Fusion.h"

#include <cmath>
#include <mutex>
#include <optional>
#include <utility>

namespace views {

namespace {

using ImageData::WindowLevelPreset;
using ImagePtr = utility::intrusive_ptr<odm::Image>;

// The grey-scale modes of the modality settings that the text tells apart; any other value
// shows width and level.
constexpr char kMinMaxMode[] = "Min,Max";
constexpr char kPercentMode[] = "%";

// Below this a low value is a rounding residue of centre and width (0.1 + 0.2 - 0.3), shown as 0.
constexpr double kResidue = 1e-10;

// Gamma values within this distance of 1 are not shown.
constexpr double kGammaTolerance = 0.01;

constexpr wchar_t kUnknownValue[] = L"???";

// The view as a 3D view, found as the views' popup menu finds one.
C3DView* As3DView(CBaseView& view)
{
    return frames::HasViewTypeBits(view.GetViewType(), frames::ViewType::ThreeD) ? view.As3DView() : nullptr;
}

std::wstring PresetName(const WindowLevelPreset& preset)
{
    return platform::Utf8ToWide(preset.name);
}

// A name that starts with a tab is meant for lists only.
bool IsShownName(const std::wstring& name)
{
    return !name.empty() && name.front() != L'\t';
}

// The text of a preset that carries a VOI LUT: its name or the LUT's explanation, then the
// relative contrast and brightness the LUT is shown with.
std::wstring VoiLutText(const WindowLevelPreset& preset)
{
    std::wstring text;
    const std::wstring name = PresetName(preset);
    if (IsShownName(name)) {
        text = name + L" ";
    } else if (preset.voiLutData) {
        const std::wstring explanation = platform::Utf8ToWide(preset.voiLutData->GetExplanation());
        if (!explanation.empty() && explanation.front() != L'\\' && explanation.front() != L'\t')
            text = explanation + L" ";
        else if (!explanation.empty() && explanation.front() == L'\t')
            text = L"LUT ";
        else
            // A leading backslash joins the explanation to "LUT".
            text = L"LUT" + (explanation.empty() ? std::wstring() : explanation.substr(1)) + L" ";
    } else {
        text = L"LUT ";
    }
    text += resourcetext::LoadString(IDS_VOI_LUT_DATA_PRESET) + L" [";
    std::wstring values =
        resourcetext::Format(IDS_C_X_B_X, {resourcetext::FormatText(L"%+.2f%%", {preset.width * 100}),
                                           resourcetext::FormatText(L"%+.2f%%", {preset.centre * 100})});
    const double gamma = preset.gamma;
    if (gamma != 0 && (1 / gamma > 1 + kGammaTolerance || gamma > 1 + kGammaTolerance)) {
        if (gamma >= 1.1)
            values += resourcetext::FormatText(L" gamma:%.1f", {gamma});
        else if (gamma > 1)
            values += resourcetext::FormatText(L" gamma:%.2f", {gamma});
        else if (1 / gamma >= 1.1)
            values += resourcetext::FormatText(L" gamma:1/%.1f", {1 / gamma});
        else
            values += resourcetext::FormatText(L" gamma:1/%.2f", {1 / gamma});
    }
    return text + values + L"]";
}

// The value converter of what a volume shows, with the image it belongs to and that is held
// while it is asked: the converter's lazy steps (choosing the shown unit, computing the SUV
// factor) change that image's state and run under its lock.
struct VolumeConverter {
    ImagePtr owner;
    odm::SuvConverter* converter = nullptr;
};

VolumeConverter FirstVolumeConverter(CBaseView& view)
{
    // The views that answer a converter answer their current image's.
    if (view.GetSuvConverter() == nullptr)
        return {};
    ImagePtr image = ImageShownIn(&view);
    if (!image)
        return {};
    odm::SuvConverter* converter = &image->GetSuvConverter();
    return {std::move(image), converter};
}

VolumeConverter SecondVolumeConverter(C3DView& volume)
{
    ImagePtr image = GetThreeDViewServices().GetSecondImageAttributes(volume);
    if (!image)
        return {};
    odm::SuvConverter* converter = &image->GetSuvConverter();
    return {std::move(image), converter};
}

// What the text asks of the converter, asked under its image's lock: whether it shows SUV, the
// two values of the text as SUV, and its units.
struct ConverterAnswers {
    bool suv = false;
    double first = 0;
    double second = 0;
    std::wstring units;
};

ConverterAnswers AskConverter(const VolumeConverter& shown, double first, double second)
{
    const std::lock_guard lock(shown.owner->GetLock());
    odm::SuvConverter& converter = *shown.converter;
    ConverterAnswers answers;
    // Chooses the shown unit first.
    answers.suv = converter.IsSuvAvailable();
    if (answers.suv) {
        answers.first = converter.ToSuv(first);
        answers.second = converter.ToSuv(second);
    }
    answers.units = converter.GetChosenUnit().text;
    return answers;
}

std::wstring SuvText(double value)
{
    return resourcetext::FormatText(L"%4.2lf", {value});
}

// The modality value range the percentages are taken of; none when it is not known.
std::optional<std::pair<double, double>> PercentRange(CBaseView& view, C3DView* volume, bool second,
                                                      odm::SeriesBase_C& series)
{
    if (volume != nullptr) {
        ThreeDViewServices& threeD = GetThreeDViewServices();
        const int index = second ? 1 : 0;
        const auto stored = threeD.GetStoredValueRange(*volume, index);
        if (!stored)
            return std::nullopt;
        return std::pair{threeD.RescaleValue(*volume, stored->first, index),
                         threeD.RescaleValue(*volume, stored->second, index)};
    }
    auto* imageView = dynamic_cast<CImageView*>(&view);
    if (imageView != nullptr && (view.HasDerivedValues() || imageView->HasDerivedLinkedData()))
        // The view shows other values than the series' stored ones.
        return std::pair{view.ToModalityValue(view.GetMinStoredValue()),
                         view.ToModalityValue(view.GetMaxStoredValue())};
    odm::SeriesSubset selection = GetViewImageSelection(view, false);
    // A selection of another series says nothing of this one's images.
    if (selection.series.get() != &series)
        selection = {};
    return series.GetValueRange(selection);
}

UINT UnknownFormFor(const std::string& mode)
{
    if (mode == kMinMaxMode)
        return IDS_L_X_H_X;
    if (mode == kPercentMode)
        return IDS_L_X_H_X_PERC;
    return IDS_W_X_L_X;
}

// The text of two volumes: t0 and t1 after their prefixes, joined by a line feed when both are
// there. `alwaysPrefixed` puts each prefix in front of an empty text too.
std::wstring TwoVolumeText(CBaseView* view, bool withName, bool alwaysPrefixed)
{
    std::wstring first;
    std::wstring second;
    GetWindowLevelText(view, first, false, withName);
    GetWindowLevelText(view, second, true, withName);
    if (alwaysPrefixed || !first.empty())
        first = resourcetext::LoadString(IDS_BASE_WL) + first;
    if (alwaysPrefixed || !second.empty())
        second = resourcetext::LoadString(IDS_FUSION_WL) + second;
    if (!first.empty() && !second.empty())
        return first + L"\n" + second;
    return first + second;
}

std::wstring FormatWindowLevel(CBaseView* view, bool withName)
{
    if (view == nullptr)
        return {};
    C3DView* volume = As3DView(*view);
    const bool twoVolumes = GetFusionServices().IsFusionView(*view) ||
                            (volume != nullptr && (GetThreeDViewServices().GetDisplayFlags(*volume) & 4U) != 0);
    if (twoVolumes) {
        if (volume != nullptr && !GetThreeDViewServices().HasVolumeData(*volume, 1))
            return {};
        return TwoVolumeText(view, withName, withName);
    }
    if (volume != nullptr && !GetThreeDViewServices().HasVolumeData(*volume, 0))
        return {};
    std::wstring text;
    GetWindowLevelText(view, text, false, withName);
    return text;
}

}

void GetWindowLevelText(CBaseView* view, std::wstring& text, bool second, bool withName)
{
    if (view == nullptr || view->IsEmpty())
        return;
    text.clear();

    C3DView* volume = As3DView(*view);
    if (second && volume == nullptr) {
        // A fusion view's second volume is what its fused view shows.
        if (!GetFusionServices().IsFusionView(*view))
            return;
        view = GetFusionServices().GetFusedView(*view);
        if (view == nullptr)
            return;
        second = false;
        volume = As3DView(*view);
    }
    ThreeDViewServices& threeD = GetThreeDViewServices();
    const bool secondVolume = second && volume != nullptr;

    const utility::intrusive_ptr<odm::SeriesBase_C> series =
        secondVolume ? threeD.GetSecondSeries(*volume) : frames::GetViewSeriesObject(view, false);
    if (!series)
        return;

    WindowLevelPreset preset;
    if (secondVolume) {
        preset = threeD.GetSecondWindowLevelPreset(*volume);
    } else {
        // Status 4 is given to images whose window cannot be told.
        constexpr std::int32_t kNoWindowStatus = 4;
        if (const ImagePtr image = ImageOfImageView(view); image && image->GetOnDemandLoadStatus() == kNoWindowStatus)
            return;
        preset = view->GetWindowLevelPreset();
    }
    if (preset.shape == WindowLevelPreset::kShapeData) {
        text = VoiLutText(preset);
        return;
    }

    const VolumeConverter converter = secondVolume ? SecondVolumeConverter(*volume) : FirstVolumeConverter(*view);
    std::string mode = Settings::GetModalityAdjustGrayScale(series->GetModality());

    const bool unset = preset.kind == WindowLevelPreset::kKindNone ||
                       (preset.kind == WindowLevelPreset::kKindAutomaticSubtracted &&
                        view->GetOnDemandLoader().GetStatus(true) != OnDemandLoad::Queue::Status::Loaded);
    if (unset) {
        text = resourcetext::Format(UnknownFormFor(mode), {kUnknownValue, kUnknownValue});
        return;
    }

    double minimum = 0;
    double maximum = 0;
    if (mode == kPercentMode) {
        if (const auto range = PercentRange(*view, volume, secondVolume, *series)) {
            minimum = range->first;
            maximum = range->second;
        } else {
            mode = kMinMaxMode;
        }
    }

    double low = preset.centre - preset.width / 2;
    if (std::fabs(low) < kResidue)
        low = 0;
    const double high = low + preset.width;

    // The low and high values show in the "Min,Max" and "%" modes, width and level in the others.
    const bool lowAndHigh = mode == kMinMaxMode || mode == kPercentMode;
    ConverterAnswers answers;
    if (converter.converter != nullptr)
        answers =
            lowAndHigh ? AskConverter(converter, low, high) : AskConverter(converter, preset.width, preset.centre);

    if (mode == kMinMaxMode) {
        const std::wstring lowText =
            answers.suv ? SuvText(answers.first) : view->FormatValue(low, 4, false, secondVolume);
        const std::wstring highText =
            answers.suv ? SuvText(answers.second) : view->FormatValue(high, 4, false, secondVolume);
        text = resourcetext::Format(IDS_L_X_H_X, {lowText, highText});
    } else if (mode == kPercentMode) {
        if (answers.suv) {
            text = resourcetext::Format(IDS_L_X_H_X, {SuvText(answers.first), SuvText(answers.second)});
        } else if (maximum == minimum) {
            // An empty range has no percentages: shown as a window not known.
            text = resourcetext::Format(IDS_L_X_H_X_PERC, {kUnknownValue, kUnknownValue});
            return;
        } else {
            const double step = (maximum - minimum) / 100;
            text = resourcetext::Format(IDS_L_X_H_X_PERC,
                                        {resourcetext::FormatText(L"%5.2lf", {(low - minimum) / step}),
                                         resourcetext::FormatText(L"%5.2lf", {(high - minimum) / step})});
        }
    } else {
        const std::wstring widthText =
            answers.suv ? SuvText(answers.first) : view->FormatPixelValue(preset.width, true, 4, false, secondVolume);
        const std::wstring centreText = answers.suv
                                            ? SuvText(answers.second)
                                            : view->FormatPixelValue(preset.centre, false, 4, false, secondVolume);
        text = resourcetext::Format(IDS_W_X_L_X, {widthText, centreText});
    }

    if (converter.converter != nullptr && (mode != kPercentMode || answers.suv) && !answers.units.empty())
        text += resourcetext::Format(IDS_UNITS_X, {answers.units});

    // A gamma of 0 or below maps nothing (a stored preset may hold one): no "1/inf" is shown.
    const double gamma = preset.gamma;
    if (gamma > 0 && std::isfinite(gamma) && (gamma < 1 - kGammaTolerance || gamma > 1 + kGammaTolerance)) {
        if (gamma < 1)
            text += resourcetext::FormatText(L" (gamma:1/%.1f)", {1 / gamma});
        else
            text += resourcetext::FormatText(L" (gamma:%.1f)", {gamma});
    }

    if (withName) {
        const std::wstring name = PresetName(preset);
        if (IsShownName(name))
            text += resourcetext::Format(IDS_PRESET_X, {name});
    }
}

std::wstring WindowAndLevelText(CBaseView* view)
{
    return FormatWindowLevel(view, false);
}

std::wstring WindowLevelPresetText(CBaseView* view)
{
    return FormatWindowLevel(view, true);
}

}
