/*
 * Answers what a thumbnail cell shows and whether its data is ready, by delegating to the
 * reference in m_object and working out a load status on demand. GetObjectInfo and GetLoadTarget
 * both run GetLoadStatus, which reuses m_cachedStatus while it still holds and otherwise asks in
 * turn about a placeholder, an MPR object's series, the DICOM object, its stored thumbnail and the
 * presentation states. Verdicts are stored through Cache, a later one overwriting an earlier one.
 * SetImage changes the reference and drops the cached status, so the next query computes it anew.
 */
#include "thumbnails/model/CThumbItemInfo.h"

#include "dicom/DicomThumbnail.h"
#include "imagedata/DICOM.h"
#include "localstudies/Studies.h"
#include "objectmodel/ImageList_C.h"
#include "studies/GlobalState.h"
#include "studies/StudyContainers.h"
#include "thumbnails/model/ThumbMPRObject.h"

#include <utility>
#include <vector>

namespace {

using LocalStudies::OnDemandLoadStatus;

// ItemStatusOf passes most enum values through by cast, and the results are compared with these
// constants, so they must stay equal to the matching numbers of OnDemandLoadStatus.
constexpr std::int32_t kLoaded = 0;
constexpr std::int32_t kNotLoaded = 1;
constexpr std::int32_t kFailed = 3;

// Items report 0 loaded, 1 not loaded and 3 failed: a status whose data another object holds, or
// that waits for a replacing object, is not loaded yet.
std::int32_t ItemStatusOf(OnDemandLoadStatus status)
{
    switch (status) {
    case OnDemandLoadStatus::Replaced:
    case OnDemandLoadStatus::WaitingForReplacement:
        return kNotLoaded;
    default:
        return static_cast<std::int32_t>(status);
    }
}

// The image answers its object's status, but for the bytes it needs itself while its object loads.
std::int32_t ItemStatusOfImage(odm::Image& image)
{
    return ItemStatusOf(static_cast<OnDemandLoadStatus>(image.GetOnDemandLoadStatus()));
}

// The stored thumbnail the image is shown by: the frame within its object and the kind (plain,
// subtracted, subtracted over the anatomy).
std::pair<std::int32_t, std::int32_t> ThumbnailKeyOf(odm::Image& image)
{
    // The stored key counts frames within the object, while the image counts from its own first
    // frame: with a first frame of 20 and a representative frame of 3 the key is 23. Without a
    // frame source the base is 0.
    const utility::intrusive_ptr<ImageData::DICOM> source = image.GetFrameSource();
    const std::int32_t frameBase = source ? source->GetFirstFrame() : 0;
    // The representative frame already answers the subtraction's chosen frame while the image is
    // shown subtracted.
    const std::int32_t frame = frameBase + image.GetRepresentativeFrame();
    if (!image.IsSubtractionActive())
        return {frame, LocalStudies::DicomThumbnail::kPlain};
    return {frame, image.GetAnatomicBackground() ? LocalStudies::DicomThumbnail::kSubtractedWithBackground
                                                 : LocalStudies::DicomThumbnail::kSubtracted};
}

ThumbObject EntryObject(const Study_C::SignatureObject& entry)
{
    using Entry = Study_C::SignatureObject;
    // Yields a null pointer when the entry's variant holds another type than its kind announces,
    // so the item keeps the announced kind with a null reference instead of std::get throwing.
    const auto held = [&entry]<class T>(std::in_place_type_t<T>) {
        const T* reference = std::get_if<T>(&entry.reference);
        return reference != nullptr ? *reference : T();
    };
    switch (entry.kind) {
    case Entry::kImage:
        return ThumbObject(std::in_place_index<ThumbObject::kImage>,
                           held(std::in_place_type<utility::intrusive_ptr<odm::Image>>));
    case Entry::kReport:
        return ThumbObject(std::in_place_index<ThumbObject::kReport>,
                           held(std::in_place_type<utility::intrusive_ptr<IReport>>));
    case Entry::kWaveform:
        return ThumbObject(std::in_place_index<ThumbObject::kWaveform>,
                           held(std::in_place_type<utility::intrusive_ptr<IWaveform>>));
    case Entry::kOtherObject:
        return ThumbObject(std::in_place_index<ThumbObject::kOtherObject>,
                           held(std::in_place_type<utility::intrusive_ptr<LocalStudies::IDicomObject>>));
    default:
        return ThumbObject();
    }
}

ThumbObject SliceObject(utility::intrusive_ptr<kos::ObjectSelection> selection, const odm::VirtualSlice& slice,
                        std::int32_t& virtualImages)
{
    switch (slice.GetKind()) {
    case odm::VirtualSlice::Kind::Image:
        return ThumbObject(std::in_place_index<ThumbObject::kKeyObjectImage>,
                           ThumbKeyObjectImage{std::move(selection), slice.GetImage()});
    case odm::VirtualSlice::Kind::VirtualImage:
        // Adds to the caller's running count and never resets it, so one counter can be passed
        // through all slices of a selection; the caller must initialise it.
        ++virtualImages;
        return ThumbObject(std::in_place_index<ThumbObject::kKeyObjectVirtualImage>,
                           ThumbKeyObjectVirtualImage{std::move(selection), slice.GetVirtualImage()});
    default:
        return ThumbObject();
    }
}

}

CThumbItemInfo::CThumbItemInfo() = default;

CThumbItemInfo::CThumbItemInfo(const CThumbItemInfo& other) = default;

CThumbItemInfo& CThumbItemInfo::operator=(const CThumbItemInfo& other) = default;

// The noexcept matters for vectors of items: on reallocation std::vector moves elements only if
// the move cannot throw, and otherwise copies them. A moved-from std::optional stays engaged, so
// the source item still carries its cached status.
CThumbItemInfo::CThumbItemInfo(CThumbItemInfo&& other) noexcept = default;

CThumbItemInfo& CThumbItemInfo::operator=(CThumbItemInfo&& other) noexcept = default;

CThumbItemInfo::CThumbItemInfo(utility::intrusive_ptr<odm::Image> image)
    : m_object(std::in_place_index<ThumbObject::kImage>, std::move(image))
{
}

CThumbItemInfo::CThumbItemInfo(utility::intrusive_ptr<IWaveform> waveform)
    : m_object(std::in_place_index<ThumbObject::kWaveform>, std::move(waveform))
{
}

CThumbItemInfo::CThumbItemInfo(utility::intrusive_ptr<kos::ObjectSelection> selection,
                               utility::intrusive_ptr<odm::Image> image)
    : m_object(std::in_place_index<ThumbObject::kKeyObjectImage>,
               ThumbKeyObjectImage{std::move(selection), std::move(image)})
{
}

CThumbItemInfo::CThumbItemInfo(ThumbObject object) : m_object(std::move(object)) {}

CThumbItemInfo::CThumbItemInfo(const Study_C::SignatureObject& entry) : m_object(EntryObject(entry)) {}

CThumbItemInfo::CThumbItemInfo(utility::intrusive_ptr<kos::ObjectSelection> selection, const odm::VirtualSlice& slice,
                               std::int32_t& virtualImages)
    : m_object(SliceObject(std::move(selection), slice, virtualImages))
{
}

CThumbItemInfo::~CThumbItemInfo()
{
    // The source object of a placeholder that was read may hold the object's last reference once
    // the placeholder goes; its release (which can close files) belongs on the store's thread.
    if (const utility::intrusive_ptr<odm::VirtualImage_C> virtualImage = m_object.GetVirtualImage()) {
        // A placeholder that is still pending is left out; only one whose read is over hands its
        // source on. Without a global state or a store, the local reference is simply dropped
        // here, on the current thread.
        if (utility::intrusive_ptr<LocalStudies::IDicomObject> source = virtualImage->GetObject();
            source && !virtualImage->IsPending()) {
            const std::shared_ptr<IGlobalState> state = IGlobalState::Existing();
            if (const utility::intrusive_ptr<LocalStudies::Studies> store = state ? state->GetLocalStudies() : nullptr)
                store->ReleaseLater(std::move(source));
        }
    }
    m_cachedStatus.reset();
}

ThumbObjectInfo CThumbItemInfo::GetObjectInfo()
{
    ThumbObjectInfo info = m_object.GetObjectInfo();
    // Overwrites whatever status the reference filled in. GetLoadStatus may write the cache, which
    // is why this method is not const.
    info.loadStatus = GetLoadStatus();
    return info;
}

ThumbLoadTarget CThumbItemInfo::GetLoadTarget()
{
    ThumbLoadTarget target = m_object.GetLoadTarget();
    target.loadStatus = GetLoadStatus();
    return target;
}

std::int32_t CThumbItemInfo::Cache(std::int32_t status, std::int64_t stamp, bool seriesBound)
{
    m_cachedStatus = CachedStatus{status, stamp, seriesBound};
    return status;
}

std::int32_t CThumbItemInfo::GetLoadStatus()
{
    if (m_cachedStatus) {
        // A status bound to no series is final for this reference: even a cached 1 is returned
        // until SetImage clears it or the item is assigned anew.
        if (!m_cachedStatus->seriesBound)
            return m_cachedStatus->status;
        // A status that depends on a series stays while it says loaded and no image was added.
        const utility::intrusive_ptr<odm::SeriesBase_C> series = m_object.GetSeries();
        // With status 0 and stamp 4, a counter still at 4 answers 0 at once, while a counter at 5
        // falls through and recomputes. A bound status of 1 or 3 is recomputed on every call,
        // since loading can progress without the counter moving.
        if (series && series->GetChangeCount() == m_cachedStatus->stamp && m_cachedStatus->status == kLoaded)
            return kLoaded;
    }
    // A placeholder has no image data of its own to show, so it counts as not loaded without its
    // source being asked.
    if (m_object.GetVirtualImage())
        return Cache(kNotLoaded, 0);

    const utility::intrusive_ptr<odm::Image> image = m_object.GetImage();
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = m_object.GetDicomObject();
    if (!object) {
        if (m_object.GetType() != ThumbObjectType::MPR)
            return Cache(kLoaded, 0);
        // An MPR object whose first point group names no series has nothing to wait for.
        const utility::intrusive_ptr<odm::SeriesBase_C> series = m_object.GetSeries();
        if (!series)
            return Cache(kLoaded, 0);
        // Read before the images are inspected: if one is added meanwhile, the stored stamp is
        // already outdated and the next call recomputes.
        const std::int64_t changes = series->GetChangeCount();
        if (series->HasVirtualImages())
            return Cache(kNotLoaded, changes, true);
        const utility::intrusive_ptr<odm::ImageList_C> images = series->GetImageList();
        // The middle image answers for the whole series; the status of the other images is not
        // looked at.
        if (const utility::intrusive_ptr<odm::Image> middle = images ? images->GetMiddle() : nullptr)
            return Cache(ItemStatusOfImage(*middle), changes, true);
        return Cache(kLoaded, 0);
    }

    // Cached before the finer checks below, so the paths that return it unchanged need no further
    // store. The image is asked in preference to its object, because it may already have the bytes
    // it needs while the object is still loading.
    const std::int32_t status =
        Cache(image ? ItemStatusOfImage(*image) : ItemStatusOf(object->GetOnDemandLoadStatus()), 0);
    // Only 1 ends the query here. A failed image goes on, because a presentation state that is
    // still loading turns its 3 into 1.
    if (!image || status == kNotLoaded)
        return status;
    if (status == kLoaded && object->HasDeferredThumbnails()) {
        // The object writes its stored thumbnails only after its data were loaded on demand: until
        // the one this cell shows is there, the cell still waits.
        const auto [frame, kind] = ThumbnailKeyOf(*image);
        // The object being loaded is not enough: if frame 23 is shown subtracted, a stored plain
        // thumbnail of frame 23 does not count, as the kind must match too.
        if (!object->FindThumbnail(frame, kind))
            return Cache(kNotLoaded, 0);
    }
    return StatusWithPresentationStates(image, status);
}

std::int32_t CThumbItemInfo::StatusWithPresentationStates(const utility::intrusive_ptr<odm::Image>& image,
                                                          std::int32_t status)
{
    const utility::intrusive_ptr<Study_C> study = Study_C::OfImage(image.get());
    if (!study)
        return status;
    // A failure is only remembered, not returned at once, because a state still loading outranks
    // it wherever it stands in the list: states 0, 3, 1 give 1, while 0, 3, 0 give 3.
    bool failed = false;
    for (const utility::intrusive_ptr<LocalStudies::IDicomObject>& state :
         study->GetPresentationStates().GetStatesForImage(image)) {
        if (!state)
            continue;
        const std::int32_t stateStatus = ItemStatusOf(state->GetOnDemandLoadStatus());
        if (stateStatus == kFailed)
            failed = true;
        else if (stateStatus != kLoaded)
            return Cache(kNotLoaded, 0);
    }
    // With no failure the caller's status stands, and it is already in the cache.
    return failed ? Cache(kFailed, 0) : status;
}

void CThumbItemInfo::SetImage(utility::intrusive_ptr<odm::Image> image)
{
    if (utility::intrusive_ptr<kos::ObjectSelection> selection = m_object.GetKeyObjectSelection()) {
        if (auto* pair = std::get_if<ThumbObject::kKeyObjectImage>(&m_object))
            pair->image = std::move(image);
        else
            m_object = ThumbObject(std::in_place_index<ThumbObject::kKeyObjectImage>,
                                   ThumbKeyObjectImage{std::move(selection), std::move(image)});
    } else if (!m_object.ReplaceImage(image)) {
        m_object = ThumbObject(std::in_place_index<ThumbObject::kImage>, std::move(image));
    }
    // Without this, a placeholder's cached 1, which is bound to no series, would keep being
    // returned for the image that replaced it.
    m_cachedStatus.reset();
}

std::unique_ptr<DragThumbItem> CThumbItemInfo::Clone() const
{
    return std::make_unique<CThumbItemInfo>(*this);
}

std::int32_t CThumbItemInfo::GetType() const
{
    return static_cast<std::int32_t>(m_object.GetType());
}

utility::intrusive_ptr<::ThumbMPRObject> CThumbItemInfo::GetMPR() const
{
    utility::intrusive_ptr<CMeasurement> measurement = m_object.GetMPR();
    if (!measurement)
        return nullptr;
    // Two calls give two distinct wrappers around the same measurement, so their pointers cannot
    // be compared to tell whether two items show the same MPR object.
    return thumbnails::ThumbMPRObject::Create(std::move(measurement));
}

utility::intrusive_ptr<odm::Image> CThumbItemInfo::GetImage() const
{
    return m_object.GetImage();
}

utility::intrusive_ptr<odm::SeriesBase_C> CThumbItemInfo::GetSeries() const
{
    return m_object.GetSeries();
}

utility::intrusive_ptr<odm::VirtualImage_C> CThumbItemInfo::GetVirtualImage() const
{
    return m_object.GetVirtualImage();
}

utility::intrusive_ptr<IWaveform> CThumbItemInfo::GetWaveform() const
{
    return m_object.GetWaveform();
}

utility::intrusive_ptr<kos::ObjectSelection> CThumbItemInfo::GetKeyObjectSelection() const
{
    return m_object.GetKeyObjectSelection();
}

odm::VirtualSlice CThumbItemInfo::ToVirtualSlice() const
{
    return m_object.ToVirtualSlice();
}
