#pragma once
// The parameters of one rotating projection and everything the data set of its result needs:
// the request's mode and region, what the source reads of its images, the geometry of the
// projection planes and the default window the job chooses.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Point3.h"
#include "objectmodel/SourceReference.h"

#include <cstdint>
#include <set>
#include <string>

class IFrameView;
class IStructure;

class CMIPInfo {
public:
    std::int32_t outputWidth = 0;    // columns of every projection image: the slice diagonal
    std::int32_t sliceCount = 0;     // rows of every projection image: one per slice
    std::int32_t frameCount = 72;    // frames of the result, 5 degrees apart
    std::int32_t bytesPerSample = 0; // 1 or 2
    double outputPixelSize = 0.0;    // mm: the smaller in-plane spacing
    double sliceSpacing = 0.0;       // mm between neighbouring slices
    double rescaleSlope = 1.0;
    double rescaleIntercept = 0.0;
    std::string units; // the unit record's name of the source values; empty when none
    double suvFactor = 0.0;
    const char* huMark = nullptr; // "HU" when the rescaled values are Hounsfield units
    double windowCentre = 0.0;
    double windowWidth = 0.0;
    float roiThreshold = 0.0f;
    std::int32_t sourceColumns = 0;
    std::int32_t sourceRows = 0;
    double columnSpacing = 0.0; // mm along a row
    double rowSpacing = 0.0;    // mm along a column
    std::uint16_t largestStoredValue = 0;
    std::uint16_t smallestStoredValue = 0;
    std::set<odm::SourceReference> sourceImageKeys;
    IFrameView* targetView = nullptr; // The frame's panes outlive the modal job that names it.
    // The geometry of the projection planes, valid when geometryValid is set.
    zolib::Point3 sourceRowDirection;
    zolib::Point3 rotationAxis;
    zolib::Point3 rotationCentre;
    zolib::Point3 startPoint;
    bool geometryValid = false;
    std::int32_t mode = 0; // 0 maximum, 1 minimum
    utility::intrusive_ptr<IStructure> roiStructure;
    std::uint8_t roiSense = 0;
};

// The value a projection starts every ray from, beaten by any sample of the stack: the smallest
// stored value for a maximum projection (mode 0), the largest for a minimum one (mode 1), else 0.
inline std::uint16_t NeutralValue(const CMIPInfo& info)
{
    return info.mode == 0 ? info.smallestStoredValue : info.mode == 1 ? info.largestStoredValue : std::uint16_t{0};
}
