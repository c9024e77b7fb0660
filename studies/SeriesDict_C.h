#pragma once
// The series of one open study, each held once in the order they were made (not keyed by series
// instance UID: two series with one UID both stay and sub-numbers tell them apart). The lists it
// hands out are shared counted lists built on first request and dropped, never changed, when the
// set of series changes.
//
// Locks: the dictionary lock comes before any series lock, and before a study's lock only when
// the identity order compares series of two studies. Nothing is called back and no event is
// raised under it; FindSeriesOfImage and Clear call the series without it.
#include "core/events/SplicedList.h"
#include "core/events/intrusive_ptr.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace odm {
class Image;
class SeriesBase_C;
}

class SeriesDict_C {
public:
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    using SeriesList = SplicedList<SeriesPtr>;

    // The order of series in sets: within one study the series' running indexes, across studies
    // the owners' opening numbers; addresses break ties, so two series are never equivalent.
    struct IdentityLess {
        bool operator()(const SeriesPtr& a, const SeriesPtr& b) const;
    };

    SeriesDict_C();
    SeriesDict_C(const SeriesDict_C&) = delete;
    SeriesDict_C& operator=(const SeriesDict_C&) = delete;
    virtual ~SeriesDict_C();

    // False for a null series or one the dictionary holds already (the lists then stay).
    bool Insert(SeriesPtr series);
    // Empties the dictionary, then the images of every series that was in it.
    void Clear();

    // The series in set order; with `withoutDerived` a series holding a derived image is left
    // out. The same list until the set changes.
    SeriesList GetSeriesList(bool withoutDerived);
    // The same series in the series display order.
    SeriesList GetSortedSeriesList(bool withoutDerived);
    std::uint64_t GetSeriesCount(bool withoutDerived);

    // The image that stands for that instance UID and frame number, or null (see the source).
    utility::intrusive_ptr<odm::Image> FindImage(const std::string& uid, std::int32_t frame);
    // The first series that resolves the reference, asked without the dictionary lock.
    SeriesPtr FindSeriesOfImage(const std::string& uid, std::int32_t frame);

    void InvalidateLists();
    // Numbers the series that share a series instance UID and a series number 1, 2, ...; a series
    // alone in its group gets -1. Numbers given earlier stay.
    void AssignSubNumbers();

    // The dictionary's series that is the same series as `series` (brought up to date from it),
    // or null; when null, `series` may have been given a delegate: the first dictionary series of
    // its UID that has placeholders, when `series` has none itself.
    SeriesPtr MergeSeries(SeriesPtr series);

private:
    SeriesList GetSeriesListLocked(bool withoutDerived);

    std::recursive_mutex m_lock; // Guards m_series and m_lists.
    std::set<SeriesPtr, IdentityLess> m_series;
    // 0 plain, 1 without derived, 2 plain sorted, 3 without derived sorted; empty: not built.
    std::array<std::optional<SeriesList>, 4> m_lists;
    // The derived-image generation the filtered lists (1 and 3) were built at: a series that got
    // a derived image since leaves them at once.
    std::uint64_t m_filteredGeneration = 0;
};
