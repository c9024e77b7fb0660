/*
 * Keeps the ordered list of studies, and beside it a multimap from study UID to study in which
 * several studies may share a key. A study is told of its owner list before it is linked in, and
 * leaves that list before it is unlinked. Those calls on the study run before the owner's lock is
 * taken here; the lock covers just the change of the list itself.
 */
#include "dicom/ListOfStudies.h"

#include "dicom/StudiesList.h"
#include "dicom/Study.h"

#include <mutex>

namespace DicomServices {

ListOfStudies::ListOfStudies(StudiesList& owner) : m_owner(owner)
{
}

ListOfStudies::~ListOfStudies() = default;

void ListOfStudies::IndexStudy(Study& study)
{
    std::string key;
    {
        utility::intrusive_ptr<StudiesListMutex> lock = study.m_lock;
        if (lock)
            lock->lock();
        key = study.m_study.studyInstanceUID;
        if (lock)
            lock->unlock();
    }
    if (!key.empty())
        m_index.emplace(std::move(key), utility::intrusive_ptr<Study>(&study)); // behind equal keys
}

void ListOfStudies::UnindexStudy(const Study& study, const std::string& key)
{
    if (key.empty())
        return;
    // Studies may share a UID, so the entry is picked by address, and erasing it drops the index's
    // reference.
    auto [first, last] = m_index.equal_range(key);
    for (auto entry = first; entry != last; ++entry) {
        if (entry->second.get() == &study) {
            m_index.erase(entry);
            return;
        }
    }
}

void ListOfStudies::OnStudyAdded(Study& study)
{
    study.SetList(&m_owner);
}

void ListOfStudies::OnStudyRemoved(Study& study)
{
    if (study.GetList() == &m_owner)
        study.LeaveList(m_owner);
}

void ListOfStudies::Append(utility::intrusive_ptr<Study> study)
{
    OnStudyAdded(*study);
    const std::lock_guard guard(*m_owner.GetLock());
    m_studies.push_back(std::move(study));
}

ListOfStudies::Studies::iterator ListOfStudies::Erase(Studies::const_iterator position)
{
    OnStudyRemoved(**position);
    const std::lock_guard guard(*m_owner.GetLock());
    return m_studies.erase(position);
}

void ListOfStudies::Clear()
{
    // Detaches every study while the list still holds its reference to it.
    for (const utility::intrusive_ptr<Study>& study : m_studies)
        OnStudyRemoved(*study);
    const std::lock_guard guard(*m_owner.GetLock());
    m_studies.clear();
}

}
