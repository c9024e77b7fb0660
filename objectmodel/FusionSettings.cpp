#include "objectmodel/FusionSettings.h"

#include "objectmodel/ApplicationServices.h"
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesFrameOfReferenceMap.h"
#include "settings/FusionSettings.h"
#include "settings/GeneralSwitchSettings.h"

#include <algorithm>
#include <string>

namespace {

// The series' number of its Series Instance UID; 0 without a series.
std::uint32_t SeriesNumberOf(const FusionSettings::SeriesPtr& series)
{
    return series ? series->GetUIDKey().GetMappedNumber() : 0;
}

// One series of the pair is the correlation's end when it is that very series, or when both
// lie in one known frame of reference.
bool IsCorrelationEnd(std::uint32_t seriesNumber, std::uint32_t endNumber)
{
    if (seriesNumber == endNumber)
        return true;
    const std::uint32_t frame = SeriesFrameOfReferenceMap::Find(seriesNumber);
    return SeriesFrameOfReferenceMap::IsValidNumber(frame) && frame == SeriesFrameOfReferenceMap::Find(endNumber);
}

// Whether the correlation fits the pair of series (source `from`, target `to`).
bool CorrelationFits(const FusionSettings::SeriesPtr& from, const FusionSettings::SeriesPtr& to,
                     const FusionSettings::CorrelationPtr& correlation)
{
    const std::uint32_t fromNumber = SeriesNumberOf(from);
    const std::uint32_t toNumber = SeriesNumberOf(to);
    if (const auto services = odm::ApplicationServices::Get()) {
        if (services->IsActiveCorrelation(fromNumber, toNumber, correlation.get()))
            return true;
    }
    if (!from || !to || !correlation)
        return false;
    return IsCorrelationEnd(fromNumber, correlation->GetSourceSeriesKey().GetMappedNumber()) &&
           IsCorrelationEnd(toNumber, correlation->GetTargetSeriesKey().GetMappedNumber());
}

// A selection of another series than `current` (by series number), or of none.
bool ChangesSeries(const FusionSettings::SeriesPtr& current, const FusionSettings::SeriesPtr& next)
{
    return !next || SeriesNumberOf(current) != SeriesNumberOf(next);
}

// Drops a series with its images.
void DropSeries(FusionSettings::SeriesPtr& series, FusionSettings::ImageList& images)
{
    series = nullptr;
    images.clear();
}

// Takes the selection into the series and its images; a selection of another series number,
// or of none, first drops the correlation that related the series.
void TakeSelection(const FusionSettings::ImageSelection& selection, FusionSettings::SeriesPtr& series,
                   FusionSettings::ImageList& images, FusionSettings::CorrelationPtr& correlation)
{
    if (ChangesSeries(series, selection.series))
        correlation = nullptr;
    series = selection.series;
    images = selection.images;
}

// Takes the correlation; none drops the series it related, with its images.
void TakeCorrelation(const FusionSettings::CorrelationPtr& given, FusionSettings::CorrelationPtr& correlation,
                     FusionSettings::SeriesPtr& series, FusionSettings::ImageList& images)
{
    correlation = given;
    if (!given)
        DropSeries(series, images);
}

}

std::string FusionSettings::ModalityOf(const SeriesPtr& series)
{
    return series ? series->GetModality() : std::string();
}

FusionSettings::FusionSettings() : m_translucency(Settings::GetFusionTranslucency()) {}

FusionSettings::FusionSettings(const FusionSettings& other)
{
    *this = other;
}

FusionSettings& FusionSettings::operator=(const FusionSettings& other)
{
    if (this == &other)
        return *this;
    m_baseSeries = other.m_baseSeries;
    m_fusedSeries = other.m_fusedSeries;
    m_thirdSeries = other.m_thirdSeries;
    m_baseImages = other.m_baseImages;
    m_fusedImages = other.m_fusedImages;
    m_thirdImages = other.m_thirdImages;
    m_fusedCorrelation = other.m_fusedCorrelation;
    m_thirdCorrelation = other.m_thirdCorrelation;
    m_correlationValid = other.m_correlationValid;
    m_displayType = other.m_displayType;
    m_fusionMethod = other.m_fusionMethod;
    m_translucency = other.m_translucency;
    m_alternateSide = other.m_alternateSide;
    m_region = other.m_region;
    m_storedCentre = other.m_storedCentre;
    m_hasStoredCentre = other.m_hasStoredCentre;
    m_storedSplitY = other.m_storedSplitY;
    m_hasStoredSplitY = other.m_hasStoredSplitY;
    m_storedSplitX = other.m_storedSplitX;
    m_hasStoredSplitX = other.m_hasStoredSplitX;
    m_additive = other.m_additive;
    m_regionEditing = other.m_regionEditing;
    m_registrationSwitch1 = other.m_registrationSwitch1;
    m_registrationSwitch2 = other.m_registrationSwitch2;
    m_thirdMinValue = other.m_thirdMinValue;
    m_thirdMaxValue = other.m_thirdMaxValue;
    m_fusedMinValue = other.m_fusedMinValue;
    m_fusedMaxValue = other.m_fusedMaxValue;
    EnforcePairing();
    return *this;
}

FusionSettings::~FusionSettings() = default;

void FusionSettings::EnforcePairing()
{
    if (!m_fusedSeries)
        m_fusedCorrelation = nullptr;
    if (!m_fusedCorrelation)
        DropSeries(m_fusedSeries, m_fusedImages);
    // The third series is fused with the fused one: it cannot stay without it.
    if (!m_thirdSeries || !m_fusedSeries)
        m_thirdCorrelation = nullptr;
    if (!m_thirdCorrelation)
        DropSeries(m_thirdSeries, m_thirdImages);
}

void FusionSettings::SetSelections(const ImageSelection& base, const ImageSelection& fused, const ImageSelection& third,
                                   const CorrelationPtr& fusedCorrelation, const CorrelationPtr& thirdCorrelation)
{
    m_baseSeries = base.series;
    m_baseImages = base.images;
    m_fusedSeries = fused.series;
    m_fusedImages = fused.images;
    m_fusedCorrelation = fusedCorrelation;
    m_thirdSeries = third.series;
    m_thirdImages = third.images;
    m_thirdCorrelation = thirdCorrelation;
    EnforcePairing();
    UpdateCorrelationValidity();
}

void FusionSettings::SetSeriesPair(const ImageSelection& base, const ImageSelection& fused,
                                   const CorrelationPtr& fusedCorrelation)
{
    SetSelections(base, fused, {}, fusedCorrelation, nullptr);
}

void FusionSettings::SetBaseSeries(const ImageSelection& selection)
{
    if (ChangesSeries(m_baseSeries, selection.series))
        m_thirdCorrelation = nullptr;
    TakeSelection(selection, m_baseSeries, m_baseImages, m_fusedCorrelation);
    UpdateCorrelationValidity();
}

void FusionSettings::SetFusedSeries(const ImageSelection& selection)
{
    TakeSelection(selection, m_fusedSeries, m_fusedImages, m_fusedCorrelation);
    UpdateCorrelationValidity();
}

void FusionSettings::SetThirdSeries(const ImageSelection& selection)
{
    TakeSelection(selection, m_thirdSeries, m_thirdImages, m_thirdCorrelation);
    UpdateCorrelationValidity();
}

void FusionSettings::SetFusedCorrelation(const CorrelationPtr& correlation)
{
    TakeCorrelation(correlation, m_fusedCorrelation, m_fusedSeries, m_fusedImages);
    UpdateCorrelationValidity();
}

void FusionSettings::SetThirdCorrelation(const CorrelationPtr& correlation)
{
    TakeCorrelation(correlation, m_thirdCorrelation, m_thirdSeries, m_thirdImages);
    UpdateCorrelationValidity();
}

bool FusionSettings::UpdateCorrelationValidity()
{
    m_correlationValid = CorrelationFits(m_baseSeries, m_fusedSeries, m_fusedCorrelation);
    if (m_thirdSeries && m_correlationValid)
        m_correlationValid = CorrelationFits(m_fusedSeries, m_thirdSeries, m_thirdCorrelation);
    return m_correlationValid;
}

void FusionSettings::SetDisplayType(std::int32_t type)
{
    if (type != kTypeNotChosen) {
        m_displayType = type;
        return;
    }
    const int stored =
        Settings::GetFusionType(ModalityOf(m_baseSeries), ModalityOf(m_fusedSeries), ModalityOf(m_thirdSeries));
    m_displayType = DisplayTypeFromSetting(stored);
}

void FusionSettings::ApplyRegion(const FusionRegion& region)
{
    const FusionRegion applied = region.IsDegenerate() ? MakeFusionRegion(m_displayType) : region;
    m_region = applied;
    switch (m_displayType) {
    case kTypeVertical:
        if (applied.x1 == 1.0)
            SetStoredSplitX(applied.x0);
        else if (applied.x0 == 0.0)
            SetStoredSplitX(applied.x1);
        break;
    case kTypeHorizontal:
        if (applied.y1 == 1.0)
            SetStoredSplitY(applied.y0);
        else if (applied.y0 == 0.0)
            SetStoredSplitY(applied.y1);
        break;
    case kTypeRectangle:
        SetStoredCentre(applied);
        break;
    case kTypeWholeView:
        m_region = FusionRegion{};
        break;
    default:
        break;
    }
}

void FusionSettings::SetRegion(const FusionRegion* region)
{
    ApplyRegion(region != nullptr ? *region : MakeFusionRegion(m_displayType));
}

bool FusionSettings::GetStoredRegion(std::int32_t type, FusionRegion& region) const
{
    switch (type) {
    case kTypeVertical:
        if (!m_hasStoredSplitX)
            return false;
        region = FusionRegion{m_storedSplitX, 0.0, 1.0, 1.0};
        return true;
    case kTypeHorizontal:
        if (!m_hasStoredSplitY)
            return false;
        region = FusionRegion{0.0, m_storedSplitY, 1.0, 1.0};
        return true;
    case kTypeRectangle:
        if (!m_hasStoredCentre)
            return false;
        region = m_storedCentre;
        return true;
    case kTypeWholeView:
        region = FusionRegion{};
        return true;
    default:
        return false;
    }
}

void FusionSettings::SetStoredSplitX(double x)
{
    m_storedSplitX = std::min(x, 1.0);
    m_hasStoredSplitX = true;
}

void FusionSettings::SetStoredSplitY(double y)
{
    m_storedSplitY = std::min(y, 1.0);
    m_hasStoredSplitY = true;
}

void FusionSettings::SetStoredCentre(const FusionRegion& region)
{
    m_storedCentre = region;
    m_hasStoredCentre = true;
}

void FusionSettings::SetFusedValueRange(std::int32_t minimum, std::int32_t maximum)
{
    m_fusedMinValue = minimum;
    m_fusedMaxValue = maximum;
}

void FusionSettings::SetThirdValueRange(std::int32_t minimum, std::int32_t maximum)
{
    m_thirdMinValue = minimum;
    m_thirdMaxValue = maximum;
}

std::int32_t DisplayTypeFromSetting(std::int32_t setting)
{
    switch (setting) {
    case 0:
        return FusionSettings::kTypeVertical;
    case 1:
        return FusionSettings::kTypeHorizontal;
    case 2:
        return FusionSettings::kTypeRectangle;
    default:
        return FusionSettings::kTypeWholeView;
    }
}

std::int32_t SettingFromDisplayType(std::int32_t displayType)
{
    switch (displayType) {
    case FusionSettings::kTypeVertical:
        return 0;
    case FusionSettings::kTypeHorizontal:
        return 1;
    case FusionSettings::kTypeRectangle:
        return 2;
    default:
        return 3;
    }
}
