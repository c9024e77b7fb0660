/*
 * Finds the first series in a list that still holds virtual images. The three public searches
 * share one loop and differ only in which series they accept. The result points into the caller's
 * list, so it must be compared with the end of that same list.
 */
#include "browser/series/SeriesMenu.h"

#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"

#include <string>

namespace browser {

namespace {

template <class Accept>
SeriesRefList::const_iterator FindLoading(const SeriesRefList& range, Accept accept)
{
    for (auto it = range.begin(); it != range.end(); ++it) {
        const SeriesRef& series = *it;
        // The null test comes first because the accept functions may rely on a real series.
        if (series != nullptr && accept(series) && series->HasVirtualImages())
            return it;
    }
    return range.end();
}

}

SeriesRefList::const_iterator FindLoadingSeries(const SeriesRefList& range)
{
    return FindLoading(range, [](const SeriesRef&) { return true; });
}

// Compares study objects, not UIDs.
SeriesRefList::const_iterator FindLoadingSeriesOfStudy(const SeriesRefList& range, const Study_C* study)
{
    return FindLoading(range, [study](const SeriesRef& series) { return Study_C::OfSeries(series.get()).get() == study; });
}

SeriesRefList::const_iterator FindLoadingSeriesWithStudyUID(const SeriesRefList& range, const Study_C* study)
{
    // Without a study there is no UID to match, so nothing is found.
    if (study == nullptr)
        return range.end();
    const std::string uid = study->GetStudyInstanceUID();
    return FindLoading(range, [&uid](const SeriesRef& series) {
        const utility::intrusive_ptr<Study_C> owner = Study_C::OfSeries(series.get());
        return owner != nullptr && owner->GetStudyInstanceUID() == uid;
    });
}

}
