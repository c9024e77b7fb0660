#pragma once
// What the processing tests of image views share: a segment whose answers about a 3D point the
// test chooses, services that say whether the shown image carries the exclusion mark, a plane
// for an image, and 16-bit values read out of a view's graph before window/level (the stored
// values the display is computed from).
#include "imagedata/Graph.h"
#include "imagedata/Processing.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/views/frames/FramesViewScene.h"
#include "tests/views/ViewNeighbourFakes.h"
#include "workspace/segments/CSegment_Image.h"
#include "workspace/segments/PointDistance.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

namespace processingtest {

// A segment with a slab mode of the test's choosing that answers the point tests as told.
class PointSegment final : public CSegment_Image {
public:
    void SetSlabModeField(std::int32_t mode) { m_slabMode = mode; }

    bool IsClosestImageToPoint(const zolib::Point3&, const ImagePtr&, double& distance) const override
    {
        distance = planeDistance;
        return nearest;
    }
    bool IsPointInCellRange(const ISegmentView*, const zolib::Point3&) const override { return inSlab; }
    PointDistance GetPointDistanceInView(const ISegmentView*, const zolib::Point3&) const override
    {
        return slabDistance;
    }

    bool nearest = false;
    double planeDistance = 0;
    bool inSlab = false;
    PointDistance slabDistance;
};

// The stored value at (x, y) of the frame the graph computes before window/level; none when the
// graph lends no 16-bit frame or the point lies outside it.
inline std::optional<std::uint16_t> PreWindowLevelValue(ImageData::Graph& graph, std::uint32_t x, std::uint32_t y)
{
    const ImageData::FrameData frame = graph.GetPreWindowLevelFrame();
    const ImageData::Processing* stage = graph.GetPreWindowLevelFrameStage();
    if (!frame.IsValid() || stage == nullptr || stage->geometry.bitsAllocated != 16)
        return std::nullopt;
    const ImageData::FrameGeometry& geometry = stage->geometry;
    const std::uint32_t stride = geometry.rowStride != 0 ? geometry.rowStride : geometry.width * 2;
    const std::uint64_t offset = std::uint64_t{y} * stride + std::uint64_t{x} * 2;
    if (x >= geometry.width || y >= geometry.height || offset + 2 > frame.byteSize)
        return std::nullopt;
    std::uint16_t value = 0;
    std::memcpy(&value, static_cast<const std::uint8_t*>(frame.pixels) + offset, sizeof value);
    return value;
}

// The image lies in the transversal plane z = 0 with 1 mm pixels (8 x 8); false when the record
// cannot be made.
inline bool PutInTransversalPlane(odm::Image& image)
{
    auto geometry = std::make_unique<ImagePlaneGeometry>();
    if (!geometry->SetFromPositionAndOrientation(8, 8, 1, 1, zolib::Point3(0, 0, 0), zolib::Point3(1, 0, 0),
                                                 zolib::Point3(0, 1, 0)))
        return false;
    image.SetPlaneGeometry(std::move(geometry));
    return true;
}

}
