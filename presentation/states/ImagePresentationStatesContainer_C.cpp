#include "presentation/states/ImagePresentationStatesContainer_C.h"

ImagePresentationStatesContainer_C::ImagePresentationStatesContainer_C() = default;

ImagePresentationStatesContainer_C::~ImagePresentationStatesContainer_C() = default;

bool ImagePresentationStatesContainer_C::AddState(const StatePtr& /*state*/)
{
    return false;
}

void ImagePresentationStatesContainer_C::Apply(const ImagePtr& /*image*/, odm::NotificationSendCache_I* /*cache*/) {}

std::vector<ImagePresentationStatesContainer_C::ObjectPtr> ImagePresentationStatesContainer_C::GetPendingObjects(
    const ImagePtr& /*image*/)
{
    return {};
}

void ImagePresentationStatesContainer_C::LinkBitmapShutters() {}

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
