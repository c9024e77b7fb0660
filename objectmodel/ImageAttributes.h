#pragma once
// The attributes the importer copies into an image from its DICOM object: identity and place
// within the object, pixel description, acquisition values. The importer writes them before the
// image is published and other code only reads them afterwards, so they carry no lock; the few
// that change later (the dimension index values) are kept by the image under its lock.
//
// Integers use -1 for "not given" where the importer says so; dates are Julian day numbers and
// times 1/10000 s since midnight, -1 when absent. Optional values are (present, value) pairs.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"
#include "objectmodel/ImageReferenceKey.h"
#include "objectmodel/MammographyView.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

class IStructure;

namespace odm {

// A value the data set may leave out. The value is kept when the flag is cleared.
template <class T>
struct OptionalValue {
    bool present = false;
    T value{};

    void Set(const T& newValue)
    {
        value = newValue;
        present = true;
    }
    // A null source: the value is absent.
    void Clear() { present = false; }
    // A value or a null source.
    void Assign(const std::optional<T>& source)
    {
        if (source)
            Set(*source);
        else
            Clear();
    }
    // The value, or `fallback` when absent.
    T ValueOr(const T& fallback) const { return present ? value : fallback; }
};

// The key an image is filed under in its series: kind 1 a SOP Instance UID, 2 the SOP Instance
// UID of a concatenation source, 3 a concatenation UID; frame -1 for a whole object.
struct ImageInstanceKey {
    std::string uid;
    std::int32_t frame = -1;
    std::int32_t kind = 0;

    friend bool operator==(const ImageInstanceKey&, const ImageInstanceKey&) = default;
};

// Where the importer finds an image's pixel spacing, each pair as the data set stores it: the
// first value is the spacing between rows (vertical), the second between columns (horizontal).
struct PixelSpacingSources {
    std::optional<std::array<double, 2>> pixelSpacing;          // Pixel Spacing
    std::optional<std::array<double, 2>> imagerPixelSpacing;    // Imager Pixel Spacing
    std::optional<double> magnification;                        // Estimated Radiographic Magnification Factor
    std::optional<std::array<double, 2>> detectorSpacing;       // Detector Element Spacing
    std::optional<std::array<double, 2>> aspectRatio;           // Pixel Aspect Ratio: vertical, horizontal
};

// The private MIP description the program stores with its own MIP images. The buffers' content
// is written and read by the importer and the MIP code; the image only keeps them.
struct MipDescription {
    struct Buffer {
        bool present = false;
        std::int32_t count = 0;
        std::vector<std::uint8_t> bytes;
    };
    std::int32_t mode = 0;
    std::int32_t version = 0;
    bool roi = false;
    Buffer first;
    Buffer second;
    // The region the projection was limited to when the program made it in this session (a
    // stored object records only that there was one). Held through its counted base: this
    // layer knows no more of structures.
    utility::intrusive_ptr<counted_base<IStructure>> roiStructure;
    std::uint8_t roiSense = 0; // set: the projection covers the outside of the region
    float roiThreshold = 0.0f; // the margin around the region, mm
};

// An image this one was made from (Source Image Sequence): its SOP Instance UID and whether it
// keeps the spatial locations (1 "YES", 2 "NO", 3 "REORIENTED_ONLY", 0 anything else).
struct SourceImage {
    std::string sopInstanceUid;
    std::int32_t spatialLocationsPreserved = 0;

    friend bool operator==(const SourceImage&, const SourceImage&) = default;
};

class ImageAttributes {
public:
    // --- Identity and place within the object.
    const ImageInstanceKey& GetInstanceKey() const { return m_instanceKey; }
    void SetInstanceKey(const ImageInstanceKey& key) { m_instanceKey = key; }
    const ImageInstanceKey& GetSopInstanceKey() const { return m_sopInstanceKey; }
    void SetSopInstanceKey(const ImageInstanceKey& key) { m_sopInstanceKey = key; }
    // The key stored references name the image by: the SOP instance key (the stored object's UID
    // and the frame within it) when the instance key is a concatenation UID, else the instance
    // key.
    const ImageInstanceKey& GetIdentifyingKey() const
    {
        return m_instanceKey.kind == 3 ? m_sopInstanceKey : m_instanceKey;
    }
    const std::string& GetSpecificCharacterSet() const { return m_characterSet; }
    void SetSpecificCharacterSet(const std::string& value) { m_characterSet = value; }
    std::int32_t GetFrameIndex() const { return m_frameIndex; }
    void SetFrameIndex(std::int32_t value) { m_frameIndex = value; }
    std::int32_t GetInstanceNumber() const { return m_instanceNumber; }
    void SetInstanceNumber(std::int32_t value) { m_instanceNumber = value; }
    std::int32_t GetAcquisitionNumber() const { return m_acquisitionNumber; }
    void SetAcquisitionNumber(std::int32_t value) { m_acquisitionNumber = value; }
    std::int32_t GetFrameAcquisitionNumber() const { return m_frameAcquisitionNumber; }
    void SetFrameAcquisitionNumber(std::int32_t value) { m_frameAcquisitionNumber = value; }
    const std::wstring& GetStackId() const { return m_stackId; }
    void SetStackId(const std::wstring& value) { m_stackId = value; }
    std::int32_t GetInStackPositionNumber() const { return m_inStackPositionNumber; }
    void SetInStackPositionNumber(std::int32_t value) { m_inStackPositionNumber = value; }
    std::int32_t GetTemporalPositionIndex() const { return m_temporalPositionIndex; }
    void SetTemporalPositionIndex(std::int32_t value) { m_temporalPositionIndex = value; }
    // 0 not biplane, 1 plane A, 2 plane B; the reference is the other plane's instance UID.
    std::int32_t GetBiplanePlane() const { return m_biplanePlane; }
    void SetBiplanePlane(std::int32_t value) { m_biplanePlane = value; }
    const std::string& GetBiplaneReference() const { return m_biplaneReference; }
    void SetBiplaneReference(const std::string& value) { m_biplaneReference = value; }

    // The images this image refers to (Referenced SOP Sequence, Referenced Series Sequence >
    // Referenced Image Sequence).
    const std::set<ImageReferenceKey>& GetReferencedInstances() const { return m_referencedInstances; }
    void AddReferencedInstance(const ImageReferenceKey& key) { m_referencedInstances.insert(key); }
    bool HasReferencedInstances() const { return !m_referencedInstances.empty(); }
    const std::vector<SourceImage>& GetSourceImages() const { return m_sourceImages; }
    void AddSourceImage(const SourceImage& source) { m_sourceImages.push_back(source); }

    // --- Pixel description and plane.
    std::int32_t GetColumns() const { return m_columns; }
    void SetColumns(std::int32_t value) { m_columns = value; }
    std::int32_t GetRows() const { return m_rows; }
    void SetRows(std::int32_t value) { m_rows = value; }
    std::int32_t GetHeight() const { return m_rows; }
    // Millimetres between neighbouring columns (horizontal) and rows (vertical). Negative values
    // are a pixel aspect ratio, not lengths.
    void SetPixelSpacing(double horizontal, double vertical)
    {
        m_horizontalSpacing = horizontal;
        m_verticalSpacing = vertical;
    }
    double GetHorizontalSpacing() const { return m_horizontalSpacing; }
    double GetVerticalSpacing() const { return m_verticalSpacing; }
    // Set once the user calibrated the image's pixels with a measurement.
    bool IsCalibratedByUser() const { return m_calibratedByUser; }
    void SetCalibratedByUser(bool value) { m_calibratedByUser = value; }
    // The pixel spacing (mm along x, then y) a measurement's own calibration gave the image; the
    // flag is set with the spacings. False, and nothing written, while the image has none.
    void SetUserCalibration(double spacingX, double spacingY)
    {
        m_calibratedByUser = true;
        m_userSpacingX = spacingX;
        m_userSpacingY = spacingY;
    }
    bool GetUserCalibration(double& spacingX, double& spacingY) const
    {
        if (!m_calibratedByUser)
            return false;
        spacingX = m_userSpacingX;
        spacingY = m_userSpacingY;
        return true;
    }
    // Pixel Spacing when both values are above 0; else Imager Pixel Spacing over the
    // magnification (1 unless above 0); else Detector Element Spacing; else the Pixel Aspect
    // Ratio negated. Each later source is tried only while a spacing is still 0.
    void SetPixelSpacingFrom(const PixelSpacingSources& sources);
    double GetSliceThickness() const { return m_sliceThickness; }
    void SetSliceThickness(double value) { m_sliceThickness = value; }
    double GetGantryTilt() const { return m_gantryTilt; }
    void SetGantryTilt(double value) { m_gantryTilt = value; }
    // False when absent; `value` is then left alone.
    [[nodiscard]] bool GetSpacingBetweenSlices(double& value) const;
    void SetSpacingBetweenSlices(const std::optional<double>& value) { m_spacingBetweenSlices.Assign(value); }
    const OptionalValue<double>& GetSliceLocation() const { return m_sliceLocation; }
    void SetSliceLocation(const std::optional<double>& value) { m_sliceLocation.Assign(value); }
    // Image Position (Patient): the centre of the first transmitted pixel, millimetres.
    const OptionalValue<zolib::Point3>& GetImagePosition() const { return m_imagePosition; }
    void SetImagePosition(const std::optional<zolib::Point3>& value) { m_imagePosition.Assign(value); }
    // Set, never cleared, when the importer took position or orientation from the Detector
    // Information Sequence (a non-empty text).
    void SetPositionFromDetector(const std::string& text);
    void SetOrientationFromDetector(const std::string& text);
    bool IsPositionFromDetector() const { return m_positionFromDetector; }
    bool IsOrientationFromDetector() const { return m_orientationFromDetector; }
    // Seven characters: kind letter ("P" for directions along the patient axes, "N" for oblique
    // ones, space for none), space, "Y" when taken from Patient Orientation else space, space,
    // row direction letter, "/", column direction letter. Kind 1 for "P", 2 for "N", else 0.
    const std::wstring& GetOrientationLabel() const { return m_orientationLabel; }
    std::int32_t GetOrientationLabelKind() const { return m_orientationLabelKind; }
    void SetOrientationLabel(const std::wstring& label, std::int32_t kind)
    {
        m_orientationLabel = label;
        m_orientationLabelKind = kind;
    }
    // +1 or -1 (-1 also when the data set gives neither).
    std::int32_t GetPixelIntensitySign() const { return m_pixelIntensitySign; }
    void SetPixelIntensitySign(std::int32_t value) { m_pixelIntensitySign = value == 1 ? 1 : -1; }
    // 1 "FOR PROCESSING", 2 "FOR PRESENTATION", 0 otherwise.
    std::int32_t GetPresentationIntent() const { return m_presentationIntent; }
    void SetPresentationIntent(std::int32_t value) { m_presentationIntent = value; }
    bool HasBurnedInAnnotation() const { return m_burnedInAnnotation; }
    void SetBurnedInAnnotation(bool value) { m_burnedInAnnotation = value; }

    // --- Acquisition (each absent unless the data set gives it).
    // Image type, values separated by backslashes.
    const OptionalValue<std::wstring>& GetImageType() const { return m_imageType; }
    void SetImageType(const std::optional<std::wstring>& value) { m_imageType.Assign(value); }
    const OptionalValue<std::wstring>& GetFrameType() const { return m_frameType; }
    void SetFrameType(const std::optional<std::wstring>& value) { m_frameType.Assign(value); }
    const OptionalValue<std::wstring>& GetImageComments() const { return m_imageComments; }
    void SetImageComments(const std::optional<std::wstring>& value) { m_imageComments.Assign(value); }
    const OptionalValue<std::wstring>& GetBodyPartExamined() const { return m_bodyPartExamined; }
    void SetBodyPartExamined(const std::optional<std::wstring>& value) { m_bodyPartExamined.Assign(value); }
    const OptionalValue<std::wstring>& GetConvolutionKernel() const { return m_convolutionKernel; }
    void SetConvolutionKernel(const std::optional<std::wstring>& value) { m_convolutionKernel.Assign(value); }
    const OptionalValue<double>& GetKvp() const { return m_kvp; }
    void SetKvp(const std::optional<double>& value) { m_kvp.Assign(value); }
    const OptionalValue<std::wstring>& GetRadiationSetting() const { return m_radiationSetting; }
    void SetRadiationSetting(const std::optional<std::wstring>& value) { m_radiationSetting.Assign(value); }
    // Milliampere.
    const OptionalValue<double>& GetXRayTubeCurrent() const { return m_xRayTubeCurrent; }
    void SetXRayTubeCurrent(const std::optional<double>& value) { m_xRayTubeCurrent.Assign(value); }
    // Milliseconds.
    const OptionalValue<double>& GetExposureTime() const { return m_exposureTime; }
    void SetExposureTime(const std::optional<double>& value) { m_exposureTime.Assign(value); }
    // Milliampere-seconds.
    const OptionalValue<double>& GetExposure() const { return m_exposure; }
    void SetExposure(const std::optional<double>& value) { m_exposure.Assign(value); }
    // Image and fluoroscopy area dose product.
    const OptionalValue<double>& GetAreaDoseProduct() const { return m_areaDoseProduct; }
    void SetAreaDoseProduct(const std::optional<double>& value) { m_areaDoseProduct.Assign(value); }
    const OptionalValue<double>& GetXRayOutput() const { return m_xRayOutput; }
    void SetXRayOutput(const std::optional<double>& value) { m_xRayOutput.Assign(value); }
    const OptionalValue<double>& GetRelativeXRayExposure() const { return m_relativeXRayExposure; }
    void SetRelativeXRayExposure(const std::optional<double>& value) { m_relativeXRayExposure.Assign(value); }
    // Milligray.
    const OptionalValue<double>& GetEntranceDose() const { return m_entranceDose; }
    void SetEntranceDose(const std::optional<double>& value) { m_entranceDose.Assign(value); }
    const OptionalValue<double>& GetOrganDose() const { return m_organDose; }
    void SetOrganDose(const std::optional<double>& value) { m_organDose.Assign(value); }
    const OptionalValue<std::wstring>& GetOrganExposed() const { return m_organExposed; }
    void SetOrganExposed(const std::optional<std::wstring>& value) { m_organExposed.Assign(value); }
    const OptionalValue<std::wstring>& GetTableMotion() const { return m_tableMotion; }
    void SetTableMotion(const std::optional<std::wstring>& value) { m_tableMotion.Assign(value); }
    const OptionalValue<double>& GetTableVerticalIncrement() const { return m_tableVerticalIncrement; }
    void SetTableVerticalIncrement(const std::optional<double>& value) { m_tableVerticalIncrement.Assign(value); }
    const OptionalValue<double>& GetTableLongitudinalIncrement() const { return m_tableLongitudinalIncrement; }
    void SetTableLongitudinalIncrement(const std::optional<double>& value) { m_tableLongitudinalIncrement.Assign(value); }
    const OptionalValue<double>& GetTableLateralIncrement() const { return m_tableLateralIncrement; }
    void SetTableLateralIncrement(const std::optional<double>& value) { m_tableLateralIncrement.Assign(value); }
    const OptionalValue<double>& GetTableAngle() const { return m_tableAngle; }
    void SetTableAngle(const std::optional<double>& value) { m_tableAngle.Assign(value); }
    const OptionalValue<double>& GetDistanceSourceToPatient() const { return m_distanceSourceToPatient; }
    void SetDistanceSourceToPatient(const std::optional<double>& value) { m_distanceSourceToPatient.Assign(value); }
    const OptionalValue<double>& GetDistanceSourceToDetector() const { return m_distanceSourceToDetector; }
    void SetDistanceSourceToDetector(const std::optional<double>& value) { m_distanceSourceToDetector.Assign(value); }
    // Estimated radiographic magnification factor.
    const OptionalValue<double>& GetEstimatedMagnificationFactor() const { return m_estimatedMagnificationFactor; }
    void SetEstimatedMagnificationFactor(const std::optional<double>& value) { m_estimatedMagnificationFactor.Assign(value); }
    const OptionalValue<std::wstring>& GetPositionerMotion() const { return m_positionerMotion; }
    void SetPositionerMotion(const std::optional<std::wstring>& value) { m_positionerMotion.Assign(value); }
    const OptionalValue<double>& GetPositionerPrimaryAngle() const { return m_positionerPrimaryAngle; }
    void SetPositionerPrimaryAngle(const std::optional<double>& value) { m_positionerPrimaryAngle.Assign(value); }
    const OptionalValue<double>& GetPositionerSecondaryAngle() const { return m_positionerSecondaryAngle; }
    void SetPositionerSecondaryAngle(const std::optional<double>& value) { m_positionerSecondaryAngle.Assign(value); }
    const OptionalValue<double>& GetPositionerPrimaryAngleIncrement() const
    {
        return m_positionerPrimaryAngleIncrement;
    }
    void SetPositionerPrimaryAngleIncrement(const std::optional<double>& value) { m_positionerPrimaryAngleIncrement.Assign(value); }
    const OptionalValue<double>& GetPositionerSecondaryAngleIncrement() const
    {
        return m_positionerSecondaryAngleIncrement;
    }
    void SetPositionerSecondaryAngleIncrement(const std::optional<double>& value) { m_positionerSecondaryAngleIncrement.Assign(value); }
    const OptionalValue<double>& GetDetectorPrimaryAngle() const { return m_detectorPrimaryAngle; }
    void SetDetectorPrimaryAngle(const std::optional<double>& value) { m_detectorPrimaryAngle.Assign(value); }
    const OptionalValue<double>& GetDetectorSecondaryAngle() const { return m_detectorSecondaryAngle; }
    void SetDetectorSecondaryAngle(const std::optional<double>& value) { m_detectorSecondaryAngle.Assign(value); }
    const OptionalValue<std::wstring>& GetContrastBolusAgent() const { return m_contrastBolusAgent; }
    void SetContrastBolusAgent(const std::optional<std::wstring>& value) { m_contrastBolusAgent.Assign(value); }
    const OptionalValue<std::wstring>& GetScanningSequence() const { return m_scanningSequence; }
    void SetScanningSequence(const std::optional<std::wstring>& value) { m_scanningSequence.Assign(value); }
    const OptionalValue<std::wstring>& GetSequenceVariant() const { return m_sequenceVariant; }
    void SetSequenceVariant(const std::optional<std::wstring>& value) { m_sequenceVariant.Assign(value); }
    const OptionalValue<std::wstring>& GetScanOptions() const { return m_scanOptions; }
    void SetScanOptions(const std::optional<std::wstring>& value) { m_scanOptions.Assign(value); }
    const OptionalValue<std::wstring>& GetMrAcquisitionType() const { return m_mrAcquisitionType; }
    void SetMrAcquisitionType(const std::optional<std::wstring>& value) { m_mrAcquisitionType.Assign(value); }
    const OptionalValue<std::wstring>& GetSequenceName() const { return m_sequenceName; }
    void SetSequenceName(const std::optional<std::wstring>& value) { m_sequenceName.Assign(value); }
    const OptionalValue<char>& GetAngioFlag() const { return m_angioFlag; }
    void SetAngioFlag(const std::optional<char>& value) { m_angioFlag.Assign(value); }
    const OptionalValue<double>& GetRepetitionTime() const { return m_repetitionTime; }
    void SetRepetitionTime(const std::optional<double>& value) { m_repetitionTime.Assign(value); }
    const OptionalValue<double>& GetEchoTime() const { return m_echoTime; }
    void SetEchoTime(const std::optional<double>& value) { m_echoTime.Assign(value); }
    const OptionalValue<std::int32_t>& GetEchoTrainLength() const { return m_echoTrainLength; }
    void SetEchoTrainLength(const std::optional<std::int32_t>& value) { m_echoTrainLength.Assign(value); }
    const OptionalValue<double>& GetInversionTime() const { return m_inversionTime; }
    void SetInversionTime(const std::optional<double>& value) { m_inversionTime.Assign(value); }
    const OptionalValue<double>& GetTriggerTime() const { return m_triggerTime; }
    void SetTriggerTime(const std::optional<double>& value) { m_triggerTime.Assign(value); }
    const MammographyView& GetMammographyView() const { return m_mammographyView; }
    void SetMammographyView(const MammographyView& value) { m_mammographyView = value; }
    const OptionalValue<std::wstring>& GetViewPosition() const { return m_viewPosition; }
    void SetViewPosition(const std::optional<std::wstring>& value) { m_viewPosition.Assign(value); }
    const OptionalValue<std::wstring>& GetLaterality() const { return m_laterality; }
    void SetLaterality(const std::optional<std::wstring>& value) { m_laterality.Assign(value); }
    // Acquisition date and time, or those of the secondary capture; -1 each when absent.
    std::int32_t GetAcquisitionDate() const { return m_acquisitionDate; }
    void SetAcquisitionDate(std::int32_t value) { m_acquisitionDate = value; }
    std::int32_t GetAcquisitionTime() const { return m_acquisitionTime; }
    void SetAcquisitionTime(std::int32_t value) { m_acquisitionTime = value; }
    std::int32_t GetContentDate() const { return m_contentDate; }
    void SetContentDate(std::int32_t value) { m_contentDate = value; }
    std::int32_t GetContentTime() const { return m_contentTime; }
    void SetContentTime(std::int32_t value) { m_contentTime = value; }

    const std::wstring& GetManufacturer() const { return m_manufacturer; }
    void SetManufacturer(const std::wstring& value) { m_manufacturer = value; }
    const std::wstring& GetManufacturerModelName() const { return m_manufacturerModelName; }
    void SetManufacturerModelName(const std::wstring& value) { m_manufacturerModelName = value; }
    const std::wstring& GetRadiopharmaceutical() const { return m_radiopharmaceutical; }
    void SetRadiopharmaceutical(const std::wstring& value) { m_radiopharmaceutical = value; }

    bool IsLocalizer() const { return m_localizer; }
    void SetLocalizer(bool value) { m_localizer = value; }
    // Sets the flag when the third value of the frame type (of the image type when there is no
    // frame type) begins with "LOCALIZER", or the series description is "LOCALIZER" or begins
    // with "PosDisp:" or "localizer_" (ignoring case). Never clears it.
    void UpdateLocalizerFlag(const std::wstring& seriesDescription);

    const MipDescription& GetMipDescription() const { return m_mip; }
    MipDescription& GetMipDescription() { return m_mip; }

    ImageAttributes(const ImageAttributes&) = delete;
    ImageAttributes& operator=(const ImageAttributes&) = delete;

protected:
    ImageAttributes() = default;
    ~ImageAttributes() = default;

private:
    ImageInstanceKey m_instanceKey;
    ImageInstanceKey m_sopInstanceKey;
    std::string m_characterSet;
    std::int32_t m_frameIndex = 0;
    std::int32_t m_instanceNumber = 0;
    std::int32_t m_acquisitionNumber = -1;
    std::int32_t m_frameAcquisitionNumber = -1;
    std::wstring m_stackId;
    std::int32_t m_inStackPositionNumber = -1;
    std::int32_t m_temporalPositionIndex = -1;
    std::int32_t m_biplanePlane = 0;
    std::string m_biplaneReference;
    std::set<ImageReferenceKey> m_referencedInstances;
    std::vector<SourceImage> m_sourceImages;

    std::int32_t m_columns = 0;
    std::int32_t m_rows = 0;
    double m_horizontalSpacing = 0;
    double m_verticalSpacing = 0;
    bool m_calibratedByUser = false;
    double m_userSpacingX = 0;
    double m_userSpacingY = 0;
    double m_sliceThickness = 0;
    double m_gantryTilt = 0;
    OptionalValue<double> m_spacingBetweenSlices;
    OptionalValue<double> m_sliceLocation;
    OptionalValue<zolib::Point3> m_imagePosition;
    std::wstring m_orientationLabel;
    std::int32_t m_orientationLabelKind = 0;
    bool m_positionFromDetector = false;
    bool m_orientationFromDetector = false;
    std::int32_t m_pixelIntensitySign = -1;
    std::int32_t m_presentationIntent = 0;
    bool m_burnedInAnnotation = false;

    OptionalValue<std::wstring> m_imageType;
    OptionalValue<std::wstring> m_frameType;
    OptionalValue<std::wstring> m_imageComments;
    OptionalValue<std::wstring> m_bodyPartExamined;
    OptionalValue<std::wstring> m_convolutionKernel;
    OptionalValue<double> m_kvp;
    OptionalValue<std::wstring> m_radiationSetting;
    OptionalValue<double> m_xRayTubeCurrent;
    OptionalValue<double> m_exposureTime;
    OptionalValue<double> m_exposure;
    OptionalValue<double> m_areaDoseProduct;
    OptionalValue<double> m_xRayOutput;
    OptionalValue<double> m_relativeXRayExposure;
    OptionalValue<double> m_entranceDose;
    OptionalValue<double> m_organDose;
    OptionalValue<std::wstring> m_organExposed;
    OptionalValue<std::wstring> m_tableMotion;
    OptionalValue<double> m_tableVerticalIncrement;
    OptionalValue<double> m_tableLongitudinalIncrement;
    OptionalValue<double> m_tableLateralIncrement;
    OptionalValue<double> m_tableAngle;
    OptionalValue<double> m_distanceSourceToPatient;
    OptionalValue<double> m_distanceSourceToDetector;
    OptionalValue<double> m_estimatedMagnificationFactor;
    OptionalValue<std::wstring> m_positionerMotion;
    OptionalValue<double> m_positionerPrimaryAngle;
    OptionalValue<double> m_positionerSecondaryAngle;
    OptionalValue<double> m_positionerPrimaryAngleIncrement;
    OptionalValue<double> m_positionerSecondaryAngleIncrement;
    OptionalValue<double> m_detectorPrimaryAngle;
    OptionalValue<double> m_detectorSecondaryAngle;
    OptionalValue<std::wstring> m_contrastBolusAgent;
    OptionalValue<std::wstring> m_scanningSequence;
    OptionalValue<std::wstring> m_sequenceVariant;
    OptionalValue<std::wstring> m_scanOptions;
    OptionalValue<std::wstring> m_mrAcquisitionType;
    OptionalValue<std::wstring> m_sequenceName;
    OptionalValue<char> m_angioFlag;
    OptionalValue<double> m_repetitionTime;
    OptionalValue<double> m_echoTime;
    OptionalValue<std::int32_t> m_echoTrainLength;
    OptionalValue<double> m_inversionTime;
    OptionalValue<double> m_triggerTime;
    MammographyView m_mammographyView;
    OptionalValue<std::wstring> m_viewPosition;
    OptionalValue<std::wstring> m_laterality;

    std::int32_t m_acquisitionDate = -1;
    std::int32_t m_acquisitionTime = -1;
    std::int32_t m_contentDate = -1;
    std::int32_t m_contentTime = -1;
    std::wstring m_manufacturer;
    std::wstring m_manufacturerModelName;
    std::wstring m_radiopharmaceutical;
    bool m_localizer = false;
    MipDescription m_mip;
};

}
