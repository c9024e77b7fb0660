#include "dicom/StudiesList.h"

#include "dicom/Study.h"

#include <mutex>

namespace DicomServices {

StudiesList::StudiesList() : m_lock(new StudiesListMutex()), m_studies(*this)
{
}

StudiesList::~StudiesList() = default;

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
