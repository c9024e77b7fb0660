/*
 * Group 0 ties the measurement to the section once, and each group is then judged by its plane
 * alone. The constructor keeps the section's plane and, without a slab, its corners; Shows works
 * from these kept values and does not ask the section again. A section that moves afterwards
 * therefore needs a new object.
 */
#include "measurements/objects/SectionGroupMatch.h"

#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/IsSameImage.h"
#include "objectmodel/SeriesBase_C.h"
#include "workspace/segments/ISection.h"

namespace measurements {

namespace {

const odm::Series* AsSeries(const odm::SeriesBase_C* series)
{
    return series;
}

// The image a group's place in a series is read from: its own, else its first reference slice.
utility::intrusive_ptr<odm::Image> GetRunImage(const CMeasurementPointGroup& group)
{
    if (utility::intrusive_ptr<odm::Image> image = group.GetImage())
        return image;
    return group.GetReferenceImages()[0];
}

}

SectionGroupMatch::SectionGroupMatch(const CMeasurement& measurement, const ISection& section, double slab)
    : m_slab(slab)
{
    const auto& groups = measurement.GetGroups();
    // Without groups the flag stays false, so Shows refuses every group.
    m_fromSource = !groups.empty() && IsFromSource(section, *groups.front());
    if (!m_fromSource)
        return;
    m_sectionPlane = section.GetPlane();
    // The negation sends a NaN slab down the corner path, matching the `m_slab > 0` choice in
    // Shows. If no valid geometry is obtained, m_hasCorners stays false and no group shows.
    if (!(slab > 0)) {
        ImagePlaneGeometry geometry;
        if (GetSectionServices().GetSectionPlaneGeometry(section, geometry) && geometry.IsValid()) {
            m_corners = CMeasurement::GetSectionCorners(geometry);
            m_hasCorners = true;
        }
    }
}

bool SectionGroupMatch::Shows(const CMeasurementPointGroup& group) const
{
    // A group with its own image is refused even when that image is among the section's slices.
    if (!m_fromSource || group.GetImage())
        return false;
    return m_slab > 0 ? CMeasurement::IsPlaneInSlab(group.GetPlane(), m_sectionPlane, m_slab)
                      : m_hasCorners && CMeasurement::AreCornersOnPlane(m_corners, group.GetPlane());
}

bool SectionGroupMatch::IsFromSource(const ISection& section, const CMeasurementPointGroup& group)
{
    SectionServices& sections = GetSectionServices();
    const utility::intrusive_ptr<odm::SeriesBase_C> source = sections.GetSourceSeries(section);
    if (!source || AsSeries(source.get()) != group.GetSeries().get())
        return false;
    const utility::intrusive_ptr<odm::Image> image = GetRunImage(group);
    if (!image)
        return false;
    // The walk stops at the first match; a count of 0 gives false.
    const std::int32_t count = sections.GetSliceCount(section);
    for (std::int32_t index = 0; index < count; ++index) {
        const utility::intrusive_ptr<odm::Image> slice = sections.GetSlice(section, index);
        if (odm::IsSameImage(slice.get(), image.get()))
            return true;
    }
    return false;
}

}
