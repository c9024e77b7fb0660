#include "presentation/states/ImagePresentationStatesContainer_C.h"

#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/CPresentationStateOverlay.h"
#include "objectmodel/CPresentationStateShutter.h"
#include "objectmodel/CShutter.h"
#include "objectmodel/CShutterBase.h"
#include "objectmodel/COverlayPRObject.h"
#include "objectmodel/Image.h"
#include "objectmodel/Slice_C.h"

#include <algorithm>

namespace {

bool IsObjectLoaded(const PresentationState_C& state)
{
    const PresentationState_C::ObjectPtr& object = state.GetObject();
    return object != nullptr && object->GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Loaded;
}

// A filed module gives way to an equal one only while its own object is still on its way: the
// equal module then comes from a second reading of that object.
bool IsObjectAwaited(const PresentationState_C& state)
{
    const PresentationState_C::ObjectPtr& object = state.GetObject();
    if (object == nullptr)
        return false;
    const LocalStudies::OnDemandLoadStatus status = object->GetOnDemandLoadStatus();
    return status == LocalStudies::OnDemandLoadStatus::Waiting || status == LocalStudies::OnDemandLoadStatus::Replaced;
}

// An image standing for its whole object (frame -1) counts as its first frame.
bool ActsOnFrame(const PresentationState_C& state, std::int32_t imageFrame)
{
    const std::vector<std::int32_t>& frames = state.GetReferencedFrames();
    if (frames.empty())
        return true;
    const auto holds = [&frames](std::int32_t frame) {
        return std::find(frames.begin(), frames.end(), frame) != frames.end();
    };
    return (imageFrame == -1 && holds(0)) || holds(imageFrame);
}

}

ImagePresentationStatesContainer_C::ImagePresentationStatesContainer_C() = default;

ImagePresentationStatesContainer_C::~ImagePresentationStatesContainer_C()
{
    ClearStates();
    // m_seriesKey releases its mapped number as it is destroyed.
}

bool ImagePresentationStatesContainer_C::AddState(const StatePtr& state)
{
    if (state == nullptr)
        return false;
    std::lock_guard guard(m_lock);
    ++m_version;
    if (m_seriesKey.GetUID().empty())
        m_seriesKey.SetUID(state->GetReferencedSeriesUID());
    if (m_sopInstanceUid.empty())
        m_sopInstanceUid = state->GetReferencedImageUID();
    if (state->GetReferencedImageUID() != m_sopInstanceUid)
        return false;

    std::vector<std::int32_t> frames = state->GetReferencedFrames();
    if (frames.empty())
        frames.push_back(-1);
    const PresentationStateKey key = MakeStateKey(*state);
    for (const std::int32_t frame : frames) {
        StateMap& entry = m_frames[frame];
        const auto [filed, inserted] = entry.try_emplace(key, state);
        if (!inserted) {
            if (!IsObjectAwaited(*filed->second))
                continue;
            filed->second = state;
        }
        if (state->GetKind() == PresentationState_C::kKindShutter)
            AddBitmapShutters(state);
        else if (state->GetKind() == PresentationState_C::kKindOverlay)
            AddOverlayObject(state);
    }
    return true;
}

void ImagePresentationStatesContainer_C::Apply(const ImagePtr& image, odm::NotificationSendCache_I* cache)
{
    std::lock_guard guard(m_lock);
    if (m_frames.empty() || image == nullptr || image->GetAppliedPresentationStateVersion() == m_version)
        return;
    const odm::ImageInstanceKey* key = ChooseKey(*image);
    if (key == nullptr)
        return;
    bool changed = false;
    for (StateMap* entry : ChooseEntries(key->frame))
        changed = ApplyStates(image, *entry, cache) || changed;
    // Only a module that changed the image settles the version: modules that were not ready
    // are tried again by the next call.
    if (changed)
        image->ExchangeAppliedPresentationStateVersion(m_version);
}

std::vector<ImagePresentationStatesContainer_C::ObjectPtr> ImagePresentationStatesContainer_C::GetPendingObjects(
    const ImagePtr& image)
{
    std::vector<ObjectPtr> pending;
    std::lock_guard guard(m_lock);
    if (m_frames.empty() || image == nullptr)
        return pending;
    const odm::ImageInstanceKey* key = ChooseKey(*image);
    if (key == nullptr)
        return pending;
    for (StateMap* entry : ChooseEntries(key->frame))
        for (const auto& [stateKey, state] : *entry)
            if (state->GetObject() != nullptr && !IsObjectLoaded(*state))
                pending.push_back(state->GetObject());
    return pending;
}

void ImagePresentationStatesContainer_C::LinkBitmapShutters()
{
    std::lock_guard guard(m_lock);
    for (const auto& listed : m_bitmapShutters) {
        const odm::CBitmapShutter& shutter = *listed.second;
        for (const auto& overlay : m_overlayObjects)
            overlay.second->MovePlaneToSeparateSet(static_cast<std::int32_t>(shutter.overlayGroup),
                                                   shutter.presentationGrey, shutter.presentationColor);
    }
    m_bitmapShutters.clear();
    m_overlayObjects.clear();
}

PresentationStateKey ImagePresentationStatesContainer_C::MakeStateKey(const PresentationState_C& state)
{
    return {state.GetKind(), state.GetObjectSOPInstanceUID(), state.GetItemIndex(), state.GetCreationDate(),
            state.GetCreationTime()};
}

std::string ImagePresentationStatesContainer_C::GetSopInstanceUid() const
{
    std::lock_guard guard(m_lock);
    return m_sopInstanceUid;
}

std::int32_t ImagePresentationStatesContainer_C::GetVersion() const
{
    std::lock_guard guard(m_lock);
    return m_version;
}

const odm::ImageInstanceKey* ImagePresentationStatesContainer_C::ChooseKey(const odm::Image& image) const
{
    if (image.GetInstanceKey().uid == m_sopInstanceUid)
        return &image.GetInstanceKey();
    if (image.GetSopInstanceKey().uid == m_sopInstanceUid)
        return &image.GetSopInstanceKey();
    return nullptr;
}

std::vector<ImagePresentationStatesContainer_C::StateMap*> ImagePresentationStatesContainer_C::ChooseEntries(
    std::int32_t frame)
{
    std::vector<StateMap*> entries;
    if (m_frames.empty())
        return entries;
    if (frame == -1) {
        // The smallest frame index: the all-frames entry when there is one, else the lowest frame.
        entries.push_back(&m_frames.begin()->second);
        return entries;
    }
    if (const auto own = m_frames.find(frame); own != m_frames.end())
        entries.push_back(&own->second);
    if (const auto all = m_frames.find(-1); all != m_frames.end())
        entries.push_back(&all->second);
    return entries;
}

bool ImagePresentationStatesContainer_C::ApplyStates(const ImagePtr& image, StateMap& states,
                                                     odm::NotificationSendCache_I* cache)
{
    if (image->GetAppliedPresentationStateVersion() == m_version)
        return false;
    // Only slices keep the exclusive modules that act on them.
    const utility::intrusive_ptr<Slice_C> slice = utility::dynamic_pointer_cast<Slice_C>(image);
    // The frame test uses the image's own key also when the container matched its instance key.
    const std::int32_t imageFrame = image->GetInstanceKey().frame;
    std::int32_t lastKind = 0;
    bool result = false;
    for (const auto& [key, state] : states) {
        if (state->IsAppliedTo(image)) {
            lastKind = state->GetKind();
            continue;
        }
        // The states come kind by kind, newest first: an older exclusive state of a kind that is
        // served already stays out.
        if (state->IsExclusive() && state->GetKind() == lastKind)
            continue;
        if (!IsObjectLoaded(*state)) {
            // A module whose object is still to come changes nothing (some queue their notice);
            // lastKind stays, so that an older module of its kind may act meanwhile.
            static_cast<void>(state->ApplyToImage(image, cache));
            continue;
        }
        lastKind = state->GetKind();
        if (ActsOnFrame(*state, imageFrame) && slice != nullptr && slice->ApplyPresentationStateModule(state, cache))
            result = true;
    }
    return result;
}

void ImagePresentationStatesContainer_C::AddBitmapShutters(const StatePtr& state)
{
    const auto* module = dynamic_cast<const CPresentationStateShutter*>(state.get());
    const odm::CShutter* shutter = module != nullptr ? module->GetShutter() : nullptr;
    if (shutter == nullptr)
        return;
    for (const std::unique_ptr<odm::CShutterBase>& shape : shutter->GetShapes())
        if (auto* bitmap = dynamic_cast<odm::CBitmapShutter*>(shape.get()))
            m_bitmapShutters.emplace_back(state, bitmap);
}

void ImagePresentationStatesContainer_C::AddOverlayObject(const StatePtr& state)
{
    const auto* module = dynamic_cast<const CPresentationStateOverlay*>(state.get());
    if (odm::COverlayPRObject* overlay = module != nullptr ? module->GetOverlayObject() : nullptr)
        m_overlayObjects.emplace_back(state, overlay);
}

void ImagePresentationStatesContainer_C::ClearStates()
{
    std::lock_guard guard(m_lock);
    m_frames.clear();
    m_bitmapShutters.clear();
    m_overlayObjects.clear();
}
