#pragma once
// The presentation-state modules that refer to one DICOM instance, filed by frame (-1: the
// modules that concern every frame), and the choice of which of them act on an image of that
// instance. Every AddState raises the version; an image that was brought up to date with the
// current version is served by one comparison.
//
// Locks: the container's lock guards everything; callers hold the study container's lock first.
// Inside it the image's lock and the modules' locks are taken.
#include "dicom/MappedUIDKey_C.h"
#include "objectmodel/PresentationState_C.h"
#include "presentation/states/PresentationStateKey.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace odm {
class CBitmapShutter;
class COverlayPRObject;
}

class ImagePresentationStatesContainer_C {
public:
    using StatePtr = utility::intrusive_ptr<PresentationState_C>;
    using ImagePtr = PresentationState_C::ImagePtr;
    using ObjectPtr = PresentationState_C::ObjectPtr;
    using StateMap = std::map<PresentationStateKey, StatePtr>;

    ImagePresentationStatesContainer_C();
    ImagePresentationStatesContainer_C(const ImagePresentationStatesContainer_C&) = delete;
    ImagePresentationStatesContainer_C& operator=(const ImagePresentationStatesContainer_C&) = delete;
    // Clears the states and releases the series key's mapped number.
    virtual ~ImagePresentationStatesContainer_C();

    // Files a module under each of its frames (none: under -1). The first module fixes the
    // container's instance and series; false, nothing filed, for a module of another instance.
    // A module whose key is filed already replaces the filed one only while the filed one's
    // object is still to be loaded (status 1 or 2).
    bool AddState(const StatePtr& state);
    // Brings the image up to date: the modules of its frame entry, then of the all-frames entry
    // (an image standing for its whole object: the first entry only). The image keeps the
    // version only when some module changed it, so that modules not ready yet are tried again.
    void Apply(const ImagePtr& image, odm::NotificationSendCache_I* cache);
    // The objects of the modules Apply would walk for the image that are not loaded yet, in key
    // order (duplicates kept).
    std::vector<ObjectPtr> GetPendingObjects(const ImagePtr& image);
    // Hands the bitmap shutters filed since the last call to the overlay objects filed since
    // then, so that each overlay object keeps that plane as a shutter bitmap; then forgets both.
    void LinkBitmapShutters();

    static PresentationStateKey MakeStateKey(const PresentationState_C& state);

    // Both fixed by the first module; empty before.
    std::string GetSopInstanceUid() const;
    std::int32_t GetVersion() const;

private:
    // The key of the image this container serves it by: the presentation-state key when its UID
    // is the container's, else the instance key when that is; null when neither is.
    const odm::ImageInstanceKey* ChooseKey(const odm::Image& image) const;
    // The frame entries an image of `frame` is served from, in the order they run: for a whole
    // object (-1) the first entry only, else the frame's own entry, then the all-frames entry.
    std::vector<StateMap*> ChooseEntries(std::int32_t frame);
    // One frame entry, in key order; whether any module application answered true.
    bool ApplyStates(const ImagePtr& image, StateMap& states, odm::NotificationSendCache_I* cache);
    void AddBitmapShutters(const StatePtr& state);
    void AddOverlayObject(const StatePtr& state);
    void ClearStates();

    std::string m_sopInstanceUid;
    odm::MappedUIDKey_C m_seriesKey;
    std::int32_t m_version = 0; // under m_lock
    mutable std::recursive_mutex m_lock;
    std::map<std::int32_t, StateMap> m_frames;
    // Each shape and overlay object beside the module that owns it: a module replaced after it
    // was listed (a second reading of its awaited object) stays alive until they are linked.
    std::vector<std::pair<StatePtr, odm::CBitmapShutter*>> m_bitmapShutters;
    std::vector<std::pair<StatePtr, odm::COverlayPRObject*>> m_overlayObjects;
};
