// The links of a selection to the open studies: which images fulfil its references, which
// references a non-image object of a study answers, and the reverse links kept by the images and
// studies. The reverse links change only after the selection's lock is released.
#include "presentation/keyobjects/KeyObjectSelection.h"

#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "studies/Study_C.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace kos {
namespace {

using Key = KeyObjectSelection::ReferenceKey;
using References = KeyObjectSelection::References;

// The study UID recorded with the image's series (read under the series lock); empty without one.
std::string StudyUidOf(const odm::Image& image)
{
    const utility::intrusive_ptr<odm::Series> series = image.GetSeries();
    return series != nullptr ? series->GetStudyInstanceUID() : std::string();
}

utility::intrusive_ptr<odm::SeriesBase_C> SeriesBaseOf(const odm::Image& image)
{
    const utility::intrusive_ptr<odm::Series> series = image.GetSeries();
    return utility::intrusive_ptr<odm::SeriesBase_C>(dynamic_cast<odm::SeriesBase_C*>(series.get()));
}

// The frame references of an instance follow its whole-object reference: the frame below every
// frame a reference can carry puts the search before all of them.
template <class Map>
auto FirstIn(Map& references, const std::string& studyUid, const std::string& sopInstanceUid)
{
    return references.lower_bound(Key{studyUid, sopInstanceUid, std::numeric_limits<std::int32_t>::min()});
}

template <class Map>
auto FindIn(Map& references, const std::string& studyUid, const odm::ImageInstanceKey& key)
{
    const auto first = FirstIn(references, studyUid, key.uid);
    if (first == references.end() || !first->second.Names(studyUid, key.uid))
        return references.end();
    if (first->second.frameIndex == -1 || first->second.frameIndex == key.frame)
        return first;
    return references.find(Key{studyUid, key.uid, key.frame});
}

// Removes the references after `reference` that name the same instance in its study: they are
// its frames.
void EraseFollowingOfInstance(References& references, References::iterator reference)
{
    const std::string& studyUid = reference->second.studyUid;
    const std::string& uid = reference->second.sopInstanceUid;
    auto next = std::next(reference);
    while (next != references.end() && next->second.Names(studyUid, uid))
        next = references.erase(next);
}

// The SOP Instance UIDs of the study's registered objects that no image or placeholder of its
// series stands for. The study registers the objects of its images and placeholders with the
// others, so those are taken out here: a reference to an image still to be read must stay
// unresolved, and an image of a series left out of linking is no other object either.
std::vector<std::string> OtherObjectUidsOf(Study_C& study)
{
    std::set<std::string> imageObjects;
    for (const Study_C::SeriesPtr& series : study.GetSeriesDict().GetSeriesList(false)) {
        if (const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList())
            for (const utility::intrusive_ptr<odm::Image>& image : *images)
                if (image != nullptr)
                    imageObjects.insert(image->GetSopInstanceKey().uid);
        if (const utility::intrusive_ptr<odm::VirtualImageList> placeholders = series->GetVirtualImages(false))
            for (const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder : placeholders->GetItems())
                if (placeholder != nullptr)
                    imageObjects.insert(placeholder->GetSopInstanceUid());
    }
    // The registry's own keys: reading each object's UID could load its data set, and this runs
    // under the selection's lock.
    std::vector<std::string> others;
    for (std::string& uid : study.GetObjectUids())
        if (!uid.empty() && imageObjects.count(uid) == 0)
            others.push_back(std::move(uid));
    return others;
}

// Sets the other-object flag of the instance's references in the study; whether one of them was
// not matched (its state as the user sees it changed).
bool SetOtherObject(References& references, References::iterator reference, const std::string& studyUid,
                    const std::string& uid, bool value)
{
    bool unmatched = false;
    for (; reference != references.end() && reference->second.Names(studyUid, uid); ++reference) {
        reference->second.otherObject = value;
        unmatched = unmatched || !reference->second.matched;
    }
    return unmatched;
}

void EraseImageLink(const KeyObjectSelection::ImagePtr& image, const utility::intrusive_ptr<ObjectSelection>& selection)
{
    if (auto* slice = dynamic_cast<Slice_C*>(image.get()))
        slice->EraseKeyObjectSelection(selection);
}

}

KeyObjectSelection::References::iterator KeyObjectSelection::FirstAtOrAfter(const std::string& studyUid,
                                                                            const std::string& sopInstanceUid)
{
    return FirstIn(m_references, studyUid, sopInstanceUid);
}

KeyObjectSelection::References::const_iterator KeyObjectSelection::FirstAtOrAfter(
    const std::string& studyUid, const std::string& sopInstanceUid) const
{
    return FirstIn(m_references, studyUid, sopInstanceUid);
}

const KeyObjectSelection::Reference* KeyObjectSelection::FindReference(const std::string& studyUid,
                                                                       const odm::ImageInstanceKey& key) const
{
    std::lock_guard guard(m_lock);
    const auto found = FindIn(m_references, studyUid, key);
    return found != m_references.end() ? &found->second : nullptr;
}

bool KeyObjectSelection::MatchImage(const ImagePtr& image)
{
    if (image == nullptr)
        return false;
    const odm::ImageInstanceKey key = image->GetIdentifyingKey();
    const odm::ImageInstanceKey& objectKey = image->GetSopInstanceKey();
    const std::string studyUid = StudyUidOf(*image);

    if (image->IsEnhancedMultiFrame()) {
        auto reference = FindIn(m_references, studyUid, key);
        if (reference == m_references.end() && key.uid != objectKey.uid) {
            // The document names the stored object, the image is filed under another key: the
            // references move onto the frame images of the series first.
            const auto first = FirstAtOrAfter(studyUid, objectKey.uid);
            if (first == m_references.end() || !first->second.Names(studyUid, objectKey.uid))
                return false;
            RekeyFrameReferences(image);
            reference = FindIn(m_references, studyUid, key);
        }
        if (reference == m_references.end())
            return false;
        if (reference->second.frameIndex == -1) {
            if (reference->second.matched)
                return true;
            EraseFollowingOfInstance(m_references, reference);
        }
        reference->second.matched = true;
        m_unresolvedCount.store(-1);
        return true;
    }

    // One image stands for every frame of its object.
    auto reference = FirstAtOrAfter(studyUid, key.uid);
    if (reference == m_references.end() || !reference->second.Names(studyUid, key.uid))
        return false;
    if (reference->second.matched)
        return true;
    EraseFollowingOfInstance(m_references, reference);
    if (reference->second.frameIndex != -1) {
        // Being first of its instance, no whole-object reference of it can exist yet.
        Reference whole = reference->second;
        whole.frameIndex = -1;
        m_references.erase(reference);
        reference = m_references.emplace(KeyOf(whole), std::move(whole)).first;
    }
    reference->second.matched = true;
    m_unresolvedCount.store(-1);
    return true;
}

void KeyObjectSelection::RekeyFrameReferences(const ImagePtr& image)
{
    if (image == nullptr)
        return;
    const odm::ImageInstanceKey key = image->GetIdentifyingKey();
    const std::string objectUid = image->GetSopInstanceKey().uid;
    const std::string studyUid = StudyUidOf(*image);

    std::vector<Reference> copies;
    const auto takeOut = [&](std::int32_t frame, const odm::ImageInstanceKey& into) {
        const auto found = m_references.find(Key{studyUid, objectUid, frame});
        if (found == m_references.end())
            return;
        Reference copy = std::move(found->second);
        m_references.erase(found);
        copy.sopInstanceUid = into.uid;
        copy.frameIndex = into.frame;
        copies.push_back(std::move(copy));
    };
    takeOut(-1, {key.uid, -1, key.kind});
    if (const utility::intrusive_ptr<odm::SeriesBase_C> series = SeriesBaseOf(*image))
        if (const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList())
            for (const ImagePtr& frameImage : *images)
                if (frameImage != nullptr && frameImage->GetSopInstanceKey().uid == objectUid)
                    takeOut(frameImage->GetSopInstanceKey().frame, frameImage->GetIdentifyingKey());
    for (Reference& copy : copies) {
        Key copyKey = KeyOf(copy);
        m_references.emplace(std::move(copyKey), std::move(copy));
    }
    m_unresolvedCount.store(-1);
}

std::set<KeyObjectSelection::ImagePtr> KeyObjectSelection::CollectStudyImages(const StudyPtr& study)
{
    std::set<ImagePtr> collected;
    if (study == nullptr)
        return collected;
    const std::string studyUid = study->GetStudyInstanceUID();
    for (const Study_C::SeriesPtr& series : study->GetSeriesDict().GetSeriesList(true)) {
        const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList();
        if (images == nullptr)
            continue;
        for (auto image = images->begin(); image != images->end(); ++image) {
            if (!MatchImage(*image))
                continue;
            collected.insert(*image);
            // A stored enhanced object referenced as a whole: its frames come as one run of the
            // series, so the rest of it is taken without matching each.
            if ((*image)->IsEnhancedMultiFrame() &&
                m_references.count(Key{studyUid, (*image)->GetIdentifyingKey().uid, -1}) != 0) {
                for (auto rest = std::next(image); rest != images->end(); ++rest)
                    if (*rest != nullptr)
                        collected.insert(*rest);
                break;
            }
        }
    }
    for (const std::string& uid : OtherObjectUidsOf(*study)) {
        for (auto reference = FirstAtOrAfter(studyUid, uid);
             reference != m_references.end() && reference->second.Names(studyUid, uid); ++reference) {
            if (!reference->second.matched) {
                reference->second.otherObject = true;
                m_unresolvedCount.store(-1);
            }
        }
    }
    return collected;
}

bool KeyObjectSelection::LinkStudies(const std::vector<StudyPtr>& studies)
{
    std::set<ImagePtr> newImages;
    std::set<StudyPtr> newStudies;
    {
        std::lock_guard guard(m_lock);
        for (const StudyPtr& study : studies) {
            std::set<ImagePtr> images = CollectStudyImages(study);
            if (images.empty())
                continue;
            newImages.merge(images);
            newStudies.insert(study);
        }
        m_linkedImages.insert(newImages.begin(), newImages.end());
        for (const StudyPtr& study : newStudies) {
            m_linkedStudies.insert(study);
            m_virtualSliceCache.erase(study);
        }
    }
    const utility::intrusive_ptr<ObjectSelection> self(this);
    for (const ImagePtr& image : newImages)
        AddImageLink(image, self);
    for (const StudyPtr& study : newStudies)
        AddStudyLink(study, self);
    return true;
}

void KeyObjectSelection::LinkImage(const ImagePtr& image)
{
    StudyPtr study;
    std::vector<ImagePtr> replaced;
    {
        std::lock_guard guard(m_lock);
        if (!MatchImage(image) || m_linkedImages.count(image) != 0)
            return;
        for (auto linked = m_linkedImages.begin(); linked != m_linkedImages.end();) {
            if ((*linked)->GetLinkedImage() == image) {
                replaced.push_back(*linked);
                linked = m_linkedImages.erase(linked);
            } else {
                ++linked;
            }
        }
        m_linkedImages.insert(image);
        study = Study_C::OfImage(image.get());
        if (study != nullptr) {
            m_linkedStudies.insert(study);
            if (const auto cached = m_virtualSliceCache.find(study); cached != m_virtualSliceCache.end())
                cached->second = nullptr;
        }
    }
    const utility::intrusive_ptr<ObjectSelection> self(this);
    // An image the selection lets go no longer keeps the selection either.
    for (const ImagePtr& old : replaced)
        EraseImageLink(old, self);
    if (AddImageLink(image, self) && study != nullptr)
        AddStudyLink(study, self);
}

bool KeyObjectSelection::LinkStudy(const StudyPtr& study)
{
    if (study == nullptr)
        return false;
    {
        std::lock_guard guard(m_lock);
        m_linkedStudies.insert(study);
    }
    return AddStudyLink(study, utility::intrusive_ptr<ObjectSelection>(this));
}

bool KeyObjectSelection::UnlinkStudy(const StudyPtr& study)
{
    if (study == nullptr)
        return false;
    std::vector<ImagePtr> taken;
    std::size_t imagesLeft = 0;
    {
        std::lock_guard guard(m_lock);
        m_linkedStudies.erase(study);
        for (auto linked = m_linkedImages.begin(); linked != m_linkedImages.end();) {
            if (Study_C::OfImage(linked->get()) == study) {
                taken.push_back(*linked);
                linked = m_linkedImages.erase(linked);
            } else {
                ++linked;
            }
        }
        ClearStudyMarks(study);
        m_virtualSliceCache.erase(study);
        const std::string studyUid = study->GetStudyInstanceUID();
        for (auto document = m_documentObjects.begin(); document != m_documentObjects.end();) {
            if (*document != nullptr && (*document)->GetStudyInstanceUID() == studyUid)
                document = m_documentObjects.erase(document);
            else
                ++document;
        }
        imagesLeft = m_linkedImages.size();
    }
    const utility::intrusive_ptr<ObjectSelection> self(this);
    for (const ImagePtr& image : taken)
        EraseImageLink(image, self);
    return RemoveStudyLink(study, self) && imagesLeft == 0;
}

void KeyObjectSelection::UnlinkAll()
{
    std::set<ImagePtr> images;
    std::set<StudyPtr> studies;
    {
        std::lock_guard guard(m_lock);
        images.swap(m_linkedImages);
        studies.swap(m_linkedStudies);
        m_virtualSliceCache.clear();
        m_references.clear();
        m_documentObjects.clear();
        m_unresolvedCount.store(-1);
    }
    // From the destructor too: the count goes up and down once more without a second deletion.
    const utility::intrusive_ptr<ObjectSelection> self(this);
    for (const ImagePtr& image : images)
        EraseImageLink(image, self);
    for (const StudyPtr& study : studies)
        RemoveStudyLink(study, self);
}

void KeyObjectSelection::ClearStudyMarks(const StudyPtr& study)
{
    if (study == nullptr)
        return;
    const std::string studyUid = study->GetStudyInstanceUID();
    for (auto reference = FirstAtOrAfter(studyUid, std::string());
         reference != m_references.end() && reference->second.studyUid == studyUid; ++reference) {
        reference->second.matched = false;
        reference->second.otherObject = false;
    }
    m_unresolvedCount.store(-1);
}

void KeyObjectSelection::MarkOtherObject(const std::string& studyUid, const std::string& sopInstanceUid)
{
    SetOtherObjectMarks(studyUid, sopInstanceUid, true);
}

void KeyObjectSelection::UnmarkOtherObject(const std::string& studyUid, const std::string& sopInstanceUid)
{
    SetOtherObjectMarks(studyUid, sopInstanceUid, false);
}

void KeyObjectSelection::SetOtherObjectMarks(const std::string& studyUid, const std::string& sopInstanceUid,
                                             bool marked)
{
    bool changed = false;
    {
        std::lock_guard guard(m_lock);
        changed =
            SetOtherObject(m_references, FirstAtOrAfter(studyUid, sopInstanceUid), studyUid, sopInstanceUid, marked);
        m_unresolvedCount.store(-1);
    }
    if (changed)
        event_KOSObjectLinkChanged.Emit(utility::intrusive_ptr<ObjectSelection>(this));
}

std::int32_t KeyObjectSelection::GetUnresolvedCount()
{
    if (const std::int32_t cached = m_unresolvedCount.load(); cached >= 0)
        return cached;
    std::lock_guard guard(m_lock);
    std::int32_t count = 0;
    for (const auto& [key, reference] : m_references)
        if (reference.IsUnresolved())
            ++count;
    m_unresolvedCount.store(count);
    return count;
}

}
