#pragma once
// The key object selections of the open studies, one per distinct document, kept linked to the
// study model: a newly read selection is linked to the open studies, every new image and
// non-image object is offered to each selection, and closing a study or all studies unlinks
// and drops selections. The application state holds the one container.
//
// Locks: the list is never changed in place. Each change builds a new list and swaps it in under
// the container's lock, so a snapshot stays valid and unchanged for whoever took it. The lock is
// held only to take or swap the list, never while a selection's operation runs: it is never held
// together with a selection's, image's or study's lock.
#include "app/state/StateMembers.h"
#include "core/events/SplicedList.h"
#include "core/events/intrusive_ptr.h"
#include "presentation/keyobjects/KeyObjectSelection.h"

#include <mutex>
#include <string>
#include <vector>

class StudiesContainer_C;
class Study_C;

namespace kos {

class Container final : public state::KeyObjectSelections {
public:
    using SelectionPtr = utility::intrusive_ptr<KeyObjectSelection>;
    using SelectionList = SplicedList<SelectionPtr>;
    using StudyPtr = KeyObjectSelection::StudyPtr;
    using ImagePtr = KeyObjectSelection::ImagePtr;

    Container() = default;
    // Unlinks every selection it still holds.
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The selections in the order they were added; the snapshot never changes.
    SelectionList GetSelections() const;
    // Takes a selection just read from a document of `study` and links it to the open studies.
    // False when a held selection stands for the same document (it then carries this document
    // too) or when the selection's link to its study existed already.
    bool Add(const SelectionPtr& selection, const StudyPtr& study, const std::vector<StudyPtr>& openStudies);
    // An image that has just joined a series of an open study.
    void LinkImage(const ImagePtr& image);
    // Links every selection to the matching images of the open studies.
    void LinkStudies(const std::vector<StudyPtr>& openStudies) override;
    // A non-image object joined or left a study.
    void MarkOtherObject(const std::string& studyUid, const std::string& sopInstanceUid);
    void UnmarkOtherObject(const std::string& studyUid, const std::string& sopInstanceUid);
    // A study closes: every selection forgets it, and those left without a linked image are
    // dropped. Always true.
    bool RemoveStudy(const StudyPtr& study);
    // All studies close: every selection is dropped and unlinked.
    void Clear() override;

    // --- What the application state and the study model call.
    void RemoveStudy(Study_C& study) override;
    void LinkNewImage(const ImagePtr& image) override { LinkImage(image); }
    void ObjectAdded(const std::string& studyInstanceUid, const std::string& sopInstanceUid) override
    {
        MarkOtherObject(studyInstanceUid, sopInstanceUid);
    }
    void ObjectRemoved(const std::string& studyInstanceUid, const std::string& sopInstanceUid) override
    {
        UnmarkOtherObject(studyInstanceUid, sopInstanceUid);
    }
    utility::intrusive_ptr<ObjectSelection> MakeSelection(
        const utility::intrusive_ptr<LocalStudies::IDicomObject>& object) override;
    // Takes only the selections this subsystem reads.
    bool RegisterSelection(const utility::intrusive_ptr<ObjectSelection>& selection, Study_C& study,
                           StudiesContainer_C& openStudies) override;

private:
    // Builds a new list from the current one under the lock and swaps it in.
    template <class Change>
    void Replace(Change change);

    mutable std::mutex m_lock; // Guards m_list (the pointer, not the selections).
    SelectionList m_list;
};

}
