#pragma once
// The presentation states of one open study. Every presentation-state object the import hands
// in is cut into modules, one per referenced image and per item of the module's sequence, filed
// by the referenced SOP Instance UID in one ImagePresentationStatesContainer_C per instance. An
// object read while it was available is never read again; one read while it was still to be
// loaded is read again when it is handed in again, its new modules replacing the old.
//
// Locks: the container's lock (recursive: the read steps call one another under it) is taken by
// every operation; then an image container's lock; then a module's or an image's. Notifications
// go out only after the container's lock is released.
#include "objectmodel/PresentationState_C.h"
#include "presentation/states/ImagePresentationStatesContainer_C.h"
#include "presentation/states/NotificationSendCache.h"
#include "studies/StudyContainers.h"

#include <dcmtk/dcmdata/dctagkey.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class DcmItem;
class Study_C;

// One image a module refers to.
struct ReferencedImageEntry {
    // Referenced SOP Instance UID, leading and trailing spaces removed.
    std::string sopInstanceUid;
    // 0-based frames (Referenced Frame Number minus 1); empty: every frame.
    std::vector<std::int32_t> frames;
    // Index of the item of the module's sequence that refers to the image; -1 for modules
    // without a sequence, 0 for the mask subtraction module.
    std::int32_t itemIndex = -1;
};

class PresentationStatesContainer_C : public IPresentationStatesContainer {
public:
    using StatePtr = utility::intrusive_ptr<PresentationState_C>;
    using ImagePtr = PresentationState_C::ImagePtr;
    using ObjectPtr = PresentationState_C::ObjectPtr;
    using StudyPtr = utility::intrusive_ptr<Study_C>;

    // What a module maker is given: the values every module is constructed with.
    struct ModuleArguments {
        ObjectPtr object;
        std::string referencedImageUid;
        std::string referencedSeriesUid;
        std::string sopClassUid;
        std::vector<std::int32_t> frames;
        std::int32_t itemIndex = -1;
    };
    // Makes the module of one kind (null: none).
    using ModuleMaker = std::function<StatePtr(ModuleArguments arguments)>;

    PresentationStatesContainer_C();
    PresentationStatesContainer_C(const PresentationStatesContainer_C&) = delete;
    PresentationStatesContainer_C& operator=(const PresentationStatesContainer_C&) = delete;
    ~PresentationStatesContainer_C() override;

    // --- What the study and the import call (PresentationStatesContainer_C.cpp).
    // Reads the object into modules; false for a null object and for one read completely before.
    bool AddPresentationState(const ObjectPtr& object) override;
    // Brings the image up to date; what the modules queue waits in the container's own cache
    // for the next ApplyToStudy. Cheap when nothing changed.
    void UpdateImage(const ImagePtr& image);
    // UpdateImage, returning at once while the container holds nothing.
    void ApplyToAddedImage(const ImagePtr& image);
    // Every image of every series of the study, then the notifications of everything queued
    // (after the lock is released).
    void ApplyToStudy(const StudyPtr& study);
    // The objects the image still waits for; empty when no module concerns it.
    std::vector<ObjectPtr> GetStatesForImage(const ImagePtr& image) override;
    // Forgets every module and object read, dropping the queued notifications unsent.
    void Clear() override;

    // The study model's names for the same steps.
    void ApplyToImage(const ImagePtr& image) override { ApplyToAddedImage(image); }
    void ApplyToAllSeries(Study_C& study) override;

    // The codes the container's own cache collected, taken under the lock (the cache is empty
    // afterwards); a sending cache takes them over as it ends.
    PresentationState_C::NotificationSendCache::PendingMap TakePendingNotifications();

    // --- The makers of the module classes (PresentationModuleMakers.cpp). Each module class
    // registers its row: a sequence key, or a list of top-level keys compared as a whole. A key
    // without a row makes no module.
    static void RegisterModuleMaker(const DcmTagKey& sequenceKey, ModuleMaker maker);
    static void RegisterModuleMaker(const std::vector<DcmTagKey>& keyList, ModuleMaker maker);
    // Drops every row (for tests that register stand-ins).
    static void ClearModuleMakers();

private:
    // --- Reading one object (PresentationStatesContainerReading.cpp); all under the lock.
    void ReadReferencedSeries(const ObjectPtr& object);
    void ReadSequenceModules(const ObjectPtr& object, const DcmTagKey& sequenceKey, bool maskFlag);
    void ReadTopLevelModules(const ObjectPtr& object, const std::vector<DcmTagKey>& keyList);
    // Empties `entries` first. `sequenceKey` null: the images of the Referenced Series Sequence.
    void CollectReferencedImages(const DcmItem& dataset, const DcmTagKey* sequenceKey, bool maskFlag,
                                 std::vector<ReferencedImageEntry>& entries);
    // Through the maker table: the sequence key decides first, else the key list.
    StatePtr CreateModule(const ObjectPtr& object, const std::string& referencedImageUid,
                          const std::string& referencedSeriesUid, const std::string& sopClassUid,
                          const std::vector<std::int32_t>& frames, std::int32_t itemIndex, const DcmTagKey* sequenceKey,
                          const std::vector<DcmTagKey>* keyList);
    void RegisterModule(const StatePtr& state);
    // Makes, reads and files one module per entry whose image the Referenced Series Sequence
    // lists; the sequence key or the key list picks the module class.
    void ReadModules(const ObjectPtr& object, const std::vector<ReferencedImageEntry>& entries,
                     const std::string& sopClassUid, const DcmTagKey* sequenceKey,
                     const std::vector<DcmTagKey>* keyList);

    // --- (PresentationStatesContainer_C.cpp)
    // ApplyToStudy's work for a study its caller keeps alive; a null study applies nothing but
    // still sends what the container collected.
    void ApplyToStudyImages(Study_C* study);
    // The image's container by its presentation-state key's UID, else its instance key's; null.
    ImagePresentationStatesContainer_C* FindImageContainer(const odm::Image& image);

    mutable std::recursive_mutex m_lock;
    std::map<std::string, std::unique_ptr<ImagePresentationStatesContainer_C>> m_imageContainers;
    std::map<std::string, std::string> m_referencedSeries;
    std::map<std::string, bool> m_readObjects;
    PresentationState_C::NotificationSendCache m_pendingNotifications;
};
