// The attributes an imported image keeps as plain values: one table of rows read by one loop,
// then the few values with rules of their own (pixel spacing, the relationship sign, dates,
// rescale, flags, source images).
#include "studies/ImportReaderParts.h"

#include "core/dicomtext/DicomDateTime.h"
#include "objectmodel/Slice_C.h"
#include "settings/CachedGetters.h"
#include "platform/base/Utf8.h"
#include "studies/DatasetValues.h"

#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>
#include <dcmtk/dcmdata/dcsequen.h>

#include <cstdio>
#include <variant>

namespace ImportReaders {
namespace {

using Attributes = odm::ImageAttributes;
using ImageWideSetter = void (Attributes::*)(const std::optional<std::wstring>&);
using ImageNumberSetter = void (Attributes::*)(const std::optional<double>&);
using ImageIntegerSetter = void (Attributes::*)(const std::optional<std::int32_t>&);
using ImageNumberGetter = const odm::OptionalValue<double>& (Attributes::*)() const;

enum class ImageConversion {
    Wide,        // the whole value as wide text
    Number,      // first value, times the factor
    NumberIfUnset, // the same, only when the stored value is absent or 0
    Integer,     // first value as a 32-bit integer
};

// Tag in the enhanced objects' macro item; group 0xFFFF: the row has no enhanced source.
struct EnhancedSource {
    // Present looks at the sequence's group alone, so a row that names a sequence has to name the
    // tag as well, or the lookup would go on with (FFFF,FFFF).
    DcmTagKey sequence{0xFFFF, 0xFFFF};
    DcmTagKey tag{0xFFFF, 0xFFFF};
    // Kept apart from the row's own factor because the macro can hold the same quantity in another
    // unit: exposure is scaled by 0.001 from the plain attribute but by 1.0 from the macro.
    double factor = 1.0;
    bool Present() const { return sequence.getGroup() != 0xFFFF; }
};

struct ImageRow {
    DcmTagKey tag;
    // The alternative held here must match the conversion: Wide takes ImageWideSetter, Number and
    // NumberIfUnset take ImageNumberSetter, Integer takes ImageIntegerSetter. A mismatch still
    // compiles; std::get throws std::bad_variant_access when there is a value to store.
    std::variant<ImageWideSetter, ImageNumberSetter, ImageIntegerSetter> setter;
    ImageConversion conversion;
    // Consulted by Wide rows alone: false stores an empty text when the attribute is missing, true
    // leaves the image as it was. Number and integer rows skip a missing value whichever way this
    // is set.
    bool onlyWhenPresent;
    // Scales number rows; text and integer rows ignore it. With 0.001 a file value of 2500 is
    // stored as 2.5.
    double factor = 1.0;
    EnhancedSource enhanced = {};
    // Required for such rows, because ApplyImageRow calls through it before it reads the file;
    // other conversions leave it null.
    ImageNumberGetter getter = nullptr; // for NumberIfUnset
};

// These keys have to stay above kImageRows. Objects in one source file are initialised in the
// order of their definitions, and the table copies the keys while it is being built.
const DcmTagKey kCtXRayDetails(0x0018, 0x9325);
const DcmTagKey kCtExposure(0x0018, 0x9321);
const DcmTagKey kMrTiming(0x0018, 0x9112);
const DcmTagKey kMrEcho(0x0018, 0x9114);
const DcmTagKey kMrModifier(0x0018, 0x9115);
const DcmTagKey kCardiacSynchronization(0x0018, 0x9118);

constexpr auto W = ImageConversion::Wide;
constexpr auto N = ImageConversion::Number;

const ImageRow kImageRows[] = {
    {DCM_ImageType, &Attributes::SetImageType, W, false},
    {DCM_BodyPartExamined, &Attributes::SetBodyPartExamined, W, false},
    {DCM_ConvolutionKernel, &Attributes::SetConvolutionKernel, W, false},
    {DCM_ImageComments, &Attributes::SetImageComments, W, true},
    {DCM_KVP, &Attributes::SetKvp, N, true, 1.0, {kCtXRayDetails, DCM_KVP}},
    {DCM_XRayTubeCurrent, &Attributes::SetXRayTubeCurrent, N, true, 1.0, {kCtExposure, DcmTagKey(0x0018, 0x9330)}},
    {DCM_ExposureInuAs, &Attributes::SetExposure, N, true, 0.001, {kCtExposure, DcmTagKey(0x0018, 0x9332)}},
    {DCM_Exposure, &Attributes::SetExposure, ImageConversion::NumberIfUnset, true, 1.0, {}, &Attributes::GetExposure},
    {DCM_ExposureTimeInuS, &Attributes::SetExposureTime, N, true, 0.001},
    {DCM_ExposureTime, &Attributes::SetExposureTime, ImageConversion::NumberIfUnset, true, 1.0, {},
     &Attributes::GetExposureTime},
    {DCM_RadiationSetting, &Attributes::SetRadiationSetting, W, true},
    {DCM_RelativeXRayExposure, &Attributes::SetRelativeXRayExposure, N, true},
    {DCM_ImageAndFluoroscopyAreaDoseProduct, &Attributes::SetAreaDoseProduct, N, true, 100.0},
    {DCM_XRayOutput, &Attributes::SetXRayOutput, N, true},
    {DCM_EntranceDoseInmGy, &Attributes::SetEntranceDose, N, true},
    {DCM_EntranceDose, &Attributes::SetEntranceDose, ImageConversion::NumberIfUnset, true, 100.0, {},
     &Attributes::GetEntranceDose},
    {DCM_OrganDose, &Attributes::SetOrganDose, N, true, 100.0},
    {DCM_OrganExposed, &Attributes::SetOrganExposed, W, true},
    {DCM_DistanceSourceToPatient, &Attributes::SetDistanceSourceToPatient, N, true},
    {DCM_DistanceSourceToDetector, &Attributes::SetDistanceSourceToDetector, N, true},
    {DCM_EstimatedRadiographicMagnificationFactor, &Attributes::SetEstimatedMagnificationFactor, N, true},
    {DCM_PositionerMotion, &Attributes::SetPositionerMotion, W, true},
    {DCM_PositionerPrimaryAngle, &Attributes::SetPositionerPrimaryAngle, N, true},
    {DCM_PositionerSecondaryAngle, &Attributes::SetPositionerSecondaryAngle, N, true},
    {DCM_PositionerPrimaryAngleIncrement, &Attributes::SetPositionerPrimaryAngleIncrement, N, true},
    {DCM_PositionerSecondaryAngleIncrement, &Attributes::SetPositionerSecondaryAngleIncrement, N, true},
    {DCM_DetectorPrimaryAngle, &Attributes::SetDetectorPrimaryAngle, N, true},
    {DCM_DetectorSecondaryAngle, &Attributes::SetDetectorSecondaryAngle, N, true},
    {DCM_TableMotion, &Attributes::SetTableMotion, W, true},
    {DCM_TableVerticalIncrement, &Attributes::SetTableVerticalIncrement, N, true},
    {DCM_TableLongitudinalIncrement, &Attributes::SetTableLongitudinalIncrement, N, true},
    {DCM_TableLateralIncrement, &Attributes::SetTableLateralIncrement, N, true},
    {DCM_TableAngle, &Attributes::SetTableAngle, N, true},
    {DCM_ContrastBolusAgent, &Attributes::SetContrastBolusAgent, W, true},
    {DCM_ScanningSequence, &Attributes::SetScanningSequence, W, true},
    {DCM_SequenceVariant, &Attributes::SetSequenceVariant, W, true},
    {DCM_ScanOptions, &Attributes::SetScanOptions, W, true},
    {DCM_MRAcquisitionType, &Attributes::SetMrAcquisitionType, W, true},
    {DCM_SequenceName, &Attributes::SetSequenceName, W, true},
    {DCM_RepetitionTime, &Attributes::SetRepetitionTime, N, true, 1.0, {kMrTiming, DCM_RepetitionTime}},
    {DCM_EchoTrainLength, &Attributes::SetEchoTrainLength, ImageConversion::Integer, true, 1.0,
     {kMrTiming, DCM_EchoTrainLength}},
    {DCM_EchoTime, &Attributes::SetEchoTime, N, true, 1.0, {kMrEcho, DcmTagKey(0x0018, 0x9082)}},
    {DCM_InversionTime, &Attributes::SetInversionTime, N, true, 1.0, {kMrModifier, DcmTagKey(0x0018, 0x9079)}},
    {DCM_TriggerTime, &Attributes::SetTriggerTime, N, true, 1.0,
     {kCardiacSynchronization, DcmTagKey(0x0020, 0x9153)}},
    {DCM_ViewPosition, &Attributes::SetViewPosition, W, false},
};

// Works in two steps: settle the item, tag and factor to read with, then let the conversion choose
// the reader and the setter. Since the second step sees just those three values, plain and
// enhanced objects share the same switch.
void ApplyImageRow(ImageReadContext& context, const ImageRow& row)
{
    // Objects read per frame take the rows with an enhanced source only from their macros.
    const DcmItem* item = context.values.data;
    DcmTagKey tag = row.tag;
    double factor = row.factor;
    // Both conditions are needed: a row without an enhanced source still reads the top level of
    // the data set, even in an object that has functional groups. Tag and factor change together
    // with the item, as the macro can use another element and unit.
    if (row.enhanced.Present() && context.groups.Any()) {
        item = context.Group(row.enhanced.sequence, nullptr);
        tag = row.enhanced.tag;
        factor = row.enhanced.factor;
    }
    Attributes& image = context.image;
    switch (row.conversion) {
    case ImageConversion::Wide: {
        auto text = context.values.text.Read(item, tag);
        // Turns "missing" into "present but empty" for the rows that ask for it, so the setter is
        // still called and replaces whatever the image held.
        if (!text && !row.onlyWhenPresent)
            text = std::wstring();
        if (text)
            (image.*std::get<ImageWideSetter>(row.setter))(text);
        break;
    }
    case ImageConversion::Number:
        // A missing value does not clear anything: the setter is not called, and an earlier value
        // or the default stays.
        if (const auto value = DatasetValues::ReadNumber(item, tag))
            (image.*std::get<ImageNumberSetter>(row.setter))(*value * factor);
        break;
    case ImageConversion::NumberIfUnset: {
        // A stored 0 counts as not set. If ExposureInuAs gave 0 and Exposure holds 12, the image
        // ends with 12; if ExposureInuAs gave 2.5, the loop goes on without reading Exposure.
        const auto& stored = (image.*row.getter)();
        if (stored.present && stored.value != 0)
            break;
        if (const auto value = DatasetValues::ReadNumber(item, tag))
            (image.*std::get<ImageNumberSetter>(row.setter))(*value * factor);
        break;
    }
    case ImageConversion::Integer:
        // The factor is not applied here, so a row that needs scaling has to use a number
        // conversion.
        if (const auto value = DatasetValues::ReadInteger(item, tag))
            (image.*std::get<ImageIntegerSetter>(row.setter))(*value);
        break;
    }
}

// Gives both values or nothing: an attribute with a single number yields nullopt, so callers never
// see half a pair. The order is that of the file, which for Pixel Spacing is row spacing first,
// then column spacing.
std::optional<std::array<double, 2>> ReadPair(const DcmItem* item, const DcmTagKey& tag)
{
    const auto first = DatasetValues::ReadNumber(item, tag, 0);
    const auto second = DatasetValues::ReadNumber(item, tag, 1);
    if (!first || !second)
        return std::nullopt;
    return std::array<double, 2>{*first, *second};
}

// Tells ReadPixelSpacing when an aspect ratio of 4\3 or 16\9 is to be taken as the shape of the
// whole picture and not of one pixel.
bool IsVideoClass(std::int32_t encodingKind)
{
    return encodingKind == 4 || encodingKind == 6;
}

// Collects the candidates for the pixel size and hands them over in a single call; no choice
// between them is made here. The image's rows and columns must already be set, because the video
// case calculates with them.
void ReadPixelSpacing(ImageReadContext& context)
{
    const DcmItem* data = context.values.data;
    odm::PixelSpacingSources sources;
    const auto pixelSpacing = ReadPair(context.GroupOrDataset(DCM_PixelMeasuresSequence), DCM_PixelSpacing);
    // Zero or negative spacing is treated as no spacing at all, so the field stays empty and
    // cannot be mistaken for a real size.
    if (pixelSpacing && (*pixelSpacing)[0] > 0 && (*pixelSpacing)[1] > 0)
        sources.pixelSpacing = pixelSpacing;
    sources.imagerPixelSpacing = ReadPair(data, DCM_ImagerPixelSpacing);
    sources.magnification = DatasetValues::ReadNumber(data, DCM_EstimatedRadiographicMagnificationFactor);
    sources.detectorSpacing = ReadPair(data, DCM_DetectorElementSpacing);
    // The text is taken with its backslash, since the scan below needs both parts: "4\3" gives 4
    // and 3, while a lone "1" matches one number and is ignored.
    if (const auto ratio = DatasetValues::ReadText(data, DCM_PixelAspectRatio)) {
        double vertical = 0;
        double horizontal = 0;
        if (std::sscanf(ratio->c_str(), "%lf\\%lf", &vertical, &horizontal) == 2) {
            // Video frames name their display shape: the stored pixels are stretched to it.
            if (IsVideoClass(context.values.encodingKind)) {
                const std::int64_t width = context.image.GetColumns();
                const std::int64_t height = context.image.GetRows();
                if (vertical == 4 && horizontal == 3) {
                    // Converts the display shape into a pixel ratio. A 720 by 576 frame shown as
                    // 4:3 should look 576 * 4 / 3 = 768 wide, so the pair becomes 720 and 768:
                    // pixels slightly wider than high.
                    vertical = static_cast<double>(width);
                    horizontal = static_cast<double>(height * 4 / 3);
                } else if (vertical == 16 && horizontal == 9) {
                    vertical = static_cast<double>(width);
                    // The same step for wide screen: 720 by 576 gives 576 * 16 / 9 = 1024, so the
                    // pair is 720 and 1024. Height is a 64-bit integer here, so the product cannot
                    // overflow, and the division drops any fraction.
                    horizontal = static_cast<double>(height * 16 / 9);
                }
            }
            // Keeps the ratio to positive values below the largest 32-bit integer. The scan also
            // accepts "inf" and "nan"; infinity fails the upper bound, and comparisons with NaN
            // are false, so neither gets through.
            if (vertical > 0 && horizontal > 0 && vertical < 2147483647.0 && horizontal < 2147483647.0)
                sources.aspectRatio = std::array<double, 2>{vertical, horizontal};
        }
    }
    context.image.SetPixelSpacingFrom(sources);
}

// Takes the sign from the file and lets a setting reverse it for a given manufacturer, model and
// relationship.
void ReadIntensitySign(ImageReadContext& context)
{
    const DcmItem* data = context.values.data;
    const auto relationship = context.values.text.Read(data, DCM_PixelIntensityRelationship);
    const auto value = DatasetValues::ReadInteger(data, DCM_PixelIntensityRelationshipSign);
    // Stays -1 when the attribute is missing or holds something other than 1 or -1. The correction
    // is not asked for in that case, so this default is never reversed.
    std::int32_t sign = -1;
    if (value && (*value == 1 || *value == -1)) {
        sign = *value;
        // A true answer means the file's sign is to be reversed: a stored 1 ends as -1, and -1
        // ends as 1. A missing relationship is passed as empty text.
        if (Settings::GetPixelIntensityRelationshipCorrection(platform::WideToUtf8(context.values.manufacturer),
                                                              platform::WideToUtf8(context.values.modelName),
                                                              platform::WideToUtf8(relationship.value_or(std::wstring())),
                                                              sign))
            sign = -sign;
    }
    context.image.SetPixelIntensitySign(sign);
}

// Returns the day number from ParseDA, or -1 when there is no text to parse; ReadTime follows the
// same convention for times.
std::int32_t ReadDay(const DcmItem* item, const DcmTagKey& tag)
{
    const auto text = DatasetValues::ReadTextValue(item, tag);
    return text ? DicomDateTime::ParseDA(text->c_str()) : -1;
}

std::int32_t ReadTime(const DcmItem* item, const DcmTagKey& tag)
{
    const auto text = DatasetValues::ReadTextValue(item, tag);
    return text ? DicomDateTime::ParseTM(text->c_str()) : -1;
}

void ReadDates(ImageReadContext& context)
{
    const DcmItem* data = context.values.data;
    auto& image = context.image;
    // Presence decides the source, not the parsed result: an Acquisition Date that is there is
    // used whatever it parses to. Date and time are decided separately, so one can come from the
    // acquisition and the other from the secondary capture.
    image.SetAcquisitionDate(DatasetValues::Has(data, DCM_AcquisitionDate) ? ReadDay(data, DCM_AcquisitionDate)
                                                                           : ReadDay(data, DCM_DateOfSecondaryCapture));
    image.SetAcquisitionTime(DatasetValues::Has(data, DCM_AcquisitionTime) ? ReadTime(data, DCM_AcquisitionTime)
                                                                           : ReadTime(data, DCM_TimeOfSecondaryCapture));
    // Content date and time have no second source, so a missing one is stored as -1.
    image.SetContentDate(ReadDay(data, DCM_ContentDate));
    image.SetContentTime(ReadTime(data, DCM_ContentTime));
}

// Splits its results: the type goes to the image, slope and intercept go to context.pixels for the
// later handling of pixel values.
void ReadRescale(ImageReadContext& context)
{
    const DcmItem* item = context.GroupOrDataset(DCM_PixelValueTransformationSequence);
    auto type = DatasetValues::ReadTextValue(item, DCM_RescaleType);
    // CT and enhanced CT objects without a Rescale Type are taken to be in Hounsfield units. A
    // type that the file does give is kept, and other classes without one get no type.
    if (!type && (context.values.sopClassUid == "1.2.840.10008.5.1.4.1.1.2" ||
                  context.values.sopClassUid == "1.2.840.10008.5.1.4.1.1.2.1"))
        type = "HU";
    if (type)
        context.image.SetRescaleType(*type);
    const auto slope = DatasetValues::ReadNumber(item, DCM_RescaleSlope);
    // A slope of 0 would turn every pixel into the intercept, so it is replaced by 1, as is a
    // missing one. With slope 1 and intercept -1024, a stored 1024 means 0.
    context.pixels.rescaleSlope = slope && *slope != 0 ? *slope : 1.0;
    context.pixels.rescaleIntercept = DatasetValues::ReadNumber(item, DCM_RescaleIntercept).value_or(0.0);
}

void ReadFlagsAndNumbers(ImageReadContext& context)
{
    const DcmItem* data = context.values.data;
    auto& image = context.image;
    if (const auto value = DatasetValues::ReadInteger(data, DCM_AcquisitionNumber))
        image.SetAcquisitionNumber(*value);
    // The scan stops after the first number, so trailing text does no harm; text that starts with
    // no number leaves the slice thickness unset.
    double number = 0;
    if (const auto text = DatasetValues::ReadTextValue(context.GroupOrDataset(DCM_PixelMeasuresSequence),
                                                       DCM_SliceThickness);
        text && std::sscanf(text->c_str(), "%lf", &number) == 1)
        image.SetSliceThickness(number);
    if (const auto value = DatasetValues::ReadNumber(data, DCM_GantryDetectorTilt))
        image.SetGantryTilt(*value);
    // Folds every non-zero code into 1; a missing attribute leaves the image's own value.
    if (const auto value = DatasetValues::ReadInteger(data, DCM_PreferredPlaybackSequencing))
        image.SetPlaybackSequencing(*value != 0 ? 1 : 0);
    // A high bit of 11 gives (1 << 12) - 1 = 4095. The limit of 30 gives 2147483647, the largest
    // value the 32-bit result can hold, and the shift is done in 64 bits because 1 << 31 would not
    // fit before the subtraction.
    if (const auto highBit = DatasetValues::ReadInteger(data, DCM_HighBit); highBit && *highBit >= 0 && *highBit < 31)
        image.SetStoredRange(0, static_cast<std::int32_t>((std::int64_t{1} << (*highBit + 1)) - 1));
    if (const auto angio = DatasetValues::ReadTextValue(data, DCM_AngioFlag); angio && *angio == "Y")
        image.SetAngioFlag('Y');
    // Set in every case, so a missing attribute reads as "no annotation"; just the exact text YES
    // counts.
    image.SetBurnedInAnnotation(context.values.text.Read(data, DCM_BurnedInAnnotation).value_or(L"") == L"YES");
    const auto intent = DatasetValues::ReadTextValue(data, DCM_PresentationIntentType).value_or("");
    // Stored as a code: 1 for processing, 2 for presentation, 0 when missing or anything else.
    image.SetPresentationIntent(intent == "FOR PROCESSING" ? 1 : intent == "FOR PRESENTATION" ? 2 : 0);
    image.SetSpacingBetweenSlices(DatasetValues::ReadNumber(data, DCM_SpacingBetweenSlices));
    if (const auto weight = DatasetValues::ReadNumber(data, DCM_PatientWeight))
        image.GetSuvConverter().SetPatientWeight(*weight);

    // Frame Type of the MR or CT frame-type macro.
    DcmTagKey frameTypeSequence(0xFFFF, 0xFFFF);
    // The UIDs are enhanced MR, enhanced MR colour and enhanced CT. Other classes keep the
    // (FFFF,FFFF) marker, and SetFrameType is not called for them.
    const std::string& sopClass = context.values.sopClassUid;
    if (sopClass == "1.2.840.10008.5.1.4.1.1.4.1" || sopClass == "1.2.840.10008.5.1.4.1.1.4.3")
        frameTypeSequence = DcmTagKey(0x0018, 0x9226);
    else if (sopClass == "1.2.840.10008.5.1.4.1.1.2.1")
        frameTypeSequence = DcmTagKey(0x0018, 0x9329);
    if (frameTypeSequence.getGroup() != 0xFFFF)
        image.SetFrameType(context.values.text.Read(context.Group(frameTypeSequence, nullptr), DCM_FrameType));

    // Laterality: each one present replaces the one before.
    std::optional<std::wstring> laterality = context.values.text.Read(data, DCM_Laterality);
    // The sources run from general to specific, series, then image, then frame, so the most
    // specific one wins: L for the series and R for the frame gives R.
    if (auto value = context.values.text.Read(data, DCM_ImageLaterality))
        laterality = value;
    if (auto value = context.values.text.Read(context.Group(DCM_FrameAnatomySequence, nullptr), DCM_FrameLaterality))
        laterality = value;
    if (laterality) {
        // The cast selects the setter of ImageAttributes, which takes the optional and keeps the
        // text as read, "B" for instance. The call below passes a bare string and is made for L
        // and R alone.
        static_cast<odm::ImageAttributes&>(image).SetLaterality(laterality);
        // The hanging convention of mammograms reads the single letter.
        if (*laterality == L"L" || *laterality == L"R")
            image.SetLaterality(*laterality);
    }

    // The mammography view: the first View Code item with its modifiers, else View Position.
    DcmSequenceOfItems* viewCodes = nullptr;
    // findAndGetSequence is not a const method, hence the cast. The sequence stays owned by the
    // data set and must not be deleted here; null tells the parser that there are no view codes.
    if (!const_cast<DcmItem*>(data)->findAndGetSequence(DCM_ViewCodeSequence, viewCodes).good())
        viewCodes = nullptr;
    const std::optional<std::string> viewPosition = DatasetValues::ReadTextValue(data, DCM_ViewPosition);
    odm::MammographyView view;
    odm::ParseMammographyView(view, viewCodes, viewPosition ? viewPosition->c_str() : nullptr);
    image.SetMammographyView(view);

    // A shutter that cannot be made leaves the image without one, as the file had none.
    if (DatasetValues::Has(data, DCM_ShutterShape))
        (void)image.SetShutter(*const_cast<DcmItem*>(data));
}

// Keeps the references to mammograms stored for processing, whose class UID is compared below, and
// passes over items that name another class or none.
void ReadSourceImages(ImageReadContext& context)
{
    const DcmItem* data = context.values.data;
    const unsigned long count = DatasetValues::ItemCount(data, DCM_SourceImageSequence);
    for (unsigned long index = 0; index < count; ++index) {
        const DcmItem* item = DatasetValues::Item(data, DCM_SourceImageSequence, index);
        const auto sopClass = DatasetValues::ReadTextValue(item, DCM_ReferencedSOPClassUID);
        if (!sopClass || *sopClass != "1.2.840.10008.5.1.4.1.1.1.2.1")
            continue;
        const std::string preserved = DatasetValues::ReadTextValue(item, DCM_SpatialLocationsPreserved).value_or("");
        odm::SourceImage source;
        source.sopInstanceUid = DatasetValues::ReadTextValue(item, DCM_ReferencedSOPInstanceUID).value_or("");
        // Stored as a code: 1 for YES, 2 for NO, 3 for REORIENTED_ONLY, 0 when missing or unknown.
        source.spatialLocationsPreserved = preserved == "YES" ? 1 : preserved == "NO" ? 2 : preserved == "REORIENTED_ONLY" ? 3 : 0;
        context.image.AddSourceImage(source);
    }
}

}

// Expects context.values, the image's rows and columns and, for objects read per frame, the groups
// of the current frame to be in place. Results go to context.image, apart from the rescale slope
// and intercept, which go to context.pixels.
void ReadImageTable(ImageReadContext& context)
{
    for (const ImageRow& row : kImageRows)
        ApplyImageRow(context, row);
    ReadFlagsAndNumbers(context);
    ReadRescale(context);
    ReadPixelSpacing(context);
    ReadIntensitySign(context);
    ReadDates(context);
    ReadSourceImages(context);
}

}
