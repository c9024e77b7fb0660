// Slab cells: the images of a stack whose planes lie within the slab thickness, combined into
// one displayed image, with the range of positions along the image normal that each cell covers.
// Positions are -d of the image plane, negated in a build whose stack runs from high to low.
#include "workspace/segments/CSegmentSlabBuild.h"

#include "imagedata/Combination.h"
#include "imagedata/DICOM.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SeriesBase_C.h"
#include "settings/CachedGetters.h"
#include "workspace/segments/CImageSet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>

namespace {

// One tolerance serves the maximum-thickness test, the numbering of consecutive slabs and the high
// bound of the forward walk. The last two have to agree, or an image near a bound could be
// numbered into one slab and collected into another.
constexpr double kBoundTolerance = 1e-6;
// The load status of an image whose object waits for its replacement.
constexpr std::int32_t kWaitingForReplacement = 4;

using SourcePtr = utility::intrusive_ptr<ImageData::Source>;

SourcePtr SourceOf(const odm::Image* image)
{
    return image ? SourcePtr(image->GetFrameSource().get()) : nullptr;
}

// The slab number of a consecutive slab, or none when it would not fit a table index.
std::optional<std::int64_t> ConsecutiveSlab(double position, double first, double thickness, bool isMaximum)
{
    // At the maximum thickness every position belongs to slab 0. With positions 0 to 20 and
    // thickness 20, the division below would give the image at 20 the number floor(20.000001 / 20)
    // = 1, and so a second slab.
    if (isMaximum)
        return 0;
    // An image within the bound tolerance of a slab's high bound starts the next slab, as the
    // collection walk stops there.
    const double k = std::floor((std::fabs(position - first) + kBoundTolerance) / thickness);
    // A thickness of 0 makes the quotient infinite and a tiny one makes it huge; both end as no
    // number. The test stands before the cast because converting a double that does not fit the
    // integer is undefined.
    if (!std::isfinite(k) || k > static_cast<double>(kLargestTable))
        return std::nullopt;
    return static_cast<std::int64_t>(k);
}

}

std::optional<zolib::Plane> UsablePlaneOf(const odm::Image* image)
{
    if (!image || !image->HasPlaneGeometry())
        return std::nullopt;
    zolib::Plane plane;
    {
        // The geometry is fetched and tested again under the lock, as it may have changed since
        // the unlocked test above. The plane is copied out, so nothing that belongs to the image
        // is used after the lock is released.
        std::lock_guard guard(image->GetLock());
        const ImagePlaneGeometry* geometry = image->GetPlaneGeometry();
        if (!geometry)
            return std::nullopt;
        plane = geometry->GetPlane();
    }
    if (!std::isfinite(plane.A()) || !std::isfinite(plane.B()) || !std::isfinite(plane.C()) ||
        !std::isfinite(plane.D()))
        return std::nullopt;
    return plane;
}

// Gives -1 for an image that is not in the stack or was left out of it for lack of a usable plane;
// callers test for that before they index the stack's vectors.
std::int64_t CSegment::SlabBuild::Stack::IndexOf(const odm::Image* image) const
{
    const auto found = places.find(image);
    return found == places.end() ? -1 : found->second;
}

CSegment::SlabBuild::SlabBuild(CSegment& owner, CImageSet& imageSet, SeriesPtr buildSeries, std::int32_t requestedIndex,
                               double slabThickness, double maximumThickness)
    : segment(owner),
      set(imageSet),
      series(std::move(buildSeries)),
      requested(requestedIndex),
      requestedImage(requestedIndex >= 0 ? imageSet.GetImage(static_cast<std::uint32_t>(requestedIndex)) : nullptr),
      thickness(slabThickness),
      thicknessIsMaximum(std::fabs(slabThickness - maximumThickness) < kBoundTolerance),
      onEachSlice(Settings::GetSlabsSlabOnEachSlice())
{
    // The direction must be known before the first stack is made, because StackFor orders its
    // images and computes their positions by it.
    ComputeDirection();
}

// Compares the first and the last usable plane of the set, skipping entries without one. If -d
// runs from 10 down to 0, the build is reversed and Position returns d, so the same images run
// from -10 up to 0. With fewer than two usable planes the build is not reversed.
void CSegment::SlabBuild::ComputeDirection()
{
    reversed = false;
    const std::uint32_t count = set.GetCount();
    std::optional<double> first;
    std::optional<double> last;
    std::uint32_t firstIndex = 0;
    for (std::uint32_t i = 0; i < count && !first; ++i) {
        if (const auto plane = UsablePlaneOf(set.GetImage(i).get())) {
            first = -plane->D();
            firstIndex = i;
        }
    }
    // The decrement happens within the test, so the body sees indices from count - 1 down to
    // firstIndex + 1. The image that gave the first position is never taken as the last one too.
    for (std::uint32_t i = count; i-- > firstIndex + 1 && !last;) {
        if (const auto plane = UsablePlaneOf(set.GetImage(i).get()))
            last = -plane->D();
    }
    reversed = first && last && *first > *last;
}

CSegment::SlabBuild::Stack& CSegment::SlabBuild::StackFor(const std::vector<std::int32_t>& key)
{
    const auto found = stacks.find(key);
    if (found != stacks.end())
        return found->second;
    // The entry is made before the list is fetched, so a key without a list is remembered as an
    // empty stack and not asked for again. References to stacks stay valid while others are added,
    // as a std::map does not move its elements.
    Stack& stack = stacks[key];
    const auto list =
        key.empty() ? series->GetGeometricImageList(true) : series->GetPositionGeometricImageList(key, true);
    if (!list)
        return stack;
    std::vector<ImagePtr> images(list->begin(), list->end());
    if (reversed)
        std::reverse(images.begin(), images.end());
    // Images without a usable plane are dropped, so a place counts the kept images: of A, B and C
    // with no plane for B, C has place 1. The positions, load statuses and images must grow
    // together, since one place indexes all three.
    for (ImagePtr& image : images) {
        const auto plane = UsablePlaneOf(image.get());
        if (!plane)
            continue;
        // The first place of an image listed twice, as a scan from the front finds it.
        stack.places.emplace(image.get(), static_cast<std::int64_t>(stack.images.size()));
        stack.positions.push_back(Position(*plane));
        stack.loadStatus.push_back(image->GetOnDemandLoadStatus());
        stack.images.push_back(std::move(image));
    }
    return stack;
}

// With thickness 4, a seed at 10 gets [8, 12) when slabs are centred on each slice. Consecutive
// slabs of a stack that starts at 1 put the same seed at k = floor(9.000001 / 4) = 2, which gives
// [9, 13) with centre 11.
void CSegment::SlabBuild::Bounds(const Stack& stack, double seedPosition, double& low, double& high,
                                 double& centre) const
{
    if (onEachSlice) {
        low = seedPosition - thickness / 2.0;
        high = low + thickness;
        centre = seedPosition;
        return;
    }
    const std::int64_t k = ConsecutiveSlab(seedPosition, stack.First(), thickness, thicknessIsMaximum).value_or(0);
    low = stack.First() + static_cast<double>(k) * thickness;
    high = low + thickness;
    centre = low + thickness / 2.0;
}

// Walks outward from the seed in both directions and stops at the first image beyond a bound,
// which relies on the positions growing along the stack. The seed's source is added without a test
// of its load status, and the seed is not among the walked images; callers add it themselves.
CSegment::SlabBuild::Slab CSegment::SlabBuild::Collect(const Stack& stack, std::int64_t place, double low, double high,
                                                       bool skipReplaced) const
{
    Slab slab;
    slab.low = low;
    slab.high = high;
    slab.sources.push_back(SourceOf(stack.images[static_cast<std::size_t>(place)].get()));
    const auto skipped = [&](std::size_t i) { return skipReplaced && stack.loadStatus[i] == kWaitingForReplacement; };
    for (std::int64_t j = place - 1; j >= 0; --j) {
        const auto i = static_cast<std::size_t>(j);
        if (stack.positions[i] < low)
            break;
        if (skipped(i))
            continue;
        slab.walked.push_back(stack.images[i]);
        slab.sources.push_back(SourceOf(stack.images[i].get()));
    }
    for (std::size_t i = static_cast<std::size_t>(place) + 1; i < stack.images.size(); ++i) {
        const double p = stack.positions[i];
        // The high bound is open, except for a slab of the maximum thickness, which holds the
        // last image too.
        if (p - high > kBoundTolerance || (std::fabs(p - high) < kBoundTolerance && !thicknessIsMaximum))
            break;
        if (skipped(i))
            continue;
        slab.walked.push_back(stack.images[i]);
        slab.sources.push_back(SourceOf(stack.images[i].get()));
    }
    return slab;
}

// Callers of the two functions pass plain -d positions, and the negation happens inside. For a
// reversed build with the range [-10, -5), 8 becomes -8 and is inside, while 4 becomes -4 and lies
// outside at distance 1. A position exactly on the high bound is outside at distance 0. The bounds
// are captured by value, so the functions do not depend on the build's lifetime.
void CSegment::SlabBuild::SetRange(PositionCell& cell, double low, double high, bool negate)
{
    cell.contains = [negate, low, high](double x) {
        const double value = negate ? -x : x;
        return value >= low && value < high;
    };
    cell.distance = [negate, low, high](double x) {
        const double value = negate ? -x : x;
        if (value >= low && value < high)
            return PointDistance{PointDistance::kInside, 0.0};
        if (value < low)
            return PointDistance{PointDistance::kOutside, std::fabs(low - value)};
        return PointDistance{PointDistance::kOutside, std::fabs(high - value)};
    };
}

utility::intrusive_ptr<ImageData::Source> CSegment::SlabBuild::Combine(const std::vector<SourcePtr>& sources) const
{
    // The slab mode is read when the cell is built, so a change of mode needs the table built
    // again, as SetSlabMode does.
    return SourcePtr(new ImageData::Combination(sources, segment.m_slabMode));
}

// ------------------------------------------------------------------ single-column builds

namespace {

// The per-slab record of a single-column build.
struct SlabCellRecord {
    std::int32_t row = -1;
    double centre = 0.0;
    double imagePosition = 0.0; // p' of the cell's current image
};

}

PackedPosition CSegment::BuildSlabColumnByKey(SlabBuild& build)
{
    return BuildSlabColumnWith(build, true);
}

PackedPosition CSegment::BuildSlabColumn(SlabBuild& build)
{
    return BuildSlabColumnWith(build, false);
}

// Goes through the entries in set order. The first image met in a slab makes its cell and collects
// the combined source; later images of that slab join the cell. Returns the cell that holds the
// requested entry, or None when no cell does.
PackedPosition CSegment::BuildSlabColumnWith(SlabBuild& build, bool byKey)
{
    PackedPosition result = PackedPosition::None();
    const std::uint32_t count = build.set.GetCount();
    // At most one cell per entry; the rows the slabs leave over stay empty, so that no cell
    // outside the table names an entry.
    m_positionTable.Resize(1, static_cast<std::int32_t>(count));
    std::vector<CImageSet::ITEM>& entries = build.set.EntriesLocked();
    const std::int32_t positionDimension = byKey ? build.series->GetPositionDimension() : -1;
    // Per stack, slab number to its cell.
    std::map<const SlabBuild::Stack*, std::unordered_map<std::int64_t, SlabCellRecord>> slabTables;
    std::int32_t nextRow = 0;
    ImagePtr lowest;
    ImagePtr highest;
    double lowestPosition = 0.0;
    double highestPosition = 0.0;

    for (std::uint32_t n = 0; n < count; ++n) {
        entries[n].Refresh();
        const ImagePtr image = entries[n].image;
        if (!image)
            continue;
        // An image without a usable plane, or one outside the series' geometric stack (a
        // multi-frame or a localizer), gets a cell of its own.
        const auto ownCell = [&] {
            // Such a cell shows the image's own source and is given no range and no slab images
            // here.
            PositionCell& cell = m_positionTable.At(0, nextRow);
            cell.imageIndex = static_cast<std::int32_t>(n);
            cell.source = SourceOf(image.get());
            if (static_cast<std::int32_t>(n) == build.requested)
                result = {0, nextRow};
            ++nextRow;
        };
        std::vector<std::int32_t> key;
        if (byKey) {
            key = image->GetDimensionIndexValues();
            // Images that differ in position alone must share a stack, so that index is blanked:
            // with position dimension 1, {2, 7, 1} and {2, 8, 1} both become {2, -1, 1}.
            if (positionDimension >= 0 && static_cast<std::size_t>(positionDimension) < key.size())
                key[static_cast<std::size_t>(positionDimension)] = -1;
        }
        const SlabBuild::Stack& stack = build.StackFor(key);
        const std::int64_t place = stack.IndexOf(image.get());
        // The stack read the plane of each of its images already; only an image outside it is
        // read here.
        double position = 0.0;
        if (place >= 0) {
            position = stack.positions[static_cast<std::size_t>(place)];
        } else if (const auto plane = UsablePlaneOf(image.get())) {
            position = build.Position(*plane);
        } else {
            ownCell();
            continue;
        }
        // The ends are taken over all images with a position, including those that get a cell of
        // their own below. Positions follow the build's direction, so in a reversed build the
        // lowest is the image with the greatest -d.
        if (!lowest || position < lowestPosition) {
            lowest = image;
            lowestPosition = position;
        }
        if (!highest || position > highestPosition) {
            highest = image;
            highestPosition = position;
        }
        std::optional<std::int64_t> slabNumber;
        // With a slab on each slice the number just has to differ between images, so the place in
        // the stack or the entry index will do.
        if (build.onEachSlice)
            slabNumber = byKey ? place : static_cast<std::int64_t>(n);
        else
            slabNumber = ConsecutiveSlab(position, stack.First(), build.thickness, build.thicknessIsMaximum);
        // Must come before the lookup: Collect starts from a valid place, and Bounds would fall
        // back to slab 0 if there were no number.
        if (place < 0 || !slabNumber) {
            ownCell();
            continue;
        }
        auto& table = slabTables[&stack];
        const auto found = table.find(*slabNumber);
        if (found == table.end()) {
            SlabCellRecord record;
            record.row = nextRow++;
            double low = 0.0;
            double high = 0.0;
            build.Bounds(stack, position, low, high, record.centre);
            record.imagePosition = position;
            const SlabBuild::Slab slab = build.Collect(stack, place, low, high, true);
            PositionCell& cell = m_positionTable.At(0, record.row);
            cell.imageIndex = static_cast<std::int32_t>(n);
            build.SetRange(cell, low, high);
            cell.source = build.Combine(slab.sources);
            bool holdsRequested = static_cast<std::int32_t>(n) == build.requested;
            // A slab on each slice gets its full image list now, because the neighbours it covers
            // make cells of their own. A consecutive slab lists just its seed here; the others are
            // added when the loop reaches them, and adding the walked ones now would list them
            // twice.
            if (build.onEachSlice) {
                cell.slabImages = slab.walked;
                cell.slabImages.push_back(image);
            } else {
                cell.slabImages.push_back(image);
                holdsRequested =
                    holdsRequested || (build.requestedImage && std::find(slab.walked.begin(), slab.walked.end(),
                                                                         build.requestedImage) != slab.walked.end());
            }
            if (holdsRequested)
                result = {0, record.row};
            table.emplace(*slabNumber, record);
        } else {
            SlabCellRecord& record = found->second;
            PositionCell& cell = m_positionTable.At(0, record.row);
            cell.slabImages.push_back(image);
            // The cell's image becomes the one nearest the slab's centre, and on a tie the earlier
            // one stays. In [0, 6) with centre 3, images at 0, 2 and 4 arrive in turn: 2 replaces
            // 0, and 4 is no nearer than 2. The combined source is left as it was.
            if (std::fabs(record.imagePosition - record.centre) > std::fabs(position - record.centre)) {
                cell.imageIndex = static_cast<std::int32_t>(n);
                record.imagePosition = position;
            }
            if (static_cast<std::int32_t>(n) == build.requested)
                result = {0, record.row};
        }
    }
    m_tableColumns = 1;
    // Counts the rows in use, which may be fewer than the rows the table was sized for.
    m_tableRows = nextRow;
    m_columnLengths.assign(1, nextRow);
    if (lowest && highest && lowest != highest)
        m_columnEndImages.emplace_back(lowest, highest);
    return result;
}
