#pragma once
// A key object selection read from its document: the instances it references, the texts shown
// with it, the documents it was read from and, once linked to the open studies, the images and
// studies it refers to with the virtual slices it shows per study.
//
// Locks: the selection's lock (recursive) guards every member; the unresolved count is also read
// without it. While it is held a series, study, series-dictionary, virtual-image or stored-object
// lock may be taken; the image and study sets of selections are changed only after it is
// released, so that no image or study lock is ever held when a selection's lock is taken.
#include "core/events/SplicedList.h"
#include "core/events/intrusive_ptr.h"
#include "objectmodel/ImageAttributes.h"
#include "objectmodel/ObjectSelection.h"
#include "objectmodel/VirtualSlice.h"

#include <atomic>
#include <compare>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class Study_C;

namespace LocalStudies {
class IDicomObject;
}

namespace odm {
class Image;
}

namespace kos {

class KeyObjectSelection final : public ObjectSelection {
public:
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using StudyPtr = utility::intrusive_ptr<Study_C>;
    using ObjectPtr = utility::intrusive_ptr<LocalStudies::IDicomObject>;
    using SliceList = SplicedList<odm::VirtualSlice>;
    using SliceContainerPtr = utility::intrusive_ptr<SliceList::Container>;

    // One referenced instance. Ordered by study UID, SOP instance UID, then frame, so that the
    // whole-object reference (-1) of an instance comes before its frame references; the series
    // UID takes no part.
    struct Reference {
        std::string studyUid;
        // Empty when the document's evidence does not list the instance.
        std::string seriesUid;
        std::string sopInstanceUid;
        // 0-based; -1 the whole object.
        std::int32_t frameIndex = -1;
        std::string sopClassUid;
        // "IMAGE", "WAVEFORM" or "COMPOSITE"; empty when only the evidence lists the instance.
        std::string valueType;
        // An image of an open study fulfils the reference.
        bool matched = false;
        // An open study holds a non-image object of that SOP Instance UID.
        bool otherObject = false;

        bool IsUnresolved() const noexcept { return !matched && !otherObject; }
        // Whether it references the instance under the study. A search for the first reference at
        // or after (study, instance) lands on a later study's reference when the study has none of
        // the instance, and a document may list one instance under two studies.
        bool Names(const std::string& study, const std::string& instance) const
        {
            return sopInstanceUid == instance && studyUid == study;
        }
    };
    struct ReferenceKey {
        std::string studyUid;
        std::string sopInstanceUid;
        std::int32_t frameIndex = -1;

        friend bool operator==(const ReferenceKey&, const ReferenceKey&) = default;
        friend std::strong_ordering operator<=>(const ReferenceKey&, const ReferenceKey&) = default;
    };
    using References = std::map<ReferenceKey, Reference>;

    // What the reader stores in a new selection, each member under the lock.
    struct Contents {
        std::wstring observerName;
        std::wstring description;
        std::int32_t contentDate = -1;
        std::int32_t contentTime = -1;
        std::set<std::string> identicalDocuments;
        References references;
    };

    KeyObjectSelection();
    // Unlinks the selection from every image and study first.
    ~KeyObjectSelection() override;

    static ReferenceKey KeyOf(const Reference& reference)
    {
        return {reference.studyUid, reference.sopInstanceUid, reference.frameIndex};
    }
    // The selection an object model pointer holds, or null for another kind of selection.
    static utility::intrusive_ptr<KeyObjectSelection> From(const utility::intrusive_ptr<ObjectSelection>& selection);

    // --- The model (KeyObjectSelection.cpp).
    void StoreContents(Contents contents);
    // Replaces the document object and adds it to the documents of the selection.
    void SetDocumentObject(const ObjectPtr& document);
    ObjectPtr GetDocumentObject() const;
    // The SOP Instance UID of the document object (its attributes loaded when needed); empty
    // without one or when they cannot be loaded. The selection's identity for the thumbnails.
    std::string GetSOPInstanceUID() const;
    // True, adding the document, when its SOP Instance UID is among the identical documents.
    bool AddIdenticalDocument(const ObjectPtr& document);
    // The content date ("%x") and time ("%H:%M:%S"), a blank between them only when both are set.
    std::wstring GetDateTimeText() const;

    std::wstring GetObserverName() const;
    std::wstring GetDescription() const;
    std::int32_t GetContentDate() const;
    std::int32_t GetContentTime() const;
    std::set<std::string> GetIdenticalDocuments() const;
    References GetReferences() const;
    std::vector<ObjectPtr> GetDocumentObjects() const;
    std::vector<ImagePtr> GetLinkedImages() const;
    std::vector<StudyPtr> GetLinkedStudies() const;
    std::recursive_mutex& GetLock() const noexcept { return m_lock; }

    // --- Links (KeyObjectSelectionLinks.cpp). Each takes the lock itself.
    // Links the selection to every matching image of the studies; true.
    bool LinkStudies(const std::vector<StudyPtr>& studies);
    // Links one image that has just joined a series.
    void LinkImage(const ImagePtr& image);
    // Adds the study to the linked studies; whether the study's own link was new.
    bool LinkStudy(const StudyPtr& study);
    // Forgets a closed study; true when it was linked and no linked image is left.
    bool UnlinkStudy(const StudyPtr& study);
    // Forgets every link, reference and document.
    void UnlinkAll();
    void MarkOtherObject(const std::string& studyUid, const std::string& sopInstanceUid);
    void UnmarkOtherObject(const std::string& studyUid, const std::string& sopInstanceUid);
    // The references neither matched nor marked as other objects (cached).
    std::int32_t GetUnresolvedCount();
    // The reference the image key falls under: the whole-object or equal-frame reference of the
    // instance, or null. With the lock held.
    const Reference* FindReference(const std::string& studyUid, const odm::ImageInstanceKey& key) const;

private:
    friend SliceContainerPtr GetKeyObjectVirtualSlices(const utility::intrusive_ptr<KeyObjectSelection>& selection,
                                                       const StudyPtr& study);

    // All with the lock held (KeyObjectSelectionLinks.cpp).
    bool MatchImage(const ImagePtr& image);
    void RekeyFrameReferences(const ImagePtr& image);
    std::set<ImagePtr> CollectStudyImages(const StudyPtr& study);
    void ClearStudyMarks(const StudyPtr& study);
    // Mark and Unmark: sets the instance's other-object flags, then raises the link event when one
    // of them was not matched.
    void SetOtherObjectMarks(const std::string& studyUid, const std::string& sopInstanceUid, bool marked);
    // The first reference at or after (study, instance), comparing those two only; whether it
    // is one of that instance is Reference::Names.
    References::iterator FirstAtOrAfter(const std::string& studyUid, const std::string& sopInstanceUid);
    References::const_iterator FirstAtOrAfter(const std::string& studyUid, const std::string& sopInstanceUid) const;

    mutable std::recursive_mutex m_lock;
    ObjectPtr m_documentObject;
    std::wstring m_observerName;
    std::wstring m_description;
    std::int32_t m_contentDate = -1;
    std::int32_t m_contentTime = -1;
    std::set<ImagePtr> m_linkedImages;
    std::map<StudyPtr, SliceContainerPtr> m_virtualSliceCache;
    std::set<ObjectPtr> m_documentObjects;
    std::set<std::string> m_identicalDocuments;
    std::set<StudyPtr> m_linkedStudies;
    References m_references;
    std::atomic<std::int32_t> m_unresolvedCount{-1};
};

// The slices the selection shows for the study: its linked images of the study first, then the
// still unresolved virtual images its references name; built once and kept until a link of the
// study changes (KeyObjectVirtualSlices.cpp). Never null.
KeyObjectSelection::SliceContainerPtr GetKeyObjectVirtualSlices(
    const utility::intrusive_ptr<KeyObjectSelection>& selection, const KeyObjectSelection::StudyPtr& study);

// The reverse links, each under the image's or study's own lock (KeyObjectLinks.cpp): whether
// the selection was new, or was there. A study drops its cached list of selections with each.
bool AddImageLink(const KeyObjectSelection::ImagePtr& image, const utility::intrusive_ptr<ObjectSelection>& selection);
bool AddStudyLink(const KeyObjectSelection::StudyPtr& study, const utility::intrusive_ptr<ObjectSelection>& selection);
bool RemoveStudyLink(const KeyObjectSelection::StudyPtr& study,
                     const utility::intrusive_ptr<ObjectSelection>& selection);

}
