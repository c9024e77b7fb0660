#pragma once
// The fusion side of a view: its fusion settings, the fused image it shows, whether it holds a
// correlation with an image's series, the registration it maps its base series through and, for
// a fusion section view, the section its fused series is resliced like.
#include "core/events/intrusive_ptr.h"

#include <cstdint>

class FusionRegion;
class FusionSettings;
class ISection;

namespace odm {
class CorrelationBase_C;
class Image;
}

class IFusionView {
public:
    virtual ~IFusionView() = default;
    virtual const FusionSettings& GetFusionSettings() const = 0;
    virtual utility::intrusive_ptr<odm::Image> GetFusedImage() const = 0;
    virtual bool HasCorrelationWithSeriesOf(const utility::intrusive_ptr<odm::Image>& image) const = 0;
    // The registration that maps what the view shows of its base series onto the fused series;
    // null without one.
    virtual utility::intrusive_ptr<odm::CorrelationBase_C> GetFusionTransformation() const;
    // For a fusion section view, the section of its hidden section view, kept alive by the view:
    // the fused series is resliced like it. Null for a fusion image view, and for a fusion
    // section view whose hidden section view has no section yet.
    virtual ISection* GetFusedSection() const { return nullptr; }

    // --- setters the segment calls (never forwarded back to the segment)
    // A fusion segment keeps one record for all its views and hands every change to each of them
    // itself, so these change the view's own fusion settings only. The view's record, display
    // type, region and tracker option are read through GetFusionSettings.
    // The whole record.
    virtual void ApplyFusionSettings(const FusionSettings& /*settings*/) {}
    // The fused series with its images and the base-to-fused correlation of the record.
    virtual void ApplyFusedLayer(const FusionSettings& /*settings*/) {}
    // The third series with its images and the fused-to-third correlation of the record.
    virtual void ApplyThirdLayer(const FusionSettings& /*settings*/) {}
    virtual void SetFusionMode(std::int32_t /*mode*/) {}
    virtual void SetFusionDisplayType(std::int32_t /*type*/) {}
    // Percent.
    virtual void SetFusionTranslucency(std::int32_t /*percent*/) {}
    virtual void SetFusionRegion(const FusionRegion& /*region*/) {}
    // The view stores the option and updates its region tracker.
    virtual void SetFusionRegionOption(std::int32_t /*option*/) {}
    virtual void SetFusedValueRange(std::int32_t /*minimum*/, std::int32_t /*maximum*/) {}
    virtual void SetBaseValueRange(std::int32_t /*minimum*/, std::int32_t /*maximum*/) {}
    virtual void ToggleTrackerOption() {}
    virtual void SetCorrelations(const utility::intrusive_ptr<odm::CorrelationBase_C>& /*fusedToThird*/,
                                 const utility::intrusive_ptr<odm::CorrelationBase_C>& /*baseToFused*/)
    {
    }
    // Whether the view shows its fused image now.
    virtual bool IsFusedImageShown() const { return false; }

    // ------------------------------------------------------------------ fusion view or fusion settings only
    // False for a view that carries fusion settings without being a fusion view (a 3D view):
    // region, display type and tracker option belong to fusion views alone.
    virtual bool IsFusionView() const { return true; }
    // Whether the settings hold a fused series.
    virtual bool HasFusedSeries() const { return false; }

    // ------------------------------------------------------------------ colour maps
    // The sharing flag: the view follows the application's shared colour map instead of the maps
    // kept for its combination of modalities.
    virtual bool FollowsSharedColorMap() const { return false; }

    // --- The third series of the dimension row
    // Whether the view's fusion settings hold a third series (fused with the second one); by
    // default read from GetFusionSettings.
    virtual bool HasThirdSeries() const;

    // --- The fusion choice of a drop
    // The one-byte choice flag of the view's fusion record (kept behind its value ranges): set,
    // a series dropped on the view is offered to the main frame's fusion series choice first.
    // Its meaning belongs to the fusion display; the drop only reads it.
    virtual bool GetFusionChoiceFlag() const { return false; }
};
