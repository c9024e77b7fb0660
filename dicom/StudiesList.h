#pragma once
// A list of studies as a study source offers it: its lock (shared with its studies), the
// studies with their index, and whether its sorted view is still up to date.
#include "core/events/intrusive_ptr.h"
#include "dicom/ListOfStudies.h"
#include "dicom/StudiesListMutex.h"

#include <string>

namespace DicomServices {

class Study;

class StudiesList {
public:
    StudiesList();
    ~StudiesList();
    StudiesList(const StudiesList&) = delete;
    StudiesList& operator=(const StudiesList&) = delete;

    // Each under the list's lock.
    void IndexStudy(Study& study);
    void UnindexStudy(const Study& study, const std::string& key);

    [[nodiscard]] const utility::intrusive_ptr<StudiesListMutex>& GetLock() const { return m_lock; }

    const utility::intrusive_ptr<StudiesListMutex> m_lock; // guards the members below and the studies' records
    ListOfStudies m_studies;
    bool m_orderedViewValid = false;
};

}
