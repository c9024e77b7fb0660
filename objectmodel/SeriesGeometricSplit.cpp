#include "objectmodel/SeriesBase_C.h"

#include "core/geometry/Point3.h"
#include "objectmodel/ApplicationServices.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesSlicePlane.h"
#include "settings/CachedGetters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace odm {
namespace {

// Planes whose normals meet at a smaller |cosine| (about 15 degrees apart) are not one stack.
constexpr double kParallelCosine = 0.965;
// Slice positions closer than this (millimetres) are one position.
constexpr double kSamePosition = 0.001;

// The images at each slice position, by ascending position; each group in list order.
using PositionGroups = std::map<double, std::vector<utility::intrusive_ptr<Image>>>;

// Groups the images of a single stack by slice position. Empty when an image already carries an
// index read from its data set or lies in a plane that is not parallel to the first image's.
std::optional<PositionGroups> GroupByPosition(const ImageList_C& list)
{
    PositionGroups groups;
    std::optional<zolib::Point3> referenceNormal;
    for (const utility::intrusive_ptr<Image>& image : list) {
        if (!image || image->HasDimensionIndexValues())
            return std::nullopt;
        const std::optional<zolib::Plane> plane = GetSlicePlane(*image);
        if (!plane)
            return std::nullopt;
        const zolib::Point3 normal = plane->GetNormal();
        if (!referenceNormal)
            referenceNormal = normal;
        else if (!(std::fabs(zolib::Point3::Dot(normal, *referenceNormal)) > kParallelCosine))
            return std::nullopt;
        const double position = GetSlicePosition(*plane);
        // The nearest group at or above position - tolerance is the only candidate.
        auto group = groups.lower_bound(position - kSamePosition);
        if (group == groups.end() || group->first - position > kSamePosition)
            group = groups.emplace(position, std::vector<utility::intrusive_ptr<Image>>{}).first;
        group->second.push_back(image);
    }
    return groups;
}

// Whether there are at least two groups and every one holds the same number (at least two) of
// images: the series then repeats each slice that many times.
bool IsRegularRepeat(const PositionGroups& groups)
{
    if (groups.size() < 2)
        return false;
    const std::size_t repeats = groups.begin()->second.size();
    return repeats >= 2 && std::all_of(groups.begin(), groups.end(), [repeats](const auto& group) {
               return group.second.size() == repeats;
           });
}

// Gives each image the index (slice number, place within its slice), the place by the order of
// repeated acquisitions. Slices are numbered so that the instance numbers keep their direction.
void AssignSliceIndices(const PositionGroups& groups)
{
    const std::int32_t first = groups.begin()->second.front()->GetInstanceNumber();
    const std::int32_t last = std::prev(groups.end())->second.front()->GetInstanceNumber();
    const bool ascending = first <= last;
    const auto count = static_cast<std::int32_t>(groups.size());
    std::int32_t number = ascending ? 1 : count;
    for (const auto& group : groups) {
        const ImageList_C ordered(group.second, SeriesBase_C::kOrderSlicePositionTolerant);
        std::int32_t place = 1;
        for (const utility::intrusive_ptr<Image>& image : ordered)
            image->AssignSeriesDimensionIndex({number, place++});
        number += ascending ? 1 : -1;
    }
}

// The highest result of committing the analysis once for every entry that uses the series; 0
// when none does.
std::int32_t CommitEntriesUsing(QuantitativeAnalysis& analysis, const Series* series)
{
    std::int32_t highest = 0;
    const std::int32_t entries = analysis.CountEntriesUsing(series);
    for (std::int32_t entry = 0; entry < entries; ++entry)
        highest = std::max(highest, analysis.Commit());
    return highest;
}

}

bool SeriesBase_C::SplitByPlanePosition()
{
    if (Settings::GetDisableSplittingOfSeries() || HasVirtualImages())
        return false;
    utility::intrusive_ptr<IStudy> study;
    {
        const std::lock_guard guard(GetLock());
        // A refused split is remembered as well: the same images are not examined again.
        if (m_changeCount == m_additionCountSeenBySplit)
            return false;
        m_additionCountSeenBySplit = m_changeCount;

        const utility::intrusive_ptr<ImageList_C> geometric = GetGeometricImageList(false);
        const utility::intrusive_ptr<ImageList_C> current = GetImageList();
        // Only a series of single-frame slices (no localizer, every one with geometry) is split.
        if (!geometric || !current || geometric->size() != current->size() || geometric->size() < 2)
            return false;
        const std::optional<PositionGroups> groups = GroupByPosition(*geometric);
        if (!groups || !IsRegularRepeat(*groups))
            return false;
        AssignSliceIndices(*groups);
        InvalidateDimensionTables();
        // The spacing statistics depend on the index: measured before, they would still
        // describe a single stack. Stale, they are measured along the new index when next read.
        m_spacing.minimumSpacing = 0.0;
        study = m_study;
    }
    // Analyses and receivers may ask the series again: the lock is released first.
    if (study) {
        study->VisitAnalysesWhile([this](QuantitativeAnalysis& analysis) {
            return CommitEntriesUsing(analysis, this) == 2;
        });
    }
    if (const auto services = ApplicationServices::Get())
        services->SendNotification(kNotifySeriesSplitByPlanePosition, utility::intrusive_ptr<Series>(this), 0, 0);
    return true;
}

bool SeriesBase_C::SplitByDimensions()
{
    if (Settings::GetDisableSplittingOfSeries() || HasVirtualImages())
        return false;
    InvalidateDimensionTables();
    return SplitByPlanePosition();
}
}
