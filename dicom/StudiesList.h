#pragma once
// A list of studies as a study source offers it: its lock (shared with its studies), the
// studies with their index, its sorted view and whether that is still up to date, and the two
// texts and the remembered position the list's control keeps with it.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/ListOfStudies.h"
#include "dicom/StudiesListMutex.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

struct STUDY;

namespace DicomServices {

class Study;

class StudiesList : public counted_base<StudiesList> {
public:
    // Whether the first study goes before the second in the sorted view.
    using Comparator = std::function<bool(const STUDY&, const STUDY&)>;
    // A change of the list; it clears `changed` when it changed nothing.
    using Change = std::function<void(ListOfStudies& studies, bool& changed)>;

    StudiesList();
    ~StudiesList() override;
    StudiesList(const StudiesList&) = delete;
    StudiesList& operator=(const StudiesList&) = delete;

    // Each under the list's lock.
    void IndexStudy(Study& study);
    void UnindexStudy(const Study& study, const std::string& key);

    const utility::intrusive_ptr<StudiesListMutex>& GetLock() const { return m_lock; }

    // Runs the visit on the studies under the list's lock.
    void Visit(const std::function<void(const ListOfStudies&)>& visit);
    // Under the list's lock: rebuilds a stale sorted view, then runs the visit on the whole of it.
    void VisitSorted(const std::function<void(std::span<const utility::intrusive_ptr<Study>>)>& visit);
    // Runs the change under the list's lock; unless it clears `changed`, the sorted view is
    // stale afterwards.
    void Modify(const Change& change);
    // Puts `records`, the list's records in list order, into a sort function's order at once:
    // `order` becomes their positions in that order. A sort that makes each study's key once is
    // far quicker over a long list than the sort function's comparisons one pair at a time.
    using Ordering = std::function<void(std::span<const STUDY* const> records, std::vector<std::size_t>& order)>;

    // Under the list's lock: the sort function becomes a copy of `sortFunction` (none: the list
    // keeps its own order) and the sorted view is stale.
    void SetSortFunction(Comparator sortFunction);
    // Under the list's lock: the sort function becomes `sortFunction` and the sorted view is
    // rebuilt at once by `ordering`, which gives the order the sort function gives (ties in list
    // order); later rebuilds of a stale view use the sort function.
    void SetSortFunction(Comparator sortFunction, const Ordering& ordering);
    // Rebuilds a stale sorted view: the studies in list order, sorted by the comparator when
    // there is one (ties keep list order). The caller holds the list's lock.
    void BuildSortedView();
    // The caller holds the list's lock.
    const std::vector<utility::intrusive_ptr<Study>>& GetSortedView() const { return m_sortedView; }

    // The texts the list's control keeps with the list, under the list's lock.
    void SetTexts(const std::string& first, const std::string& second);
    void SetSecondText(const std::string& second);
    void GetTexts(std::string& first, std::string& second);
    // The list's remembered position (the focused and the top study's UIDs), under the list's
    // lock; both empty until one is stored.
    void SetPosition(const std::string& focusedUID, const std::string& topUID);
    void SetTopStudy(const std::string& topUID);
    void GetPosition(std::string& focusedUID, std::string& topUID);

    const utility::intrusive_ptr<StudiesListMutex> m_lock; // guards the members below and the studies' records
    ListOfStudies m_studies;
    bool m_orderedViewValid = false;
    Comparator m_comparator;
    std::vector<utility::intrusive_ptr<Study>> m_sortedView;
    std::string m_firstText;
    std::string m_secondText;
    std::string m_focusedUID;
    std::string m_topUID;
};

}
