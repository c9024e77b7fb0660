/*
 * Lets callers read or change a list of studies through callbacks run under its lock, and keeps a
 * sorted copy of its references beside it. Modify and the one-argument SetSortFunction mark that
 * copy stale, and VisitSorted rebuilds it through BuildSortedView, so several changes in a row
 * cost one sort. The lock is recursive, so a callback may call the list again on the same thread.
 * The texts and the remembered position share the lock but never affect the sorted view.
 */
#include "dicom/StudiesList.h"

#include "dicom/Study.h"

#include <algorithm>
#include <cassert>
#include <mutex>
#include <utility>

namespace DicomServices {

// Members initialise in declaration order, so m_lock exists before m_studies receives this still
// unfinished list.
StudiesList::StudiesList() : m_lock(new StudiesListMutex()), m_studies(*this)
{
}

StudiesList::~StudiesList() = default;

void StudiesList::Visit(const std::function<void(const ListOfStudies&)>& visit)
{
    const std::lock_guard guard(*m_lock);
    if (visit)
        visit(m_studies);
}

void StudiesList::VisitSorted(const std::function<void(std::span<const utility::intrusive_ptr<Study>>)>& visit)
{
    const std::lock_guard guard(*m_lock);
    BuildSortedView();
    // The span views m_sortedView itself, so it holds only during the visit and only until
    // something rebuilds the view.
    if (visit)
        visit(std::span<const utility::intrusive_ptr<Study>>(m_sortedView));
}

void StudiesList::SetPosition(const std::string& focusedUID, const std::string& topUID)
{
    const std::lock_guard guard(*m_lock);
    m_focusedUID = focusedUID;
    m_topUID = topUID;
}

void StudiesList::SetTopStudy(const std::string& topUID)
{
    const std::lock_guard guard(*m_lock);
    m_topUID = topUID;
}

void StudiesList::GetPosition(std::string& focusedUID, std::string& topUID)
{
    const std::lock_guard guard(*m_lock);
    focusedUID = m_focusedUID;
    topUID = m_topUID;
}

void StudiesList::Modify(const Change& change)
{
    const std::lock_guard guard(*m_lock);
    // Starts as true, so a change that leaves it alone makes the view stale; clearing it saves a
    // needless sort.
    bool changed = true;
    if (change)
        change(m_studies, changed);
    if (changed)
        m_orderedViewValid = false;
}

void StudiesList::SetSortFunction(Comparator sortFunction)
{
    const std::lock_guard guard(*m_lock);
    m_comparator = std::move(sortFunction);
    m_orderedViewValid = false;
}

void StudiesList::SetSortFunction(Comparator sortFunction, const Ordering& ordering)
{
    const std::lock_guard guard(*m_lock);
    m_comparator = std::move(sortFunction);
    // Pointers to the list's own entries, parallel to the records. They stay valid only while the
    // list is unchanged, so the ordering must not modify it.
    std::vector<const utility::intrusive_ptr<Study>*> studies;
    std::vector<const STUDY*> records;
    studies.reserve(m_studies.Count());
    records.reserve(m_studies.Count());
    for (const utility::intrusive_ptr<Study>& study : m_studies.GetStudies()) {
        studies.push_back(&study);
        records.push_back(&study->m_study);
    }
    std::vector<std::size_t> order;
    // The ordering is called untested, so it must be set, and it must give each position once: for
    // three studies, {2, 0, 1} makes the view third, first, second.
    ordering(records, order);
    assert(order.size() == records.size());
    m_sortedView.clear();
    m_sortedView.reserve(order.size());
    for (const std::size_t position : order)
        m_sortedView.push_back(*studies[position]);
    m_orderedViewValid = true;
}

void StudiesList::BuildSortedView()
{
    if (m_orderedViewValid)
        return;
    // One walk of the list: its size is known, and assigning from its iterators would walk it
    // twice, once to count.
    m_sortedView.clear();
    m_sortedView.reserve(m_studies.Count());
    for (const utility::intrusive_ptr<Study>& study : m_studies.GetStudies())
        m_sortedView.push_back(study);
    if (m_comparator) {
        // The comparator sees the entries' own records, read under the lock the caller holds:
        // no copy per study, and a record keeps its address for the whole sort, so a comparator
        // that breaks ties by address stays consistent.
        std::stable_sort(m_sortedView.begin(), m_sortedView.end(),
                         [this](const utility::intrusive_ptr<Study>& left, const utility::intrusive_ptr<Study>& right) {
                             return m_comparator(left->m_study, right->m_study);
                         });
    }
    // Set last: a comparator that throws leaves the view stale, to be rebuilt at the next use.
    m_orderedViewValid = true;
}

void StudiesList::SetTexts(const std::string& first, const std::string& second)
{
    const std::lock_guard guard(*m_lock);
    m_firstText = first;
    m_secondText = second;
}

void StudiesList::SetSecondText(const std::string& second)
{
    const std::lock_guard guard(*m_lock);
    m_secondText = second;
}

void StudiesList::GetTexts(std::string& first, std::string& second)
{
    const std::lock_guard guard(*m_lock);
    first = m_firstText;
    second = m_secondText;
}

// Neither this nor UnindexStudy marks the sorted view stale.
void StudiesList::IndexStudy(Study& study)
{
    const std::lock_guard guard(*m_lock);
    m_studies.IndexStudy(study);
}

void StudiesList::UnindexStudy(const Study& study, const std::string& key)
{
    const std::lock_guard guard(*m_lock);
    m_studies.UnindexStudy(study, key);
}

}
