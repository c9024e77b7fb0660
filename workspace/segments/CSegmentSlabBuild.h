#pragma once
// What one build of slab cells works with: the segment's image set (locked by the caller), the
// series, the requested entry, the thickness and the two layout switches, and the stacks along
// which the slabs are cut, fetched from the series once per build.
#include "core/events/intrusive_ptr.h"
#include "workspace/segments/CSegment.h"

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

// Tables larger than this many cells are laid out as one column: every image stays reachable
// and nothing is allocated from a number read from a file.
inline constexpr std::int64_t kLargestTable = std::int64_t{1} << 24;

// A plane is usable when it exists and every coefficient is finite.
std::optional<zolib::Plane> UsablePlaneOf(const odm::Image* image);

struct CSegment::SlabBuild {
    // An ordered stack of images, walked so that positions grow.
    struct Stack {
        std::vector<ImagePtr> images;
        std::vector<double> positions; // p' of each image, in walk order
        std::vector<std::int32_t> loadStatus;
        // Walk place of each image: every image of the set asks for its own, so a scan of the
        // stack per image would make a build quadratic in the stack's length.
        std::unordered_map<const odm::Image*, std::int64_t> places;
        std::int64_t IndexOf(const odm::Image* image) const;
        double First() const { return positions.empty() ? 0.0 : positions.front(); }
        double Last() const { return positions.empty() ? 0.0 : positions.back(); }
    };
    struct Slab {
        double low = 0.0;
        double high = 0.0;
        double centre = 0.0;
        std::vector<ImagePtr> walked;                                   // joined by the walks, backward walk first
        std::vector<utility::intrusive_ptr<ImageData::Source>> sources; // the seed first
    };

    SlabBuild(CSegment& segment, CImageSet& set, SeriesPtr series, std::int32_t requested, double thickness,
              double maximumThickness);

    // The build's direction: the first entry with a plane lies above the last one.
    void ComputeDirection();
    double Position(const zolib::Plane& plane) const { return reversed ? plane.D() : -plane.D(); }
    // The stack of `key` (made on first use) in walk order; the whole series' geometric list for
    // an empty key.
    Stack& StackFor(const std::vector<std::int32_t>& key);
    // The slab a seed at `place` in `stack` starts; status-4 images are passed over when asked.
    Slab Collect(const Stack& stack, std::int64_t place, double low, double high, bool skipReplaced) const;
    // Low bound of the seed's slab: centred on it, or the consecutive slab holding it.
    void Bounds(const Stack& stack, double seedPosition, double& low, double& high, double& centre) const;
    // The two range functions of a cell over [low, high) in this build's direction.
    void SetRange(PositionCell& cell, double low, double high) const { SetRange(cell, low, high, reversed); }
    // The same over positions negated first when `negate` is set.
    static void SetRange(PositionCell& cell, double low, double high, bool negate);
    utility::intrusive_ptr<ImageData::Source> Combine(
        const std::vector<utility::intrusive_ptr<ImageData::Source>>& sources) const;

    CSegment& segment;
    CImageSet& set;
    SeriesPtr series;
    std::int32_t requested;
    ImagePtr requestedImage;
    double thickness;
    bool thicknessIsMaximum;
    bool onEachSlice;
    bool reversed = false;
    std::map<std::vector<std::int32_t>, Stack> stacks;
};
