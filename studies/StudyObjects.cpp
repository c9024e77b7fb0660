// The objects of a study: the registry by SOP Instance UID, the frames per stored object, the
// derived images and their life cycle, and the operations that announce new images, replaced
// placeholders and merged series.
#include "studies/Study_C.h"

#include "dicom/STUDY.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/SignatureContainer.h"
#include "objectmodel/Slice_C.h"
#include "studies/GlobalState.h"

#include <algorithm>
#include <iterator>
#include <utility>

// Gives the key under which an object is filed; a null object gives the empty string. Because this
// call may read a data set, the methods below make it outside m_lock.
std::string Study_C::KeyOf(const ObjectPtr& object)
{
    // The object reads its data set first when it does not know the UID yet.
    return object ? object->GetSOPInstanceUID() : std::string();
}

Study_C::ObjectPtr Study_C::FindObject(const std::string& sopInstanceUid)
{
    std::lock_guard guard(m_lock);
    const auto found = m_objects.find(sopInstanceUid);
    return found != m_objects.end() ? found->second : nullptr;
}

// The answer is a snapshot: callers can walk it without the lock, and objects filed or removed
// afterwards do not show in it.
std::vector<Study_C::ObjectPtr> Study_C::GetObjectList() const
{
    std::lock_guard guard(m_lock);
    std::vector<ObjectPtr> objects;
    objects.reserve(m_objects.size());
    for (const auto& entry : m_objects)
        objects.push_back(entry.second);
    return objects;
}

std::vector<std::string> Study_C::GetObjectUids() const
{
    std::lock_guard guard(m_lock);
    std::vector<std::string> uids;
    uids.reserve(m_objects.size());
    for (const auto& entry : m_objects)
        uids.push_back(entry.first);
    return uids;
}

// Tells the key object registry first and files the object second. False means a null object, or a
// UID that is already filed while `replace` is false; the registry has been told in that second
// case too.
bool Study_C::AddObject(const ObjectPtr& object, bool replace)
{
    if (!object)
        return false;
    const std::string key = KeyOf(object);
    // Selections waiting for this object may resolve it, also when it is registered already.
    if (const std::shared_ptr<IGlobalState> state = IGlobalState::Instance())
        if (KeyObjectRegistry* registry = state->GetKeyObjectRegistry())
            registry->ObjectAdded(GetStudyInstanceUID(), key);
    return FileObject(object, key, replace);
}

// Files like AddObject but leaves the key object registry uninformed. The `&&` keeps a null object
// from being filed under the empty key.
bool Study_C::AddImageObject(const ObjectPtr& object, bool replace)
{
    return object && FileObject(object, KeyOf(object), replace);
}

bool Study_C::FileObject(const ObjectPtr& object, const std::string& key, bool replace)
{
    // Declared before the guard and so destroyed after it: if this was the last reference to the
    // replaced object, its destructor runs without the lock.
    ObjectPtr previous;
    std::lock_guard guard(m_lock);
    // Counts the attempt, even when try_emplace then refuses the object. GetSignatureObjects
    // compares this count to decide whether its cached list still holds, so an extra step costs a
    // rebuild but never leaves a stale list.
    ++m_changeCount;
    if (replace) {
        ObjectPtr& entry = m_objects[key];
        previous = std::exchange(entry, object);
        return true;
    }
    return m_objects.try_emplace(key, object).second;
}

void Study_C::RegisterVirtualObject(const ObjectPtr& object)
{
    // A reference to an image still to be read stays unresolved.
    AddImageObject(object, false);
}

bool Study_C::RemoveObject(const ObjectPtr& object)
{
    if (!object)
        return false;
    const std::string key = KeyOf(object);
    ObjectPtr removed;
    {
        std::lock_guard guard(m_lock);
        const auto found = m_objects.find(key);
        // The UID alone is not enough. If A was replaced by B under the same UID, removing A
        // answers false and leaves B filed.
        if (found == m_objects.end() || found->second != object)
            return false;
        // Moved out so that the map's reference is released only when the method ends, after the
        // lock is gone.
        removed = std::move(found->second);
        m_objects.erase(found);
        ++m_removalCount;
        ++m_changeCount;
    }
    // From here on the lock is released: the registry and the signature container are called
    // without it, and only after the object has left the map.
    const std::string studyUid = GetStudyInstanceUID();
    if (const std::shared_ptr<IGlobalState> state = IGlobalState::Instance())
        if (KeyObjectRegistry* registry = state->GetKeyObjectRegistry())
            registry->ObjectRemoved(studyUid, KeyOf(object));
    if (const std::shared_ptr<sig::Container> signatures = sig::Container::GetApplicationContainer())
        signatures->DropObject(GetStudyInstanceUID(), KeyOf(object));
    return true;
}

// The removals, the changes and the current number of objects, in this order, read under one lock
// so that they describe the same moment.
Study_C::ObjectCounts Study_C::GetObjectCounts() const
{
    std::lock_guard guard(m_lock);
    return {m_removalCount, m_changeCount, static_cast<std::uint64_t>(m_objects.size())};
}

// Asks a single object, the first in the map, on behalf of the whole study; a study without
// objects answers false.
bool Study_C::GetStoredStudy(STUDY& study)
{
    ObjectPtr first;
    {
        std::lock_guard guard(m_lock);
        if (m_objects.empty())
            return false;
        first = m_objects.begin()->second;
    }
    // The store is asked without the study's lock.
    return first && first->GetStoredStudy(study);
}

void Study_C::AddObjectFrame(const ImagePtr& image)
{
    if (!image)
        return;
    ObjectPtr object = image->GetDicomObject();
    const std::int32_t frame = image->GetInstanceKey().frame;
    std::lock_guard guard(m_lock);
    // A set holds each frame once. If two images add frame 3 of the same object, a single
    // RemoveObjectFrame for either takes it out.
    m_objectFrames[std::move(object)].insert(frame);
}

void Study_C::RemoveObjectFrame(const ImagePtr& image)
{
    if (!image)
        return;
    const ObjectPtr object = image->GetDicomObject();
    const std::int32_t frame = image->GetInstanceKey().frame;
    std::lock_guard guard(m_lock);
    const auto found = m_objectFrames.find(object);
    // The object's entry stays even when its last frame goes; GetObjectFrames answers an empty set
    // for it, just as for an unknown object.
    if (found != m_objectFrames.end())
        found->second.erase(frame);
}

std::set<std::int32_t> Study_C::GetObjectFrames(const ObjectPtr& object) const
{
    std::lock_guard guard(m_lock);
    const auto found = m_objectFrames.find(object);
    return found != m_objectFrames.end() ? found->second : std::set<std::int32_t>();
}

// Null is kept out here because the loops over m_derivedImages use every entry unchecked.
// Duplicates are not filtered.
void Study_C::AddDerivedImage(const ImagePtr& image)
{
    if (!image)
        return;
    std::lock_guard guard(m_lock);
    m_derivedImages.push_back(image);
}

// The caller must hold m_lock. Incomplete and superseded images are left out.
std::vector<Study_C::ImagePtr> Study_C::GetDerivedImagesLocked(const SeriesPtr& series)
{
    std::vector<ImagePtr> found;
    for (const ImagePtr& image : m_derivedImages) {
        if (image->GetDerivedState() == odm::Image::kDerivedComplete && image->GetSourceSeries() == series)
            found.push_back(image);
    }
    return found;
}

std::vector<Study_C::ImagePtr> Study_C::GetDerivedImages(const SeriesPtr& series)
{
    std::lock_guard guard(m_lock);
    return GetDerivedImagesLocked(series);
}

void Study_C::UpdateDerivedImageStates()
{
    std::lock_guard guard(m_lock);
    for (const ImagePtr& image : m_derivedImages) {
        if (image->GetDerivedState() != odm::Image::kDerivedIncomplete)
            continue;
        // With four source references and three images present the image stays incomplete; once
        // the fourth is there it becomes complete and GetDerivedImages starts to list it.
        // Superseded images were skipped above, so they never turn complete again here.
        if (image->GetPresentReferencedImages().size() == image->GetSourceReferences().size())
            image->SetDerivedState(odm::Image::kDerivedComplete);
    }
}

// Works in two phases: under the lock the overlapping images are marked superseded and their
// objects collected, then the stored objects are deleted without the lock.
void Study_C::SupersedeDerivedImages(const ImagePtr& image)
{
    if (!image)
        return;
    std::vector<ObjectPtr> superseded;
    std::string studyUid;
    {
        std::lock_guard guard(m_lock);
        studyUid = m_studyInstanceUID;
        const std::set<odm::SourceReference> references = image->GetSourceReferences();
        for (const ImagePtr& complete : GetDerivedImagesLocked(image->GetSourceSeries())) {
            if (complete == image)
                continue;
            const std::set<odm::SourceReference> others = complete->GetSourceReferences();
            // Only an image that shares a source with the new one, but not all of them, is
            // replaced by it: an equal set is the same projection, a disjoint one another.
            std::vector<odm::SourceReference> shared;
            std::set_intersection(references.begin(), references.end(), others.begin(), others.end(),
                                  std::back_inserter(shared));
            // For a new image made from {A, B, C}, one from {B, C, D} or from {A, B} is
            // superseded, while one from {A, B, C} or from {X, Y} stays.
            if (shared.empty() || references == others)
                continue;
            complete->SetDerivedState(odm::Image::kDerivedSuperseded);
            if (ObjectPtr object = complete->GetDicomObject())
                superseded.push_back(std::move(object));
        }
    }
    if (superseded.empty())
        return;
    const std::shared_ptr<IGlobalState> state = IGlobalState::Instance();
    if (!state)
        return;
    // The UIDs are read here: an object may read its data set for them, never under the lock.
    for (const ObjectPtr& object : superseded)
        state->DeleteStoredObject(studyUid, KeyOf(object));
}

void Study_C::RaiseVirtualImageReplaced()
{
    VirtualImageReplaced.Emit();
}

bool Study_C::ResolveVirtualImagesForObject(const ObjectPtr& object)
{
    bool replaced = false;
    // The call stands left of `||` so that every series is asked; the other way round, the first
    // success would skip the remaining series. However many series replaced something, the event
    // is raised once.
    for (const SeriesPtr& series : m_series.GetSeriesList(false))
        replaced = series->ReplaceVirtualImageByObject(object) || replaced;
    if (replaced)
        RaiseVirtualImageReplaced();
    return replaced;
}

bool Study_C::ResolveVirtualImagesForImage(const ImagePtr& image)
{
    bool replaced = false;
    for (const SeriesPtr& series : m_series.GetSeriesList(false))
        replaced = series->ReplaceVirtualImageByImage(image) || replaced;
    if (replaced)
        RaiseVirtualImageReplaced();
    return replaced;
}

Study_C::ImagePtr Study_C::ReplaceImage(const ImagePtr& image)
{
    ImagePtr rebuilt;
    if (image) {
        const utility::intrusive_ptr<odm::Series> series = image->GetSeries();
        if (auto* concrete = dynamic_cast<odm::SeriesBase_C*>(series.get()))
            rebuilt = concrete->RebuildImage(image);
    }
    // Raised in every case, also when the image is null or nothing was rebuilt, so listeners
    // cannot take it as proof of a replacement.
    RaiseVirtualImageReplaced();
    return rebuilt;
}

Study_C::SeriesPtr Study_C::AddVirtualSeries(const SeriesPtr& series)
{
    // A null answer from the merge raises no event and is passed on to the caller.
    SeriesPtr announced = m_series.MergeSeries(series);
    if (announced)
        VirtualSeriesUpdated.Emit(announced);
    return announced;
}
