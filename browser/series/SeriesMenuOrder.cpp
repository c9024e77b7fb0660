#include "browser/series/SeriesMenu.h"

#include "objectmodel/SeriesBase_C.h"
#include "settings/CachedGetters.h"
#include "settings/Profile.h"
#include "settings/ThumbnailPaneSettings.h"
#include "studies/Study_C.h"
#include "studies/ThumbnailStudyOrder.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace browser {

namespace {

// Series menus follow the thumbnail order only in a pre-release build with the experimental
// sorting on; each setting is read once.
bool IsSeriesMenuSortingOn()
{
    static const bool on =
        Profile::IsPreReleaseBuild() && Settings::GetExperimentalSortSeries() && Settings::GetSeriesMenuSorting();
    return on;
}

}

SeriesRefs OrderSeriesForMenu(const SeriesRefs& series)
{
    // The series display order is no strict weak order once series with and without images
    // meet, so no ordered set is keyed by it: the series are grouped by study and each group is
    // sorted by the study model's own sort, which stays in bounds whatever the series say.
    bool hasNone = false;
    std::set<const odm::SeriesBase_C*> seen;
    std::map<const Study_C*, std::pair<utility::intrusive_ptr<Study_C>, SeriesRefs>> groups;
    for (const SeriesRef& each : series) {
        if (each == nullptr) {
            hasNone = true;
            continue;
        }
        if (!seen.insert(each.get()).second)
            continue;
        utility::intrusive_ptr<Study_C> study = Study_C::OfSeries(each.get());
        auto& group = groups[study.get()];
        group.first = std::move(study);
        group.second.push_back(each);
    }
    std::vector<std::pair<utility::intrusive_ptr<Study_C>, SeriesRefs>*> ordered;
    ordered.reserve(groups.size());
    for (auto& [key, group] : groups)
        ordered.push_back(&group);
    // Series without a study come before those of the studies.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
        if (a->first == nullptr || b->first == nullptr)
            return a->first == nullptr && b->first != nullptr;
        return ThumbnailStudyOrder::Less(a->first, b->first);
    });
    SeriesRefs result;
    result.reserve(seen.size() + (hasNone ? 1 : 0));
    if (hasNone)
        result.emplace_back();
    const bool thumbnailOrder = IsSeriesMenuSortingOn();
    for (auto* group : ordered) {
        if (thumbnailOrder)
            odm::SeriesBase_C::SortForThumbnails(group->second);
        else
            odm::SeriesBase_C::SortByDisplayOrder(group->second);
        for (SeriesRef& each : group->second)
            result.push_back(std::move(each));
    }
    return result;
}

}
