#pragma once
// The measurements' questions to the sections, as the section views answer them: the section of
// a section view, its image's size, spacing, samples, mask and plane geometry, its source series
// and slices, and the section a plane group of reference images would be shown on.
#include "measurements/MeasurementNeighbours.h"

namespace mpr {

class MeasurementSectionServicesImpl final : public measurements::SectionServices {
public:
    ISection* GetSectionOfView(CBaseView& view) override;
    [[nodiscard]] bool GetSectionSize(const ISection& section, std::int32_t& width, std::int32_t& height) override;
    [[nodiscard]] bool GetSectionPixelSpacing(const ISection& section, double& x, double& y) override;
    utility::intrusive_ptr<odm::SeriesBase_C> GetSourceSeries(const ISection& section) override;
    std::int32_t GetSliceCount(const ISection& section) override;
    utility::intrusive_ptr<odm::Image> GetSlice(const ISection& section, std::int32_t index) override;
    [[nodiscard]] bool GetDepthRange(const ISection& section, double& first, double& last) override;
    utility::intrusive_ptr<odm::ImageList_C> GetSectionImages(const ISection& section) override;
    [[nodiscard]] bool GetSectionPixels(const ISection& section, measurements::SectionPixels& pixels) override;
    [[nodiscard]] bool GetSectionMask(const ISection& section, measurements::SectionPixels& mask) override;
    [[nodiscard]] bool ConvertSectionThreshold(CBaseView& view, double modality, double& stored) override;
    [[nodiscard]] bool GetSectionPlaneGeometry(const ISection& section, ImagePlaneGeometry& geometry) override;
    [[nodiscard]] bool GetPlaneSection(const zolib::Plane& plane, const odm::Image* first, const odm::Image* second,
                                       ImagePlaneGeometry& geometry, std::int32_t& width, std::int32_t& height,
                                       double& spacingX, double& spacingY) override;
};

}
