// The slab of a pinned view: a section view's through its section, a curved-reformation view's
// in the settings, an image view's as the 2D segment keeps it.
#include "workspace/segments/CSegment_Pinned.h"

#include "objectmodel/SeriesBase_C.h"
#include "settings/ModalitySettings.h"
#include "settings/SectionLineSettings.h"
#include "workspace/segments/ISection.h"
#include "workspace/segments/ICPRView.h"
#include "workspace/segments/ISectionView.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SectionSliceStep.h"
#include "workspace/segments/ViewMeasurements.h"

#include <cstdint>

namespace {

// The slab limits of a curved-reformation view and the thickness a section view or a
// curved-reformation view starts from when new content comes in.
constexpr double kPinnedSlabCprMinimum = 1.0;
constexpr double kPinnedSlabCprMaximum = 100.0;
// Stored by ApplySlab together with mode 0 and without passing through the limits, so it may lie
// below the 1.0 a curved-reformation slab needs; SetSlab applies the limits when it switches a
// slab on.
constexpr double kPinnedSlabStartThickness = 0.1;
// At least the minimum, then at most the maximum; a thickness that is no number takes the minimum.
double PinnedSlabLimitThickness(double thickness, double minimum, double maximum)
{
    // The negated test is what catches a NaN: each ordered comparison with it is false, so
    // `thickness < minimum` would let it through both steps.
    if (!(thickness >= minimum))
        thickness = minimum;
    // Because this step comes last, the maximum wins when the limits cross. A section with an
    // empty range has a maximum of 0.0, so a request of 5 with a minimum of 1 ends at 0.
    if (thickness > maximum)
        thickness = maximum;
    return thickness;
}

// The remembered mode is what GetDefaultSlabMode falls back on for a series whose own slab mode is
// 0.
void PinnedSlabRememberForModality(odm::SeriesBase_C& series, std::int32_t mode)
{
    Settings::SetModalitySlabMode(series.GetModality(), mode);
}

// Called last in both section paths, once the section has been calculated with the new slab and
// the view has been told.
void PinnedSlabRefreshDensityProfiles(ISegmentView& view)
{
    if (const ViewMeasurements told = ViewMeasurements::Of(view))
        told.measurements->UpdateDensityProfiles(told.view);
}

}

// Changes the mode alone and leaves m_slabThickness as it is. A view that is neither image,
// section nor curved reformation keeps its old mode.
void CSegment_Pinned::SetSlabMode(std::int32_t mode)
{
    if (mode == m_slabMode)
        return;
    if (HasImageView()) {
        CSegmentWithImageSet::SetSlabMode(mode);
        return;
    }
    ISegmentView* view = GetPinnedView();
    if (auto* section = PinnedViewAs<ISectionView>()) {
        ClearPlaneMeasurementStates();
        m_slabMode = mode;
        // The series gets the new mode with its own remembered thickness, since SetSectionSlab
        // takes both. Mode 0 is not written, so the series still holds the last mode that was on.
        if (const SeriesPtr series = GetSeries(); series && mode > 0) {
            series->SetSectionSlab(mode, series->GetSlabValues().sectionThickness);
            PinnedSlabRememberForModality(*series, mode);
        }
        section->SetSlabChanged();
        if (ISection* computed = section->GetSection())
            computed->Calculate(m_slabMode, GetSlabThickness(), nullptr, nullptr);
        section->OnSlabChanged(false);
        NotifyThumbnailPalettes();
        PinnedSlabRefreshDensityProfiles(*view);
        return;
    }
    if (auto* cpr = PinnedViewAs<ICPRView>()) {
        m_slabMode = mode;
        // Switching off changes only the segment; the setting keeps the last active mode as the
        // default for switching on again.
        if (mode > 0)
            Settings::SetSlabsCPRViewMode(mode);
        cpr->OnTransversalPositionsChanged();
    }
}

// The early return compares the requested thickness with the stored, already limited one. On a
// curved reformation a request of 250 is stored as 100, so the same request made again runs
// through once more.
void CSegment_Pinned::SetSlab(std::int32_t mode, double thickness, bool flag)
{
    if (mode == m_slabMode && thickness == m_slabThickness)
        return;
    if (HasImageView()) {
        CSegmentWithImageSet::SetSlab(mode, thickness, flag);
        return;
    }
    ISegmentView* view = GetPinnedView();
    if (auto* section = PinnedViewAs<ISectionView>()) {
        // A transversal view's slab follows its curved reformation.
        if (section->IsCPRTransversalView())
            return;
        ClearPlaneMeasurementStates();
        const SeriesPtr series = GetSeries();
        if (mode == 0) {
            // The slab switched off is the one the series offers when it is switched on again.
            if (m_slabMode != 0 && series)
                series->SetSectionSlab(m_slabMode, m_slabThickness);
            // Reset only after the old pair went to the series: the test above reads m_slabMode,
            // and with the mode cleared first nothing would be saved. A slab that is already off
            // fails that test too, so -1.0 never replaces the remembered thickness here.
            m_slabMode = 0;
            m_slabThickness = -1.0;
        } else {
            m_slabMode = mode;
            m_slabThickness = PinnedSlabLimitThickness(thickness, GetMinSlabThickness(), GetMaxSlabThickness());
        }
        // Stores the limited thickness, not the requested one. With mode 0 the branch above has
        // already saved what is worth keeping.
        if (series && m_slabMode != 0) {
            series->SetSectionSlab(m_slabMode, m_slabThickness);
            PinnedSlabRememberForModality(*series, m_slabMode);
        }

        section->SetSlabChanged();
        zolib::Point3 first;
        zolib::Point3 second;
        // Only a linked pair limits the calculation to two bounding points; otherwise Calculate
        // gets null for both and the points stay unused.
        const bool bounded = IsLinkedPair();
        if (bounded)
            section->GetSlabBoundingPoints(first, second);
        if (ISection* computed = section->GetSection())
            computed->Calculate(m_slabMode, GetSlabThickness(), bounded ? &first : nullptr,
                                bounded ? &second : nullptr);
        section->OnSlabChanged(flag);
        NotifyThumbnailPalettes();
        PinnedSlabRefreshDensityProfiles(*view);
        return;
    }
    if (auto* cpr = PinnedViewAs<ICPRView>()) {
        if (mode == 0) {
            // Same rule as for a section, with the settings in place of the series: the outgoing
            // slab is saved before the members are cleared.
            if (m_slabMode != 0) {
                Settings::SetSlabsCPRViewMode(m_slabMode);
                Settings::SetSlabsCPRViewThickness(m_slabThickness);
            }
            m_slabMode = 0;
            m_slabThickness = -1.0;
        } else {
            m_slabMode = mode;
            m_slabThickness = PinnedSlabLimitThickness(thickness, GetMinSlabThickness(), GetMaxSlabThickness());
        }
        if (m_slabMode != 0) {
            // The mode is written only when it differs from the setting, the thickness each time a
            // slab is on.
            if (m_slabMode != Settings::GetSlabsCPRViewMode())
                Settings::SetSlabsCPRViewMode(m_slabMode);
            Settings::SetSlabsCPRViewThickness(m_slabThickness);
        }
        cpr->OnTransversalPositionsChanged();
    }
}

PackedPosition CSegment_Pinned::ApplySlab(std::int32_t mode, double thickness, std::int32_t imageIndex)
{
    if (HasImageView())
        return CSegmentWithImageSet::ApplySlab(mode, thickness, imageIndex);
    // New content starts without slab, whatever was asked.
    m_slabMode = 0;
    // The condition covers both casts, as `||` binds tighter than `?:`; other views get -1.0,
    // meaning no thickness.
    m_slabThickness = PinnedViewAs<ISectionView>() || PinnedViewAs<ICPRView>() ? kPinnedSlabStartThickness : -1.0;
    ClearPlaneMeasurementStates();
    return RebuildPositionTable(imageIndex, false);
}

// Changes only what is remembered for the next slab; m_slabMode and the displayed section stay
// untouched.
void CSegment_Pinned::SetDefaultSlabMode(std::int32_t mode)
{
    if (PinnedViewAs<ICPRView>()) {
        Settings::SetSlabsCPRViewMode(mode);
        return;
    }
    if (!PinnedViewAs<ISectionView>()) {
        CSegmentWithImageSet::SetDefaultSlabMode(mode);
        return;
    }
    if (const SeriesPtr series = GetSeries()) {
        series->SetSectionSlab(mode, series->GetSlabValues().sectionThickness);
        // Mode 0 reaches the series but not the modality, whose earlier mode remains available as
        // the fallback.
        if (mode != 0)
            PinnedSlabRememberForModality(*series, mode);
    }
}

std::int32_t CSegment_Pinned::GetDefaultSlabMode() const
{
    if (HasImageView())
        return CSegmentWithImageSet::GetDefaultSlabMode();
    if (PinnedViewAs<ICPRView>())
        return Settings::GetSlabsCPRViewMode();
    if (PinnedViewAs<ISectionView>()) {
        if (const SeriesPtr series = GetSeries()) {
            const std::int32_t remembered = series->GetSlabValues().sectionSlabMode;
            // A series mode of 0 counts as no choice: 0 with a modality mode of 2 answers 2, while
            // a series mode of 3 answers 3.
            return remembered != 0 ? remembered : Settings::GetModalitySlabMode(series->GetModality());
        }
    }
    return 0;
}

double CSegment_Pinned::GetMinSlabThickness() const
{
    if (HasImageView())
        return CSegmentWithImageSet::GetMinSlabThickness();
    if (PinnedViewAs<ICPRView>())
        return kPinnedSlabCprMinimum;
    // A section's thinnest slab is one slice step, the same step that scrolling uses.
    if (const auto* section = PinnedViewAs<ISectionView>())
        return SliceStep(section->GetSliceSpacing());
    return -1.0;
}

double CSegment_Pinned::GetMaxSlabThickness() const
{
    if (HasImageView())
        return CSegmentWithImageSet::GetMaxSlabThickness();
    if (const auto* section = PinnedViewAs<ISectionView>()) {
        // An empty range allows no thickness rather than a negative one.
        const double length = section->GetRangeMaximum() - section->GetRangeMinimum();
        return length > 0.0 ? length : 0.0;
    }
    if (PinnedViewAs<ICPRView>())
        return kPinnedSlabCprMaximum;
    return -1.0;
}

// Answers the remembered thickness, which can differ from m_slabThickness, the one in use.
double CSegment_Pinned::GetSeriesSlabThickness() const
{
    if (HasImageView())
        return CSegmentWithImageSet::GetSeriesSlabThickness();
    if (PinnedViewAs<ICPRView>())
        return Settings::GetSlabsCPRViewThickness();
    if (PinnedViewAs<ISectionView>()) {
        if (const SeriesPtr series = GetSeries())
            return series->GetSlabValues().sectionThickness;
    }
    return -1.0;
}

// Stores the value as given, without limits or recalculation. For a section the series' mode is
// read back and passed along, so that only the thickness changes.
void CSegment_Pinned::SetSeriesSlabThickness(double thickness)
{
    if (HasImageView()) {
        CSegmentWithImageSet::SetSeriesSlabThickness(thickness);
        return;
    }
    if (PinnedViewAs<ICPRView>()) {
        Settings::SetSlabsCPRViewThickness(thickness);
        return;
    }
    if (PinnedViewAs<ISectionView>()) {
        if (const SeriesPtr series = GetSeries())
            series->SetSectionSlab(series->GetSlabValues().sectionSlabMode, thickness);
    }
}

std::uint8_t CSegment_Pinned::GetGroupFlag() const
{
    // A curved reformation reports 0 whatever m_groupFlag holds; the member itself is kept.
    return PinnedViewAs<ICPRView>() ? std::uint8_t{0} : m_groupFlag;
}
