/*
 * Turns a placeholder name such as %study_time into the text shown for a view. An array pairs the
 * names with functions that take a view and return a string; the first lookup copies it into a
 * table that later lookups share. The functions here fetch their data anew on each call and keep
 * nothing, and an empty string is the usual answer when the data is absent. Series fields are
 * copied under the series lock, while image values are read through a reference held during the
 * call.
 */
#include "views/drawers/DynamicTextFormatters.h"

#include "app/notify/DoubleText.h"
#include "objectmodel/DateTimeRecord.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "views/base/CBaseView.h"
#include "views/drawers/ImageTexts.h"
#include "views/drawers/OrientationTexts.h"
#include "views/drawers/PlaceholderDates.h"
#include "views/drawers/PlaceholderSources.h"
#include "views/drawers/ResourceText.h"
#include "views/drawers/WindowLevelText.h"
#include "views/neighbours/CurvedReformation.h"
#include "views/neighbours/Fusion.h"
#include "views/neighbours/Sections.h"

#include <cwchar>
#include <iterator>
#include <mutex>
#include <utility>

namespace views {

namespace {

using ImageRef = utility::intrusive_ptr<odm::Image>;
using SeriesRef = utility::intrusive_ptr<odm::Series>;
using WideGetter = std::wstring (odm::SeriesBaseInfo_C::*)() const;
using OptionalWideGetter = const odm::OptionalValue<std::wstring>& (odm::ImageAttributes::*)() const;
using OptionalNumberGetter = const odm::OptionalValue<double>& (odm::ImageAttributes::*)() const;
using PlainWideGetter = const std::wstring& (odm::ImageAttributes::*)() const;

// ------------------------------------------------------------------ series texts

// A text of the series information, copied under the series lock.
template <WideGetter Get>
std::wstring SeriesInformationText(CBaseView* view)
{
    // The getter is a template argument, so each instantiation is a plain function of the view
    // alone and its address fits the table like that of any other formatter. A getter passed at
    // run time would change the signature.
    const SeriesRef series = SeriesShownIn(view);
    if (!series)
        return {};
    // Declared after `series`, so it is destroyed first: the mutex is released while the reference
    // still keeps the series alive. The returned string is complete before that happens.
    const std::lock_guard lock(series->GetLock());
    return ((*series).*Get)();
}

// The series date record chosen by `Get`, copied under the series lock; unset without series.
odm::DateTimeRecord SeriesRecord(CBaseView* view, odm::DateTimeRecord (odm::SeriesBaseInfo_C::*get)() const)
{
    // The getter is an ordinary argument here, since this function is called by the formatters
    // below and is not in the table itself. The record is returned by value, so its formatting
    // runs after the lock is gone.
    const SeriesRef series = SeriesShownIn(view);
    if (!series)
        return {};
    const std::lock_guard lock(series->GetLock());
    return ((*series).*get)();
}

std::wstring SeriesLabelText(CBaseView* view)
{
    // One test covers two cases: no series, and a series that is not a SeriesBase_C, for which the
    // cast yields null.
    const auto series = utility::dynamic_pointer_cast<odm::SeriesBase_C>(SeriesShownIn(view));
    if (!series)
        return {};
    // Number, with the sub-number above 0, else the running number in the study.
    const std::wstring label = odm::SeriesBase_C::FormatLabel(series.get(), 14, L" ");
    // The prefix is added whatever the label holds; only a missing series leaves the whole text
    // empty.
    return resourcetext::LoadString(IDS_SE_PRE) + label;
}

std::wstring BirthDateText(CBaseView* view)
{
    // There is no series test here: without a series SeriesRecord hands on a default record, and
    // ShortDateText decides what that shows.
    return ShortDateText(SeriesRecord(view, &odm::SeriesBaseInfo_C::GetPatientBirthDate));
}

std::wstring StudyDateText(CBaseView* view)
{
    return ShortDateText(SeriesRecord(view, &odm::SeriesBaseInfo_C::GetStudyDate));
}

std::wstring StudyDateAndTimeText(CBaseView* view)
{
    const SeriesRef series = SeriesShownIn(view);
    if (!series)
        return {};
    odm::DateTimeRecord date;
    odm::DateTimeRecord time;
    {
        // Date and time are copied under one lock, so both come from the same state of the series;
        // two SeriesRecord calls would lock twice and let a change in between. The block ends
        // before the formatting, which needs no lock.
        const std::lock_guard lock(series->GetLock());
        date = series->GetStudyDate();
        time = series->GetStudyTime();
    }
    std::wstring text = ShortDateText(date);
    // The blank goes in only between two parts: a known time without a date text stands alone, and
    // a date without a known time has no trailing blank.
    if (IsTimeKnown(time)) {
        if (!text.empty())
            text += L' ';
        text += ClockTimeText(time);
    }
    return text;
}

std::wstring StudyTimeText(CBaseView* view)
{
    const odm::DateTimeRecord time = SeriesRecord(view, &odm::SeriesBaseInfo_C::GetStudyTime);
    // An unknown time has to leave here, or its fields would be printed as if they were a time of
    // day.
    if (!IsTimeKnown(time))
        return {};
    wchar_t buffer[16] = {};
    // Each field is padded to two digits, so 9, 5 and 7 give 09:05:07: eight characters and the
    // terminator, within the 16 of the buffer.
    std::swprintf(buffer, std::size(buffer), L"%02d:%02d:%02d", time.hour, time.minute, time.second);
    return buffer;
}

// ------------------------------------------------------------------ image texts

// An optional text of the current image, as stored.
template <OptionalWideGetter Get>
std::wstring ImageValueText(CBaseView* view)
{
    const ImageRef image = ImageShownIn(view);
    if (!image)
        return {};
    // A reference into the image, valid only as long as `image` holds it; the return makes a copy,
    // so nothing refers to the image afterwards.
    const odm::OptionalValue<std::wstring>& value = ((*image).*Get)();
    return value.present ? value.value : std::wstring();
}

// A dose value of the current image in its resource text; a value of exactly 0 counts as absent.
template <OptionalNumberGetter Get, UINT TextId>
std::wstring DoseText(CBaseView* view)
{
    // The getter and the resource text are both fixed at compile time, which makes one body serve
    // %rel_exposure, %entrance_dose, %organ_dose and %xray_output as four separate functions.
    const ImageRef image = ImageShownIn(view);
    if (!image)
        return {};
    const odm::OptionalValue<double>& value = ((*image).*Get)();
    // Leaving before the resource text is loaded keeps its wording from appearing around a value
    // that counts as absent.
    if (!value.present || value.value == 0.0)
        return {};
    return resourcetext::Format(TextId, {value.value});
}

std::wstring AreaDoseProductText(CBaseView* view)
{
    const ImageRef image = ImageShownIn(view);
    if (!image)
        return {};
    const odm::OptionalValue<double>& value = image->GetAreaDoseProduct();
    if (!value.present || value.value == 0.0)
        return {};
    // This text takes two arguments, the value and its unit, where DoseText passes the value
    // alone; that is why it has a function of its own.
    return resourcetext::Format(IDS_DAP_X_X, {value.value, L"mGy.cm\u00B2"});
}

std::wstring OrganExposedText(CBaseView* view)
{
    const ImageRef image = ImageShownIn(view);
    if (!image)
        return {};
    const odm::OptionalValue<std::wstring>& value = image->GetOrganExposed();
    // A value that is present but empty is dropped too, since the resource text would otherwise
    // stand there without an organ.
    if (!value.present || value.value.empty())
        return {};
    return resourcetext::Format(IDS_ORGAN_EXPOSED_X, {value.value});
}

std::wstring SliceLocationText(CBaseView* view)
{
    const ImageRef image = ImageShownIn(view);
    if (!image)
        return {};
    // Unlike the doses, a location of 0 is a place like any other.
    const odm::OptionalValue<double>& value = image->GetSliceLocation();
    // Presence alone decides: a stored 0.0 goes on to be formatted.
    if (!value.present)
        return {};
    // The number goes in as text already made by FormatDouble, while the doses hand over the raw
    // double.
    return resourcetext::Format(IDS_LOCATION_X_MM, {FormatDouble(value.value, 1)});
}

// ------------------------------------------------------------------ image view texts

// An optional text of an image view's current image, as stored.
template <OptionalWideGetter Get>
std::wstring ImageViewValueText(CBaseView* view)
{
    // Same steps as ImageValueText, but the image comes from ImageOfImageView instead of
    // ImageShownIn. The choice between the two templates in the table therefore decides which
    // lookup a placeholder depends on.
    const ImageRef image = ImageOfImageView(view);
    if (!image)
        return {};
    const odm::OptionalValue<std::wstring>& value = ((*image).*Get)();
    return value.present ? value.value : std::wstring();
}

// A text of an image view's current image that is empty when absent.
template <PlainWideGetter Get>
std::wstring ImageViewPlainText(CBaseView* view)
{
    const ImageRef image = ImageOfImageView(view);
    // The getter returns a reference into the image; the conditional turns it into a string of its
    // own before `image` lets go.
    return image ? ((*image).*Get)() : std::wstring();
}

std::wstring TransformationTypeText(CBaseView* view)
{
    const ImageRef image = ImageOfImageView(view);
    if (!image)
        return {};
    ImagePlaneGeometry geometry;
    // The order matters: the geometry is examined only after the copy has succeeded. A failure at
    // any of the three steps selects the second text, so an image without usable geometry still
    // shows something, and only a missing image shows nothing.
    const bool usable = image->CopyPlaneGeometry(geometry) && geometry.IsValid() && geometry.GetSecondFlag();
    return resourcetext::LoadString(usable ? IDS_IMAGE_TRANSF_ : IDS_NO_TRANSF_);
}

std::wstring GantryTiltText(CBaseView* view)
{
    const ImageRef image = ImageOfImageView(view);
    if (!image)
        return {};
    // The image keeps 0 for a tilt that is absent, so 0 shows nothing either way.
    const double tilt = image->GetGantryTilt();
    if (tilt == 0.0)
        return {};
    return resourcetext::Format(IDS_TILT_X, {tilt});
}

// ------------------------------------------------------------------ texts of other view classes

std::wstring SectionOnlineText(CBaseView* view)
{
    if (view == nullptr)
        return {};
    // The answer has three states, and two of them look alike here: no value and false both give
    // an empty text.
    const std::optional<bool> linked = GetSectionServices().IsSectionViewLinked(*view);
    return linked.value_or(false) ? resourcetext::LoadString(IDS_INFO_SECTION_ONLINE) : std::wstring();
}

std::wstring FusionSeriesText(CBaseView* view)
{
    // Null is tested first because the view is dereferenced right after, and the series are
    // requested only for a view known to be a fusion view.
    if (view == nullptr || !GetFusionServices().IsFusionView(*view))
        return {};
    // The call fills both references, but only the first is used for the text; without it the
    // result is empty, whatever the third holds.
    FusionServices::SeriesRef fused;
    FusionServices::SeriesRef third;
    GetFusionServices().GetFusionSeries(*view, fused, third);
    if (!fused)
        return {};
    // The modality ("???" without one), a blank and the running number in the study.
    return resourcetext::Format(IDS_FUSION_SERIES_X, {odm::SeriesBase_C::FormatLabel(fused.get(), 5, L" ")});
}

std::wstring CprProjectionTypeText(CBaseView* view)
{
    if (view == nullptr)
        return {};
    // Unlike the section link above, no value and false differ here: no value shows nothing, while
    // false shows the stretched text.
    const std::optional<bool> straightened = GetCurvedReformationServices().IsCprPathStraightened(*view);
    if (!straightened)
        return {};
    return resourcetext::LoadString(*straightened ? IDS_CPR_STRAIGHTENED : IDS_CPR_STRETCHED);
}

std::wstring TransversalViewLetterText(CBaseView* view)
{
    if (view == nullptr)
        return {};
    // A for the first view, B for the second, and on.
    const int number = GetCurvedReformationServices().GetCprTransversalViewNumber(*view);
    if (number <= 0 || number > 0x10FFFF - 64)
        return {};
    // Letters start at code 65, so 1 gives 64 + 1 = 65, an A, and 26 gives 90, a Z. Numbers of 0
    // or less have already left with an empty text.
    return std::wstring(1, static_cast<wchar_t>(64 + number));
}

using odm::ImageAttributes;
using odm::SeriesBaseInfo_C;

// The pairs in the order they enter the table; a name listed twice keeps its first formatter.
const std::pair<const wchar_t*, DynamicTextFormatter> kPlaceholderPairs[] = {
    {L"%S", &SeriesLabelText},
    {L"%image_number", &ImageNumberText},
    {L"%image_identification", &ImageIdentificationText},
    {L"%image_comments", &ImageValueText<&ImageAttributes::GetImageComments>},
    {L"%image", &ImageNumberText},
    {L"%frame_number", &FrameNumberText},
    {L"%offset", &OffsetText},
    {L"%coi", &CentreOfImageText},
    {L"%Z", &ZoomText},
    {L"%section_O", &SectionOnlineText},
    {L"%section_P", &SectionPositionText},
    {L"%section_L", &SectionPlaneText},
    {L"%section_T", &SectionTypeText},
    {L"%fusion_S", &FusionSeriesText},
    {L"%patient_name", &SeriesInformationText<&SeriesBaseInfo_C::GetPatientName>},
    {L"%study_id", &SeriesInformationText<&SeriesBaseInfo_C::GetStudyID>},
    {L"%series_description", &SeriesInformationText<&SeriesBaseInfo_C::GetSeriesDescription>},
    {L"%study_description", &SeriesInformationText<&SeriesBaseInfo_C::GetStudyDescription>},
    {L"%institution_name", &SeriesInformationText<&SeriesBaseInfo_C::GetInstitutionName>},
    {L"%patient_id", &SeriesInformationText<&SeriesBaseInfo_C::GetPatientID>},
    {L"%patient_age_and_sex", &PatientAgeAndSexText},
    {L"%accession_number", &SeriesInformationText<&SeriesBaseInfo_C::GetAccessionNumber>},
    {L"%ref_phys", &SeriesInformationText<&SeriesBaseInfo_C::GetReferringPhysicianName>},
    {L"%perf_phys", &SeriesInformationText<&SeriesBaseInfo_C::GetPerformingPhysicianName>},
    {L"%operator", &SeriesInformationText<&SeriesBaseInfo_C::GetOperatorsName>},
    {L"%birth_date", &BirthDateText},
    {L"%study_date_and_time", &StudyDateAndTimeText},
    {L"%study_date", &StudyDateText},
    {L"%study_time", &StudyTimeText},
    {L"%body_part_examined", &ImageValueText<&ImageAttributes::GetBodyPartExamined>},
    {L"%rel_exposure", &DoseText<&ImageAttributes::GetRelativeXRayExposure, IDS_RELATIVE_EXPOSURE_X>},
    {L"%dap", &AreaDoseProductText},
    {L"%entrance_dose", &DoseText<&ImageAttributes::GetEntranceDose, IDS_ENTRANCE_DOSE_X>},
    {L"%organ_dose", &DoseText<&ImageAttributes::GetOrganDose, IDS_ORGAN_DOSE_X>},
    {L"%organ_exp", &OrganExposedText},
    {L"%xray_output", &DoseText<&ImageAttributes::GetXRayOutput, IDS_XRAY_OUTPUT_X>},
    {L"%pat_comments", &SeriesInformationText<&SeriesBaseInfo_C::GetPatientComments>},
    {L"%pat_pos", &SeriesInformationText<&SeriesBaseInfo_C::GetPatientPosition>},
    {L"%conv_kernel", &ImageValueText<&ImageAttributes::GetConvolutionKernel>},
    {L"%image_comments", &ImageValueText<&ImageAttributes::GetImageComments>},
    {L"%slice_location", &SliceLocationText},
    {L"%acquisition_date_and_time", &AcquisitionDateAndTimeText},
    {L"%pixel_size_original_displayed", &PixelSizeOriginalDisplayedText},
    {L"%pixel_size_magnification", &PixelSizeMagnificationText},
    {L"%true_size_magnification", &TrueSizeMagnificationText},
    {L"%pixel_size", &PixelSizeText},
    {L"%dfov", &DisplayedFieldOfViewText},
    {L"%window_and_level", &WindowAndLevelText},
    {L"%window_level_preset", &WindowLevelPresetText},
    {L"%transformation_type", &TransformationTypeText},
    {L"%orientation", &OrientationText},
    {L"%modality_specific", &ModalitySpecificText},
    {L"%contrast_bolus_agent", &ImageViewValueText<&ImageAttributes::GetContrastBolusAgent>},
    {L"%gantry_tilt", &GantryTiltText},
    {L"%reprojection_info", &ReprojectionInfoText},
    {L"%Angle", &CprAngleText},
    {L"%CPR_projection_type", &CprProjectionTypeText},
    {L"%CPR_path_length", &CprPathLengthText},
    {L"%CPR_transversal_distance", &CprTransversalDistanceText},
    {L"%TransversalView_Number", &TransversalViewLetterText},
    {L"%LEFT", &LeftEdgeText},
    {L"%RIGHT", &RightEdgeText},
    {L"%BOTTOM", &BottomEdgeText},
    {L"%TOP", &TopEdgeText},
    {L"%manufacturer", &ImageViewPlainText<&ImageAttributes::GetManufacturer>},
    {L"%manufacturer_model_name", &ImageViewPlainText<&ImageAttributes::GetManufacturerModelName>},
    {L"%radiopharmaceutical", &ImageViewPlainText<&ImageAttributes::GetRadiopharmaceutical>},
};
}

const DynamicTextFormatters& GetDynamicTextFormatters()
{
    // Built by the first call and kept until the program ends, so the returned reference stays
    // valid. The language runs this initialisation once, even when several threads arrive
    // together. A new placeholder needs only a line in the array.
    static const DynamicTextFormatters table = [] {
        DynamicTextFormatters made;
        // Entries go in from top to bottom, and a name already present is left as it is:
        // %image_comments is listed twice, with the same formatter, and ends up as one entry.
        for (const auto& [name, formatter] : kPlaceholderPairs)
            made.emplace(name, formatter);
        return made;
    }();
    return table;
}

// The percent sign is part of the name: a search for "dap" misses the entry "%dap". An unknown
// name gives a null pointer, which the caller has to test before calling it.
DynamicTextFormatter FindDynamicTextFormatter(const std::wstring& name)
{
    const DynamicTextFormatters& table = GetDynamicTextFormatters();
    const auto found = table.find(name);
    return found != table.end() ? found->second : nullptr;
}

}
