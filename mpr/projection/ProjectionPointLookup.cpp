#include "mpr/projection/ProjectionPointLookup.h"

#include "core/geometry/Plane.h"
#include "mpr/projection/CMIPInfo.h"
#include "mpr/projection/CSourceMIP.h"
#include "objectmodel/DimensionIndex.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageAttributes.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/NormalizedImageList.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SeriesSubset.h"
#include "objectmodel/SourceReference.h"
#include "studies/OpenStudies.h"
#include "studies/StudiesContainer_C.h"
#include "studies/StudyContainers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// The walk along a slice line runs half a slice beyond each edge, so that a line entering the
// slice through a corner region still meets every sample on it.
constexpr double kWalkLower = -0.5;
constexpr double kWalkUpper = 1.5;
// Going back along x, the walk keeps y from 0 on.
constexpr double kBackwardRowLower = 0.0;

// The sample under a normalized slice point: normalized coordinates run from the corner of the
// first sample, so sample c covers c / C up to (c + 1) / C. False outside the slice.
bool SampleIndex(double x, double y, std::int32_t columns, std::int32_t rows, std::size_t& index)
{
    const double column = std::floor(x * columns);
    const double row = std::floor(y * rows);
    // Compared as doubles first: a point far outside (or NaN) must never be converted.
    if (!(column >= 0.0 && column < columns && row >= 0.0 && row < rows))
        return false;
    index = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    return true;
}

template <typename T>
const zolib::Point2& FindExtreme(zolib::Point2& best, T startValue, const T* samples, std::int32_t columns,
                                 std::int32_t rows, std::int32_t mode, zolib::Point2 start, zolib::Point2 direction)
{
    best = start;
    // A start at infinity (or NaN) lies on no line through the slice.
    if (samples == nullptr || columns <= 0 || rows <= 0 || !start.IsFinite())
        return best;
    T bestValue = startValue;
    const auto test = [&](const zolib::Point2& point) {
        std::size_t index = 0;
        if (!SampleIndex(point.x, point.y, columns, rows, index))
            return;
        const T sample = samples[index];
        // Strictly better only: of equal samples the one met first stays.
        if (mode == 0 ? sample > bestValue : sample < bestValue) {
            bestValue = sample;
            best = point;
        }
    };
    const auto within = [](double value, double lower) { return value >= lower && value <= kWalkUpper; };
    // One sample per step along the longer component of the direction.
    const bool alongX = std::fabs(direction.x) > std::fabs(direction.y);
    const zolib::Point2 step = alongX ? zolib::Point2{1.0 / columns, (direction.y / direction.x) / columns}
                                      : zolib::Point2{(direction.x / direction.y) / rows, 1.0 / rows};
    const auto stepping = [alongX](const zolib::Point2& p) { return alongX ? p.x : p.y; };
    const auto cross = [alongX](const zolib::Point2& p) { return alongX ? p.y : p.x; };

    // A start far off the slice meets no sample until the walk's limits: each walk begins at its
    // first step within them (the steps before lie outside the slice), so that such a start does
    // not cost a step per sample width of the distance.
    // Each walk ends where the cross coordinate leaves its limits, the start included: a start
    // already outside them walks no further, whatever a skip ahead would come back to.
    if (within(cross(start), kWalkLower)) {
        zolib::Point2 forward = start;
        if (stepping(start) < kWalkLower)
            forward += step * std::ceil((kWalkLower - stepping(start)) / stepping(step));
        for (zolib::Point2 point = forward; stepping(point) <= kWalkUpper && within(cross(point), kWalkLower);
             point += step)
            test(point);
    }
    const double backwardCrossLower = alongX ? kBackwardRowLower : kWalkLower;
    if (within(cross(start), backwardCrossLower)) {
        zolib::Point2 backward = start - step;
        if (stepping(backward) > kWalkUpper)
            backward = start - step * std::ceil((stepping(start) - kWalkUpper) / stepping(step));
        for (zolib::Point2 point = backward; stepping(point) >= kWalkLower && within(cross(point), backwardCrossLower);
             point -= step)
            test(point);
    }
    return best;
}

// The answers of one lookup, cleared until a point is found.
struct LookupAnswer {
    zolib::Point3& point;
    utility::intrusive_ptr<odm::Image>& image;
    utility::intrusive_ptr<odm::Series>& series;

    bool Fail()
    {
        point = {};
        image = nullptr;
        series = nullptr;
        return false;
    }
    // The point on the projection frame itself, in the series the projection was made from.
    bool OnFrame(const zolib::Point3& onFrame, odm::Image& projection)
    {
        point = onFrame;
        image = nullptr;
        series = projection.GetSourceSeries();
        return true;
    }
};

// The open images of the projection's sources in key order, null for a key whose image is not
// open.
std::vector<utility::intrusive_ptr<odm::Image>> FindSourceImages(const std::set<odm::SourceReference>& keys)
{
    std::vector<utility::intrusive_ptr<odm::Image>> images;
    images.reserve(keys.size());
    StudiesContainer_C& open = OpenStudies();
    for (const odm::SourceReference& key : keys) {
        // A key of a whole object finds the object's image through its first frame.
        images.push_back(open.FindImage(key.sopInstanceUid, key.frame < 0 ? 0 : key.frame));
    }
    return images;
}

// The source the projection was computed from, over the open images: the frames of a multi-frame
// reference, else the stack of its series, narrowed to the group of the found images when they
// are frames of one enhanced object that differ in a single dimension.
std::unique_ptr<CSourceMIP> RebuildSource(const utility::intrusive_ptr<odm::Image>& reference,
                                          const utility::intrusive_ptr<odm::Image>& last)
{
    if (reference->IsMultiFrameObject())
        return std::make_unique<CMultiFrameMIP>(reference);
    utility::intrusive_ptr<odm::SeriesBase_C> series =
        utility::dynamic_pointer_cast<odm::SeriesBase_C>(reference->GetSeries());
    if (!series)
        return nullptr;
    std::vector<std::int32_t> key;
    if (reference->IsEnhancedMultiFrame())
        key = DimensionIndex::OpenAtDifference(reference.get(), last.get());
    return std::make_unique<CMultiSliceMIP>(odm::SeriesSubset(std::move(series), std::move(key)));
}

// The first slice whose plane lies nearer to `point` than the slice spacing; none when no slice
// does.
std::optional<std::int32_t> FindSliceByDistance(CSourceMIP& source, const zolib::Point3& point, double spacing)
{
    for (std::int32_t slice = 0; slice < source.GetSliceCount(); ++slice) {
        const ImagePlaneGeometry* plane = source.GetPlane(slice);
        if (plane != nullptr && plane->GetPlane().DistanceTo(point) < spacing)
            return slice;
    }
    return std::nullopt;
}

// The best point of the slice's line; the caller has made sure the samples are 1 or 2 bytes wide.
zolib::Point2 SearchSlice(CSourceMIP& source, std::int32_t slice, const CMIPInfo& info, zolib::Point2 start,
                          zolib::Point2 direction)
{
    zolib::Point2 best{-1.0, -1.0};
    const SourceSlice lent = source.GetSlice(slice);
    const std::uint16_t neutral = NeutralValue(info);
    if (info.bytesPerSample == 1) {
        FindExtremeAlongLine(best, static_cast<std::uint8_t>(neutral), static_cast<const std::uint8_t*>(lent.samples),
                             lent.columns, lent.rows, info.mode, start, direction);
    } else {
        FindExtremeAlongLine(best, neutral, static_cast<const std::uint16_t*>(lent.samples), lent.columns, lent.rows,
                             info.mode, start, direction);
    }
    source.ReleaseSlice(slice);
    return best;
}

}

const zolib::Point2& FindExtremeAlongLine(zolib::Point2& best, std::uint8_t startValue, const std::uint8_t* samples,
                                          std::int32_t columns, std::int32_t rows, std::int32_t mode,
                                          zolib::Point2 start, zolib::Point2 direction)
{
    return FindExtreme(best, startValue, samples, columns, rows, mode, start, direction);
}

const zolib::Point2& FindExtremeAlongLine(zolib::Point2& best, std::uint16_t startValue, const std::uint16_t* samples,
                                          std::int32_t columns, std::int32_t rows, std::int32_t mode,
                                          zolib::Point2 start, zolib::Point2 direction)
{
    return FindExtreme(best, startValue, samples, columns, rows, mode, start, direction);
}

bool LocateProjectionPoint(const utility::intrusive_ptr<odm::Image>& projection, std::int32_t frame, double x, double y,
                           zolib::Point3& point, utility::intrusive_ptr<odm::Image>& image,
                           utility::intrusive_ptr<odm::Series>& series)
{
    LookupAnswer answer{point, image, series};
    answer.Fail();
    if (!projection || !(x >= 0.0 && x <= 1.0) || !(y >= 0.0 && y <= 1.0))
        return false;
    const std::int32_t frames = projection->GetFrameCount(false);
    if (frame < 0 || frame >= frames)
        return false;
    const std::set<odm::SourceReference> keys = projection->GetSourceReferences();
    if (keys.empty())
        return false;

    const std::vector<utility::intrusive_ptr<odm::Image>> found = FindSourceImages(keys);
    bool incomplete = false;
    utility::intrusive_ptr<odm::Image> reference;
    utility::intrusive_ptr<odm::Image> last;
    for (const utility::intrusive_ptr<odm::Image>& candidate : found) {
        if (!candidate) {
            incomplete = true;
            continue;
        }
        if (!reference)
            reference = candidate;
        last = candidate;
    }
    if (!reference || reference->GetPlaneGeometry() == nullptr || !reference->GetPlaneGeometry()->IsValid())
        return false;

    CMIPInfo info;
    bool recordsRegion = false;
    {
        const std::lock_guard guard(projection->GetLock());
        const odm::MipDescription& description = projection->GetMipDescription();
        info.mode = description.mode;
        // The description holds the structure through its counted base.
        info.roiStructure = static_cast<IStructure*>(description.roiStructure.get());
        recordsRegion = description.roi;
        info.roiSense = description.roiSense;
        info.roiThreshold = description.roiThreshold;
    }
    std::unique_ptr<CSourceMIP> source = RebuildSource(reference, last);
    if (!source)
        return false;
    if (source->IsTilted())
        source = std::make_unique<CTiltedSliceMIP>(std::move(source));
    if (info.roiStructure)
        source = std::make_unique<CROISliceMIP>(std::move(source));
    odm::NormalizedImageList& normalized = source->GetNormalizedSlices();
    info.smallestStoredValue = static_cast<std::uint16_t>(normalized.GetMinStoredValue(reference.get()));
    info.largestStoredValue = static_cast<std::uint16_t>(normalized.GetMaxStoredValue(reference.get()));
    // A source refuses a stack of samples other than 1 or 2 bytes wide.
    if (!source->Prepare(info, nullptr, StackMessages::Show))
        return false;

    const ImagePlaneGeometry* framePlane = projection->GetFramePlaneGeometry(frame);
    if (framePlane == nullptr || !framePlane->IsValid())
        return false;
    const zolib::Point3 onFrame = framePlane->ImageToPatient(zolib::Point2{x, y});
    // A damaged stack without pixel spacings gives no direction to search along (nor the output
    // width the projection was checked against): the frame's own point.
    if (!(info.columnSpacing > 0.0 && info.rowSpacing > 0.0))
        return answer.OnFrame(onFrame, *projection);
    // A projection limited to a region that this session no longer knows (a stored object records
    // only that there was one) cannot be searched: a sample outside the region could win.
    if (recordsRegion && !info.roiStructure)
        return answer.OnFrame(onFrame, *projection);

    std::int32_t slice = 0;
    if (incomplete) {
        // The stack of the open images is not the one projected: its rows no longer name slices.
        const std::optional<std::int32_t> near = FindSliceByDistance(*source, onFrame, info.sliceSpacing);
        if (!near)
            return answer.OnFrame(onFrame, *projection);
        slice = *near;
    } else {
        const std::int32_t rows = projection->GetRows();
        if (rows != info.sliceCount || projection->GetColumns() != info.outputWidth || rows <= 0)
            return false;
        slice = std::min(static_cast<std::int32_t>(rows * y), rows - 1);
    }

    const utility::intrusive_ptr<odm::Image> sliceImage = source->GetSliceImage(slice);
    if (!sliceImage)
        return false;
    const ImagePlaneGeometry* slicePlane = source->GetPlane(slice);
    if (slicePlane == nullptr)
        return answer.OnFrame(onFrame, *projection);
    const zolib::Point2 start = slicePlane->PatientToImage(onFrame);

    // The frame's rays turned into the slice, in sample steps: frame k of n looks along (0, 1)
    // turned by k / n of a full turn.
    // The stack holds every slice to the first image's spacings, found positive above.
    const double columnSpacing = info.columnSpacing;
    const double rowSpacing = info.rowSpacing;
    const double angle = static_cast<double>(frame) / frames * 2.0 * std::numbers::pi;
    // Note: the direction is in sample units, while the search steps the cross coordinate by
    // (dy / dx) / C (or (dx / dy) / R) in normalized units: the line follows the frame's rays
    // exactly only when the slice has as many columns as rows.
    zolib::Point2 direction{-std::sin(angle), std::cos(angle) * (columnSpacing / rowSpacing)};
    direction = direction / direction.Norm();

    const zolib::Point2 best = SearchSlice(*source, slice, info, start, direction);
    point = slicePlane->ImageToPatient(best);
    image = sliceImage;
    series = sliceImage->GetSeries();
    return true;
}
