#include "objectmodel/SeriesBase_C.h"

#include "core/geometry/Plane.h"
#include "objectmodel/DimensionIndex.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesSlicePlane.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace odm {
namespace {

// Neighbouring slices closer than this (millimetres) are repeats, not a gap of the stack.
constexpr double kSmallestSliceGap = 0.1;
// Along one dimension, images closer than this are at the same place.
constexpr double kSamePlace = 1e-6;

// What the spacing statistics read of one image of the geometric list.
struct SliceFacts {
    const Image* image = nullptr;
    zolib::Plane plane;
    double position = 0.0;
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    bool severalFrames = false;
};

std::optional<SliceFacts> ReadSliceFacts(const Image& image)
{
    const std::optional<zolib::Plane> plane = GetSlicePlane(image);
    if (!plane)
        return std::nullopt;
    return SliceFacts{&image, *plane, GetSlicePosition(*plane), image.GetRows(), image.GetColumns(),
                      HasSeveralFrames(image)};
}

bool AreParallel(const zolib::Plane& a, const zolib::Plane& b)
{
    return zolib::IsSameOrOppositeDirection(a.GetNormal(), b.GetNormal(), 0.0);
}

// A single stack sorted by slice position: the smallest gap of at least kSmallestSliceGap
// between neighbours and the distance between the outermost slices. Everything -1 when the
// neighbours are not parallel slices of one size.
SeriesSpacingStatistics ComputeStackSpacing(const ImageList_C& sorted)
{
    SeriesSpacingStatistics result;
    std::optional<SliceFacts> first;
    std::optional<SliceFacts> previous;
    std::optional<double> smallestGap;
    for (const utility::intrusive_ptr<Image>& image : sorted) {
        std::optional<SliceFacts> current = image ? ReadSliceFacts(*image) : std::nullopt;
        if (!current)
            return result;
        if (previous) {
            if (!AreParallel(previous->plane, current->plane) || current->severalFrames
                || current->rows != previous->rows || current->columns != previous->columns)
                return result;
            const double gap = std::fabs(previous->position - current->position);
            if (gap >= kSmallestSliceGap && (!smallestGap || gap < *smallestGap))
                smallestGap = gap;
        } else {
            first = current;
        }
        previous = current;
    }
    if (!first)
        return result;
    result.minimumSpacing = smallestGap.value_or(-1.0);
    result.sliceSpacing = result.minimumSpacing;
    result.stackExtent = std::fabs(first->position - previous->position);
    return result;
}

// The stack formed along one dimension of a multi-dimensional series.
struct DimensionStack {
    bool valid = true;
    double spacing = -1.0;
    zolib::Plane plane;
    double lastPosition = 0.0;
    double smallestPosition = 0.0;
    double largestPosition = 0.0;
    std::int32_t steps = 0;
};

// Images that are at the same place as an earlier image along a dimension, by the key of their
// stack in that dimension.
using RepeatTable = std::map<std::vector<std::int32_t>, std::int32_t>;

void CountRepeat(RepeatTable& repeats, std::vector<std::int32_t> index, std::int32_t dimension)
{
    DimensionIndex::Set(index, dimension, -1);
    ++repeats[index];
}

// A series whose images carry dimension indices: walking the slices sorted by position, every
// image that differs from an earlier reference image in exactly one index element extends the
// stack of that dimension. The statistics come from the valid stacks; the stack dimension is the
// one with the most steps (fewer repeats decide a tie).
SeriesSpacingStatistics ComputeDimensionSpacing(const ImageList_C& sorted)
{
    std::vector<const Image*> references;
    std::map<std::int32_t, DimensionStack> stacks;
    std::map<std::int32_t, RepeatTable> repeats;
    for (const utility::intrusive_ptr<Image>& image : sorted) {
        if (!image)
            continue;
        const Image* reference = nullptr;
        std::int32_t dimension = -1;
        for (const Image* candidate : references) {
            dimension = DimensionIndex::SingleDifference(image.get(), candidate);
            if (dimension != -1) {
                reference = candidate;
                break;
            }
        }
        if (!reference) {
            references.push_back(image.get());
            continue;
        }
        const std::optional<SliceFacts> current = ReadSliceFacts(*image);
        const std::optional<SliceFacts> earlier = ReadSliceFacts(*reference);
        const auto found = stacks.find(dimension);
        if (found == stacks.end()) {
            if (!current || !earlier || !AreParallel(current->plane, earlier->plane) || current->severalFrames
                || current->rows != earlier->rows || current->columns != earlier->columns) {
                stacks[dimension].valid = false;
            } else if (std::fabs(current->position - earlier->position) >= kSamePlace) {
                DimensionStack& stack = stacks[dimension];
                stack.spacing = std::fabs(current->position - earlier->position);
                stack.plane = current->plane;
                stack.lastPosition = current->position;
                stack.smallestPosition = std::min(current->position, earlier->position);
                stack.largestPosition = std::max(current->position, earlier->position);
                stack.steps = 1;
            } else {
                CountRepeat(repeats[dimension], image->GetDimensionIndexValues(), dimension);
            }
            continue;
        }
        DimensionStack& stack = found->second;
        if (!stack.valid)
            continue;
        if (!current || !earlier || current->severalFrames || current->rows != earlier->rows
            || current->columns != earlier->columns || !AreParallel(current->plane, stack.plane)) {
            stack.valid = false;
            continue;
        }
        stack.smallestPosition = std::min(stack.smallestPosition, current->position);
        stack.largestPosition = std::max(stack.largestPosition, current->position);
        const double step = std::fabs(stack.lastPosition - current->position);
        if (!(step > 0.0) || !(step < stack.spacing))
            CountRepeat(repeats[dimension], image->GetDimensionIndexValues(), dimension);
        else
            stack.spacing = step;
        ++stack.steps;
        stack.lastPosition = current->position;
    }

    SeriesSpacingStatistics result;
    bool firstValid = true;
    std::int32_t bestSteps = 1;
    auto bestRepeat = static_cast<std::int64_t>(sorted.size());
    for (const auto& [dimension, stack] : stacks) {
        if (!stack.valid)
            continue;
        std::int64_t largestRepeat = 0;
        if (const auto table = repeats.find(dimension); table != repeats.end()) {
            for (const auto& entry : table->second)
                largestRepeat = std::max<std::int64_t>(largestRepeat, entry.second);
        }
        const double extent = stack.largestPosition - stack.smallestPosition;
        bool becomesStack = false;
        if (firstValid) {
            result.minimumSpacing = stack.spacing;
            result.stackExtent = extent;
            becomesStack = stack.steps > 1;
            firstValid = false;
        } else {
            result.minimumSpacing = std::min(result.minimumSpacing, stack.spacing);
            result.stackExtent = std::max(result.stackExtent, extent);
            becomesStack = stack.steps > bestSteps || (stack.steps == bestSteps && largestRepeat < bestRepeat);
        }
        if (becomesStack) {
            result.stackDimension = dimension;
            bestSteps = stack.steps;
            bestRepeat = largestRepeat;
        }
    }
    if (result.stackExtent > 0.0)
        result.sliceSpacing = result.minimumSpacing;
    return result;
}

}

void SeriesBase_C::ComputeSliceSpacing()
{
    const std::lock_guard guard(GetLock());
    m_spacing = SeriesSpacingStatistics{};
    const utility::intrusive_ptr<ImageList_C> sorted = GetGeometricImageList(true);
    if (!sorted || sorted->empty())
        return;
    if (HasMultiDimensionalSplit()) {
        m_spacing = ComputeDimensionSpacing(*sorted);
        return;
    }
    // Multi-frame images and localizers with geometry are left out of the list; a stack is only
    // measured when nothing but images without geometry is missing.
    if (sorted->size() != m_images.size()) {
        const auto withoutGeometry = std::count_if(m_images.begin(), m_images.end(), [](const auto& image) {
            return !image->HasPlaneGeometry();
        });
        if (m_images.size() - static_cast<std::size_t>(withoutGeometry) != sorted->size())
            return;
    }
    m_spacing = ComputeStackSpacing(*sorted);
}

SeriesSpacingStatistics SeriesBase_C::GetSpacingStatistics()
{
    const std::lock_guard guard(GetLock());
    // A minimum spacing of exactly 0.0 marks the statistics stale (new series, or images added).
    if (m_spacing.minimumSpacing == 0.0)
        ComputeSliceSpacing();
    return m_spacing;
}

}
