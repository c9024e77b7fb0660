/*
 * Builds the list of slices of a key object selection for one study: first the linked images of
 * that study, then placeholders for references whose image is still pending. The finished list is
 * kept in the selection under the study, and later calls return that same container while the
 * entry stays. One hold of the selection's lock covers the cache, the links and the references.
 */
#include "presentation/keyobjects/KeyObjectSelection.h"

#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/Study_C.h"

#include <map>
#include <string>
#include <vector>

namespace kos {

KeyObjectSelection::SliceContainerPtr GetKeyObjectVirtualSlices(
    const utility::intrusive_ptr<KeyObjectSelection>& selection, const KeyObjectSelection::StudyPtr& study)
{
    using Container = KeyObjectSelection::SliceList::Container;
    // The caller gets a new empty list here, not null, and nothing is cached.
    if (selection == nullptr || study == nullptr)
        return new Container(std::vector<odm::VirtualSlice>());

    // Held from the cache look-up to the new entry, so that a link changing meanwhile cannot
    // leave a list built before it in the cache.
    std::lock_guard guard(selection->m_lock);
    if (const auto cached = selection->m_virtualSliceCache.find(study);
        cached != selection->m_virtualSliceCache.end() && cached->second != nullptr)
        return cached->second;

    std::vector<odm::VirtualSlice> slices;
    for (const KeyObjectSelection::ImagePtr& image : selection->m_linkedImages)
        if (Study_C::OfImage(image.get()) == study)
            slices.emplace_back(image);

    // Should two series share a UID, try_emplace keeps the first.
    std::map<std::string, Study_C::SeriesPtr> seriesByUid;
    for (const Study_C::SeriesPtr& series : study->GetSeriesDict().GetSeriesList(false))
        seriesByUid.try_emplace(series->GetUIDKey().GetUID(), series);

    // A copy: looking up the placeholders takes series locks, and the references stay as they are.
    const KeyObjectSelection::References references = selection->m_references;
    const std::string studyUid = study->GetStudyInstanceUID();
    for (const auto& [key, reference] : references) {
        // References that a document's evidence does not list carry an empty series UID, so there
        // is no series to search.
        if (!reference.IsUnresolved() || reference.studyUid != studyUid || reference.seriesUid.empty())
            continue;
        const auto series = seriesByUid.find(reference.seriesUid);
        if (series == seriesByUid.end())
            continue;
        utility::intrusive_ptr<odm::VirtualImage_C> placeholder =
            series->second->FindVirtualImage(reference.sopInstanceUid);
        if (placeholder != nullptr && placeholder->IsPending())
            slices.emplace_back(std::move(placeholder));
    }

    KeyObjectSelection::SliceContainerPtr built(new Container(std::move(slices)));
    // Assignment also replaces a null entry, which the look-up above counts as a miss.
    selection->m_virtualSliceCache[study] = built;
    return built;
}

}
