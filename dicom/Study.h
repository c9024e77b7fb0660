#pragma once
// A listed study: its attributes and the study list it belongs to. The list finds it by its key
// through an index that the operations below keep right, all under the lock the list shares with
// its studies.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"
#include "dicom/STUDY.h"
#include "dicom/StudiesListMutex.h"

#include <functional>
#include <string>

namespace DicomServices {

class StudiesList;

class Study : public counted_base<Study> {
public:
    // Records the list and shares its lock; does not index the study.
    Study(const STUDY& study, StudiesList* list);
    // The same, taking the record over: for records made only to be listed.
    Study(STUDY&& study, StudiesList* list);
    ~Study() override;

    // Moves the study to another list or to none, re-indexing it there. Setting the list the
    // study already has re-enters its index entry.
    void SetList(StudiesList* list);
    // Applies the change to the record under the lock, re-indexes the study when its key changed
    // and marks the list's sorted view stale.
    void Modify(const std::function<void(STUDY&)>& change);
    // Removes the study's index entry when `list` is its list; the study keeps its list.
    void LeaveList(StudiesList& list);
    void InvalidateListOrder();

    // A copy of the record, taken under the lock.
    STUDY GetStudy() const;
    // Runs the reading on the record itself under the lock, for readers that need a few fields
    // and must not copy the series.
    void Read(const std::function<void(const STUDY&)>& read) const;
    StudiesList* GetList() const;

private:
    friend class ListOfStudies; // reads the key under the lock it already holds
    friend class StudiesList;   // sorts by the records under the lock it already holds

    utility::intrusive_ptr<StudiesListMutex> m_lock; // the list's lock; none without a list
    StudiesList* m_list = nullptr; // Only used while that list exists; a dying list detaches nobody.
    STUDY m_study;
};

}
