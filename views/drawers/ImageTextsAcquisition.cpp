// "%modality_specific": the angulation, exposure, MR timing and biplane lines of an image view's
// current image.
#include "views/drawers/ImageTexts.h"

#include "objectmodel/Image.h"
#include "objectmodel/Series.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/drawers/PlaceholderSources.h"
#include "views/drawers/ResourceText.h"
#include "views/image/CImageView.h"

#include <cmath>
#include <string>

namespace views {

namespace {

// A value of the file that is there and can be shown; one that is not finite shows no line.
bool IsShownValue(const odm::OptionalValue<double>& value)
{
    return value.present && std::isfinite(value.value);
}

// The same, for the MR values, which show nothing when they are 0.
bool IsShownNonZeroValue(const odm::OptionalValue<double>& value)
{
    return IsShownValue(value) && value.value != 0.0;
}

void TrimLineFeeds(std::wstring& text, bool leading, bool trailing)
{
    if (trailing)
        text.erase(text.find_last_not_of(L'\n') + 1);
    if (leading)
        text.erase(0, text.find_first_not_of(L'\n'));
}

// Each further line after a line feed, with no empty line left at the start.
void AppendLine(std::wstring& text, const std::wstring& line)
{
    text += L'\n';
    TrimLineFeeds(text, true, false);
    text += line;
}

// The two angles of the positioner, the rotation of a run that moves ("DYNAMIC") advanced to the
// frame; empty without both angles or with an angle that is not finite.
std::wstring AngulationText(const odm::Image& image, std::uint32_t frameIndex)
{
    const odm::OptionalValue<double>& primaryAngle = image.GetPositionerPrimaryAngle();
    const odm::OptionalValue<double>& secondaryAngle = image.GetPositionerSecondaryAngle();
    if (!primaryAngle.present || !secondaryAngle.present)
        return {};
    double primary = primaryAngle.value;
    double secondary = secondaryAngle.value;
    const odm::OptionalValue<std::wstring>& motion = image.GetPositionerMotion();
    if (motion.present && motion.value == L"DYNAMIC") {
        const double frame = static_cast<double>(frameIndex);
        if (const auto& increment = image.GetPositionerPrimaryAngleIncrement(); increment.present)
            primary += frame * increment.value;
        if (const auto& increment = image.GetPositionerSecondaryAngleIncrement(); increment.present)
            secondary += frame * increment.value;
    }
    if (!std::isfinite(primary) || !std::isfinite(secondary))
        return {};
    std::wstring text =
        resourcetext::FormatText(L"\n%.1lf %s\n%.1lf %s", {std::fabs(primary), primary < 0 ? L"RAO" : L"LAO",
                                                           std::fabs(secondary), secondary < 0 ? L"CAU" : L"CRA"});
    TrimLineFeeds(text, false, true);
    return text;
}

// The modality of the image's own series (the series copies it under its lock).
std::string ModalityOfSeriesOf(const odm::Image& image)
{
    const utility::intrusive_ptr<odm::Series> series = image.GetSeries();
    return series ? series->GetModality() : std::string();
}

// The MR timing lines: echo train length, repetition, echo and inversion time (those three not
// when 0) and trigger time (also when 0).
void AppendMagneticResonanceLines(std::wstring& text, const odm::Image& image)
{
    if (const auto& length = image.GetEchoTrainLength(); length.present)
        AppendLine(text, resourcetext::Format(IDS_ET_X, {static_cast<int>(length.value)}));
    if (const auto& repetition = image.GetRepetitionTime(); IsShownNonZeroValue(repetition))
        AppendLine(text, resourcetext::Format(IDS_TR_X, {repetition.value}));
    if (const auto& echo = image.GetEchoTime(); IsShownNonZeroValue(echo))
        AppendLine(text, resourcetext::Format(IDS_TE_X, {echo.value}));
    if (const auto& inversion = image.GetInversionTime(); IsShownNonZeroValue(inversion))
        AppendLine(text, resourcetext::Format(IDS_TI_X, {inversion.value}));
    if (const auto& trigger = image.GetTriggerTime(); IsShownValue(trigger))
        AppendLine(text, resourcetext::Format(IDS_TT_X, {trigger.value}));
}

}

std::wstring ModalitySpecificText(CBaseView* view)
{
    const utility::intrusive_ptr<odm::Image> image = ImageOfImageView(view);
    if (!image)
        return {};
    // An image only an image view gives.
    auto& imageView = static_cast<CImageView&>(*view);
    std::wstring text = AngulationText(*image, imageView.GetCurrentFrame(false));
    if (const auto& kvp = image->GetKvp(); IsShownValue(kvp))
        AppendLine(text, resourcetext::FormatText(L"%.1lf kV", {kvp.value}));
    if (const auto& current = image->GetXRayTubeCurrent(); IsShownValue(current))
        AppendLine(text, resourcetext::FormatText(L"%.1lf mA", {current.value}));
    if (const auto& exposure = image->GetExposure(); IsShownValue(exposure)) {
        // Below 1 mAs in microampere-seconds (a huge negative value leaves the doubles there).
        if (exposure.value >= 1)
            AppendLine(text, resourcetext::FormatText(L"%.1lf mAs", {exposure.value}));
        else if (const double microampereSeconds = exposure.value * 1000; std::isfinite(microampereSeconds))
            AppendLine(text, resourcetext::FormatText(L"%.1lf uAs", {microampereSeconds}));
    }
    if (ModalityOfSeriesOf(*image) == "MR")
        AppendMagneticResonanceLines(text, *image);
    if (const std::int32_t plane = image->GetBiplanePlane(); plane != 0)
        AppendLine(text, resourcetext::LoadString(plane == 1 ? IDS_BIPLANE_A : IDS_BIPLANE_B));
    TrimLineFeeds(text, true, true);
    return text;
}

}
