#pragma once
// The record of one fused display: the base series, the series fused over it and an optional
// third series fused with the second, the images of each that are shown, the correlations that
// relate them, and how and where the fused image is shown. Views, segments, frames, tools and
// the on-demand loading copy it by value; copies are independent.
//
// Pairing: a fused or third series is held only together with its correlation. Copying and the
// correlation setters drop a series that lost its correlation (with its images) and a
// correlation that lost its series; a third series is only taken together with a fused series
// and its correlation.
//
// The record has no lock and lives on the interface thread; reading a series' modality or UID
// takes that series' lock for the copy.
#include "core/events/intrusive_ptr.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/FusionRegion.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"

#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class FusionSettings {
public:
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using ImageList = std::vector<ImagePtr>;
    using CorrelationPtr = utility::intrusive_ptr<odm::CorrelationBase_C>;

    // A series with the images of it that are shown; no images means the whole series.
    struct ImageSelection {
        SeriesPtr series;
        ImageList images;
    };

    // The series' modality, read under its lock; empty without a series.
    static std::string ModalityOf(const SeriesPtr& series);

    // Display types.
    static constexpr std::int32_t kTypeNotChosen = 0;
    static constexpr std::int32_t kTypeVertical = 1;   // left or right of a divider
    static constexpr std::int32_t kTypeHorizontal = 2; // above or below a divider
    static constexpr std::int32_t kTypeRectangle = 3;
    static constexpr std::int32_t kTypeWholeView = 4;

    // No series, display type 0, the whole view, and the translucency of the settings.
    FusionSettings();
    FusionSettings(const FusionSettings& other);
    FusionSettings& operator=(const FusionSettings& other);
    ~FusionSettings();

    ImageSelection GetBaseSeries() const { return {m_baseSeries, m_baseImages}; }
    ImageSelection GetFusedSeries() const { return {m_fusedSeries, m_fusedImages}; }
    ImageSelection GetThirdSeries() const { return {m_thirdSeries, m_thirdImages}; }
    ImageList GetBaseImages() const { return m_baseImages; }
    ImageList GetFusedImages() const { return m_fusedImages; }
    ImageList GetThirdImages() const { return m_thirdImages; }
    const CorrelationPtr& GetFusedCorrelation() const { return m_fusedCorrelation; }
    const CorrelationPtr& GetThirdCorrelation() const { return m_thirdCorrelation; }

    // Takes the three selections and the two correlations under the pairing rules, then renews
    // the validity.
    void SetSelections(const ImageSelection& base, const ImageSelection& fused, const ImageSelection& third,
                       const CorrelationPtr& fusedCorrelation, const CorrelationPtr& thirdCorrelation);
    // SetSelections without a third series.
    void SetSeriesPair(const ImageSelection& base, const ImageSelection& fused, const CorrelationPtr& fusedCorrelation);
    // A base series of another series number (or none) drops both correlations.
    void SetBaseSeries(const ImageSelection& selection);
    // A fused series of another series number (or none) drops the fused correlation.
    void SetFusedSeries(const ImageSelection& selection);
    // A third series of another series number (or none) drops the third correlation.
    void SetThirdSeries(const ImageSelection& selection);
    // None drops the fused series and its images.
    void SetFusedCorrelation(const CorrelationPtr& correlation);
    // None drops the third series and its images.
    void SetThirdCorrelation(const CorrelationPtr& correlation);

    // Whether the correlations fit the series: each is the registrations' active correlation of
    // its pair, or its source and target are the pair's series or lie in their frames of
    // reference. Recomputed and kept.
    bool UpdateCorrelationValidity();
    bool IsCorrelationValid() const { return m_correlationValid; }

    // 0 takes the type from the fusion settings of the three series' modalities.
    void SetDisplayType(std::int32_t type);
    std::int32_t GetDisplayType() const { return m_displayType; }

    // Takes the region (a degenerate one: the display type's default) and remembers it as the
    // divider position or centre rectangle of the display type.
    void ApplyRegion(const FusionRegion& region);
    // ApplyRegion with the region, or with the display type's default when none is given.
    void SetRegion(const FusionRegion* region);
    const FusionRegion& GetRegion() const { return m_region; }
    // The region last left for the display type; false (and `region` untouched) when none is
    // remembered. Type 4 always answers the whole view.
    [[nodiscard]] bool GetStoredRegion(std::int32_t type, FusionRegion& region) const;
    // Divider positions are kept at most 1; no lower bound applies.
    void SetStoredSplitX(double x);
    void SetStoredSplitY(double y);
    void SetStoredCentre(const FusionRegion& region);

    std::int32_t GetFusionMethod() const { return m_fusionMethod; }
    void SetFusionMethod(std::int32_t method) { m_fusionMethod = method; }
    // Percent.
    std::int32_t GetTranslucency() const { return m_translucency; }
    void SetTranslucency(std::int32_t percent) { m_translucency = percent; }
    // The divider of types 1 and 2 is the region's far (right or bottom) edge.
    bool GetAlternateSide() const { return m_alternateSide; }
    void SetAlternateSide(bool alternate) { m_alternateSide = alternate; }
    // The fused colour image is added to the base image at full weight.
    bool IsAdditive() const { return m_additive; }
    void SetAdditive(bool additive) { m_additive = additive; }
    // The region tracker is shown and the region can be dragged.
    bool IsRegionEditing() const { return m_regionEditing; }
    void SetRegionEditing(bool editing) { m_regionEditing = editing; }
    // The two switches the registration working areas set (the view conversion of the manual
    // registration sets the first).
    std::int32_t GetRegistrationSwitch1() const { return m_registrationSwitch1; }
    void SetRegistrationSwitch1(std::int32_t value) { m_registrationSwitch1 = value; }
    std::uint8_t GetRegistrationSwitch2() const { return m_registrationSwitch2; }
    void SetRegistrationSwitch2(std::uint8_t value) { m_registrationSwitch2 = value; }

    // (minimum, maximum); (INT_MAX, INT_MIN) while not set.
    std::pair<std::int32_t, std::int32_t> GetFusedValueRange() const { return {m_fusedMinValue, m_fusedMaxValue}; }
    std::pair<std::int32_t, std::int32_t> GetThirdValueRange() const { return {m_thirdMinValue, m_thirdMaxValue}; }
    void SetFusedValueRange(std::int32_t minimum, std::int32_t maximum);
    void SetThirdValueRange(std::int32_t minimum, std::int32_t maximum);

private:
    // Drops a correlation without its series, a series without its correlation (with its
    // images), and the third series with the fused one.
    void EnforcePairing();

    SeriesPtr m_baseSeries;
    SeriesPtr m_fusedSeries;
    SeriesPtr m_thirdSeries;
    ImageList m_baseImages;
    ImageList m_fusedImages;
    ImageList m_thirdImages;
    CorrelationPtr m_fusedCorrelation;
    CorrelationPtr m_thirdCorrelation;
    bool m_correlationValid = false;
    std::int32_t m_displayType = kTypeNotChosen;
    std::int32_t m_fusionMethod = 0;
    std::int32_t m_translucency = 30;
    bool m_alternateSide = false;
    FusionRegion m_region;
    FusionRegion m_storedCentre;
    bool m_hasStoredCentre = false;
    double m_storedSplitY = 0.0;
    bool m_hasStoredSplitY = false;
    double m_storedSplitX = 0.0;
    bool m_hasStoredSplitX = false;
    bool m_additive = false;
    bool m_regionEditing = false;
    std::int32_t m_registrationSwitch1 = 0;
    std::uint8_t m_registrationSwitch2 = 0;
    std::int32_t m_thirdMinValue = INT_MAX;
    std::int32_t m_thirdMaxValue = INT_MIN;
    std::int32_t m_fusedMinValue = INT_MAX;
    std::int32_t m_fusedMaxValue = INT_MIN;
};

// The display type of the stored "TypeFusion" value: 0 gives 1, 1 gives 2, 2 gives 3, anything
// else 4; SettingFromDisplayType is its inverse (1 gives 0, 2 gives 1, 3 gives 2, else 3).
std::int32_t DisplayTypeFromSetting(std::int32_t setting);
std::int32_t SettingFromDisplayType(std::int32_t displayType);
