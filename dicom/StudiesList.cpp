#include "dicom/StudiesList.h"

#include "dicom/Study.h"

#include <algorithm>
#include <mutex>

namespace DicomServices {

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

void StudiesList::VisitSorted(const std::function<void(std::span<const utility::intrusive_ptr<Study>>)>&) {}

void StudiesList::SetPosition(const std::string&, const std::string&) {}
void StudiesList::SetTopStudy(const std::string&) {}
void StudiesList::GetPosition(std::string&, std::string&) {}

void StudiesList::Modify(const Change& change)
{
    const std::lock_guard guard(*m_lock);
    bool changed = true;
    if (change)
        change(m_studies, changed);
    if (changed)
        m_orderedViewValid = false;
}

void StudiesList::SetComparator(Comparator comparator)
{
    const std::lock_guard guard(*m_lock);
    m_comparator = std::move(comparator);
    m_orderedViewValid = false;
}

void StudiesList::BuildSortedView()
{
    if (m_orderedViewValid)
        return;
    m_sortedView.assign(m_studies.GetStudies().begin(), m_studies.GetStudies().end());
    if (m_comparator) {
        // Records are copied once: the comparator must not take a study's lock per comparison.
        // The copies stay where they are and only their places are sorted: a comparator may
        // order otherwise equal records by their addresses, which must not change during the sort.
        std::vector<std::pair<STUDY, utility::intrusive_ptr<Study>>> keyed;
        keyed.reserve(m_sortedView.size());
        for (const utility::intrusive_ptr<Study>& study : m_sortedView)
            keyed.emplace_back(study->GetStudy(), study);
        std::vector<std::size_t> places(keyed.size());
        for (std::size_t index = 0; index < places.size(); ++index)
            places[index] = index;
        std::stable_sort(places.begin(), places.end(), [this, &keyed](std::size_t left, std::size_t right) {
            return m_comparator(keyed[left].first, keyed[right].first);
        });
        for (std::size_t index = 0; index < places.size(); ++index)
            m_sortedView[index] = keyed[places[index]].second;
    }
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
