#pragma once
// What the measurements ask of subsystems built after them: the sections of the multiplanar views
// (their plane, size, spacing, source series and slices), the calling thread's value ratio and
// the circle cursors of the probe tool (printing and export, output/, makes them). Each subsystem
// registers its answers at start-up; until then the stand-ins answer "none".
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <memory>
#include <string>

class CBaseView;
class CMeasurement;
class CMeasurementManager;
class ISection;
class ImagePlaneGeometry;

namespace zolib {
class Plane;
}

namespace odm {
class Image;
class ImageList_C;
class SeriesBase_C;
}

namespace measurements {

// A view is a section view when its type code holds every bit of this.
inline constexpr std::uint32_t kSectionViewTypeBits = 0x13;

// The samples of a section's image as the section holds them: `rows` rows of `stride` bytes,
// `samplesPerPixel` samples of `bitsAllocated` bits each per pixel, two's complement when
// `isSigned` (a signed pixel representation), else unsigned.
struct SectionPixels {
    const void* data = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t samplesPerPixel = 1;
    std::int32_t bitsAllocated = 0;
    std::int32_t stride = 0;
    bool isSigned = false;
};

class SectionServices {
public:
    virtual ~SectionServices() = default;

    // The section a section view computes its image with; null for any other view.
    virtual ISection* GetSectionOfView(CBaseView& view) = 0;
    // Columns and rows of the section's image.
    [[nodiscard]] virtual bool GetSectionSize(const ISection& section, std::int32_t& width, std::int32_t& height) = 0;
    // Millimetres per pixel along the section image's columns and rows.
    [[nodiscard]] virtual bool GetSectionPixelSpacing(const ISection& section, double& x, double& y) = 0;
    // The series of the images the section is computed from.
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetSourceSeries(const ISection& section) = 0;
    // The slices of the section's volume, in volume order.
    virtual std::int32_t GetSliceCount(const ISection& section) = 0;
    // Null out of range.
    virtual utility::intrusive_ptr<odm::Image> GetSlice(const ISection& section, std::int32_t index) = 0;
    // The offsets along the section's normal of the volume's first and last slices.
    [[nodiscard]] virtual bool GetDepthRange(const ISection& section, double& first, double& last) = 0;
    // The source images of the section's volume; null without.
    virtual utility::intrusive_ptr<odm::ImageList_C> GetSectionImages(const ISection& section) = 0;
    // The section's image samples; false while the section has no image.
    [[nodiscard]] virtual bool GetSectionPixels(const ISection& section, SectionPixels& pixels) = 0;
    // The mask of the section's image, of its size and one unsigned byte a pixel: 0 where the
    // section holds no data of its volume (a fused section outside the fused volume). False when
    // the section has none.
    [[nodiscard]] virtual bool GetSectionMask(const ISection& section, SectionPixels& mask) = 0;
    // A modality value as a sample value of the section view's image; false when the view has
    // no conversion.
    [[nodiscard]] virtual bool ConvertSectionThreshold(CBaseView& view, double modality, double& stored) = 0;
    // The plane geometry of the section's image (0 to 1 across its columns and rows); false
    // when the section has none yet.
    [[nodiscard]] virtual bool GetSectionPlaneGeometry(const ISection& section, ImagePlaneGeometry& geometry) = 0;
    // The section a plane group would be shown on: one built on the plane through the volume of
    // the group's reference images (the second may be null), with the plane geometry, size and
    // pixel spacing of its image; false while no section can be built for them.
    [[nodiscard]] virtual bool GetPlaneSection(const zolib::Plane& plane, const odm::Image* first,
                                               const odm::Image* second, ImagePlaneGeometry& geometry,
                                               std::int32_t& width, std::int32_t& height, double& spacingX,
                                               double& spacingY) = 0;
};

class SectionStandIn : public SectionServices {
public:
    ISection* GetSectionOfView(CBaseView&) override { return nullptr; }
    bool GetSectionSize(const ISection&, std::int32_t&, std::int32_t&) override { return false; }
    bool GetSectionPixelSpacing(const ISection&, double&, double&) override { return false; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetSourceSeries(const ISection&) override;
    std::int32_t GetSliceCount(const ISection&) override { return 0; }
    utility::intrusive_ptr<odm::Image> GetSlice(const ISection&, std::int32_t) override;
    bool GetDepthRange(const ISection&, double&, double&) override { return false; }
    utility::intrusive_ptr<odm::ImageList_C> GetSectionImages(const ISection&) override;
    bool GetSectionPixels(const ISection&, SectionPixels&) override { return false; }
    bool GetSectionMask(const ISection&, SectionPixels&) override { return false; }
    bool ConvertSectionThreshold(CBaseView&, double, double&) override { return false; }
    bool GetSectionPlaneGeometry(const ISection&, ImagePlaneGeometry&) override { return false; }
    bool GetPlaneSection(const zolib::Plane&, const odm::Image*, const odm::Image*, ImagePlaneGeometry&, std::int32_t&,
                         std::int32_t&, double&, double&) override
    {
        return false;
    }
};

// The value ratio A/B of two region measurements; every call acts on the calling thread's one.
class ValueRatioServices {
public:
    virtual ~ValueRatioServices() = default;

    // The ratio as the label boxes of regions A and B show it; "A/B:??? %" while it has no value.
    virtual std::wstring FormatValueRatioText() = 0;
    // Whether the measurement is region A (0) or B (1) of the ratio on the view.
    virtual bool IsRegion(const CMeasurement& measurement, CBaseView* view, std::int32_t region) = 0;
    // Starts over with the regions the store now holds.
    virtual void Restart() = 0;
    // Drops a ratio that still waits for a region.
    virtual void ResetIncomplete() = 0;
    // The store removed the measurement.
    virtual void OnRegionRemoved(CMeasurement& measurement) = 0;
    // Whether the store holds two region measurements (AREA, RECTANGLE or ELLIPSE) at least.
    virtual bool HasValueRatioCandidates(CMeasurementManager& manager) = 0;
    // Whether it waits for a region, and whether it would take the measurement as one.
    virtual bool IsCollecting() = 0;
    virtual bool AcceptsMeasurement(const CMeasurement& measurement) = 0;
    // Whether both regions are set.
    virtual bool AreBothRegionsComplete() = 0;
    // The measurement's region on the view is offered while it collects.
    virtual void AddRegion(CMeasurement& measurement, CBaseView* view) = 0;
    // A region measurement was replaced by its edited copy.
    virtual void ReplaceRegionMeasurement(const CMeasurement& old, CMeasurement& replacement) = 0;
    // Its hint beside the cursor on the view, for the selected measurement (null: none); hidden.
    virtual void UpdateValueRatioTip(CBaseView* view, CMeasurement* selected) = 0;
    virtual void HideValueRatioTip(CBaseView* view) = 0;
};

class ValueRatioStandIn : public ValueRatioServices {
public:
    std::wstring FormatValueRatioText() override { return {}; }
    bool IsRegion(const CMeasurement&, CBaseView*, std::int32_t) override { return false; }
    void Restart() override {}
    void ResetIncomplete() override {}
    void OnRegionRemoved(CMeasurement&) override {}
    bool HasValueRatioCandidates(CMeasurementManager&) override { return false; }
    bool IsCollecting() override { return false; }
    bool AcceptsMeasurement(const CMeasurement&) override { return true; }
    bool AreBothRegionsComplete() override { return false; }
    void AddRegion(CMeasurement&, CBaseView*) override {}
    void ReplaceRegionMeasurement(const CMeasurement&, CMeasurement&) override {}
    void UpdateValueRatioTip(CBaseView*, CMeasurement*) override {}
    void HideValueRatioTip(CBaseView*) override {}
};

// Builds the cursors of the probe tool: a circle of `diameter` pixels drawn in `colour` (cursor
// bitmaps 32 to 1024 pixels wide). The caller owns the cursor and destroys it; null when none can
// be made.
class CircleCursorMaker {
public:
    virtual ~CircleCursorMaker() = default;
    virtual HCURSOR MakeCircleCursor(std::int32_t diameter, COLORREF colour) = 0;
};

// Each probe owns a maker of its own.
class CircleCursorServices {
public:
    virtual ~CircleCursorServices() = default;
    // Null while printing and export has not registered its maker: the probe then does nothing.
    virtual std::unique_ptr<CircleCursorMaker> CreateCircleCursorMaker() = 0;
};

class CircleCursorStandIn : public CircleCursorServices {
public:
    std::unique_ptr<CircleCursorMaker> CreateCircleCursorMaker() override { return nullptr; }
};

// Null returns to the stand-in.
void SetSectionServices(std::unique_ptr<SectionServices> services);
SectionServices& GetSectionServices();
app::ServiceOverride<SectionServices> OverrideSectionServices(SectionServices& services);

void SetValueRatioServices(std::unique_ptr<ValueRatioServices> services);
ValueRatioServices& GetValueRatioServices();
app::ServiceOverride<ValueRatioServices> OverrideValueRatioServices(ValueRatioServices& services);

void SetCircleCursorServices(std::unique_ptr<CircleCursorServices> services);
CircleCursorServices& GetCircleCursorServices();
app::ServiceOverride<CircleCursorServices> OverrideCircleCursorServices(CircleCursorServices& services);

} // namespace measurements
