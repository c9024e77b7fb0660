#include "dicom/Study.h"

#include "dicom/StudiesList.h"

#include <mutex>
#include <utility>

namespace DicomServices {

namespace {
// Holds a counted lock for a scope; nothing when there is none.
class SharedLockGuard {
public:
    explicit SharedLockGuard(utility::intrusive_ptr<StudiesListMutex> lock) : m_lock(std::move(lock))
    {
        if (m_lock)
            m_lock->lock();
    }
    ~SharedLockGuard()
    {
        if (m_lock)
            m_lock->unlock();
    }
    SharedLockGuard(const SharedLockGuard&) = delete;
    SharedLockGuard& operator=(const SharedLockGuard&) = delete;

private:
    utility::intrusive_ptr<StudiesListMutex> m_lock; // keeps the lock alive while held
};
}

Study::Study(const STUDY& study, StudiesList* list)
    : m_lock(list != nullptr ? list->GetLock() : nullptr), m_list(list), m_study(study)
{
}

Study::Study(STUDY&& study, StudiesList* list)
    : m_lock(list != nullptr ? list->GetLock() : nullptr), m_list(list), m_study(std::move(study))
{
}

Study::~Study() = default;

void Study::SetList(StudiesList* list)
{
    {
        const SharedLockGuard guard(m_lock);
        if (m_list != nullptr)
            m_list->UnindexStudy(*this, m_study.studyInstanceUID);
        m_list = list;
        m_lock = list != nullptr ? list->GetLock() : nullptr;
    }
    const SharedLockGuard guard(m_lock);
    if (m_list != nullptr)
        m_list->IndexStudy(*this);
}

void Study::Modify(const std::function<void(STUDY&)>& change)
{
    const SharedLockGuard guard(m_lock);
    const std::string oldKey = m_study.studyInstanceUID;
    change(m_study);
    if (m_list != nullptr) {
        if (m_study.studyInstanceUID != oldKey) {
            m_list->UnindexStudy(*this, oldKey);
            m_list->IndexStudy(*this);
        }
        m_list->m_orderedViewValid = false;
    }
}

void Study::LeaveList(StudiesList& list)
{
    const SharedLockGuard guard(m_lock);
    if (m_list == &list)
        list.m_studies.UnindexStudy(*this, m_study.studyInstanceUID);
}

void Study::InvalidateListOrder()
{
    const SharedLockGuard guard(m_lock);
    if (m_list != nullptr)
        m_list->m_orderedViewValid = false;
}

STUDY Study::GetStudy() const
{
    const SharedLockGuard guard(m_lock);
    return m_study;
}

void Study::Read(const std::function<void(const STUDY&)>& read) const
{
    const SharedLockGuard guard(m_lock);
    if (read)
        read(m_study);
}

StudiesList* Study::GetList() const
{
    const SharedLockGuard guard(m_lock);
    return m_list;
}

}
