// Content snapshots of the open studies and what a new snapshot holds that an earlier one does not.
#include "studies/StudiesContainer_C.h"

#include "objectmodel/SeriesBase_C.h"
#include "settings/MammographyDisplaySettings.h"
#include "studies/Study_C.h"

#include <algorithm>
#include <functional>

namespace {

// Reduces counted pointers of different types to one plain address type, so that sorting and
// merging share one order.
template <class T>
const void* AddressOf(const utility::intrusive_ptr<T>& element)
{
    return element.get();
}

template <class T>
void SortByAddress(std::vector<T>& elements)
{
    // std::less gives a total order even for pointers to unrelated objects, which the built-in
    // comparison does not promise.
    std::sort(elements.begin(), elements.end(),
              [](const T& left, const T& right) { return std::less<const void*>()(AddressOf(left), AddressOf(right)); });
}

// Calls `isNew` for each element of `current` that `previous` does not hold, both sorted by
// address, until it answers true; whether it did.
template <class T, class IsNew>
bool FindNew(const std::vector<T>& current, const std::vector<T>& previous, IsNew isNew)
{
    // One pass over both lists, which works only because both follow the order of SortByAddress.
    // Example: with addresses 10, 20, 30 now and 10, 30 before, 10 matches; at 20 the old position
    // waits on 30, so 20 is new; then 30 matches.
    const std::less<const void*> less;
    auto old = previous.begin();
    for (const T& element : current) {
        while (old != previous.end() && less(AddressOf(*old), AddressOf(element)))
            ++old;
        if (old != previous.end() && AddressOf(*old) == AddressOf(element)) {
            // A match uses up the old entry, so each old entry accounts for one current element
            // only.
            ++old;
            continue;
        }
        if (isNew(element))
            return true;
    }
    return false;
}

template <class T>
bool HasNew(const std::vector<T>& current, const std::vector<T>& previous)
{
    return FindNew(current, previous, [](const T&) { return true; });
}

bool IsMammographyWithImages(odm::SeriesBase_C& series)
{
    if (series.GetModality() != "MG")
        return false;
    return series.GetImageCount() > 0 || series.HasVirtualImages();
}

}

StudiesContentSnapshot StudiesContainer_C::TakeContentSnapshot()
{
    StudiesContentSnapshot snapshot;
    // Held for the whole collection, so all four lists describe the same set of open studies.
    std::lock_guard guard(m_lock);
    for (const StudyPtr& study : m_studies) {
        if (!study->IsLoadedFromStore())
            continue;
        // Set before anything is collected, so a loaded study without any content counts as well.
        snapshot.anyLoaded = true;
        for (const auto& series : study->GetSeriesDict().GetSeriesList(false))
            snapshot.series.push_back(series);
        for (const auto& waveform : study->GetWaveforms().GetWaveFormList(false))
            snapshot.waveforms.push_back(waveform);
        for (const auto& structure : study->GetStructures().GetAll())
            snapshot.structures.push_back(structure);
        study->VisitAnalysesWhile([&snapshot](odm::QuantitativeAnalysis& analysis) {
            snapshot.analyses.emplace_back(&analysis);
            return true;
        });
    }
    // FindNew relies on this order; an unsorted list would make it report old objects as new.
    SortByAddress(snapshot.series);
    SortByAddress(snapshot.waveforms);
    SortByAddress(snapshot.structures);
    SortByAddress(snapshot.analyses);
    return snapshot;
}

StudiesContentChanges StudiesContainer_C::CompareContent(const StudiesContentSnapshot& previous)
{
    const StudiesContentSnapshot now = TakeContentSnapshot();
    StudiesContentChanges changes;
    changes.firstLoaded = !previous.anyLoaded && now.anyLoaded;
    const bool mammographyAutoStart = Settings::GetMammoAutoStart();
    // Without the automatic start the first new series settles the answer. With it the walk goes
    // on past other new series until it meets a mammography series with images. Example: a new
    // "CT" followed by a new "MG" with images sets both flags; the "CT" alone sets newSeries only.
    FindNew(now.series, previous.series, [&](const utility::intrusive_ptr<odm::SeriesBase_C>& series) {
        changes.newSeries = 1;
        if (!mammographyAutoStart)
            return true;
        if (series && IsMammographyWithImages(*series)) {
            changes.newMammographySeries = 1;
            return true;
        }
        return false;
    });
    changes.newWaveform = HasNew(now.waveforms, previous.waveforms);
    changes.newStructure = HasNew(now.structures, previous.structures);
    changes.newAnalysis = HasNew(now.analyses, previous.analyses);
    return changes;
}
