#include "presentation/states/PresentationStatesContainer_C.h"

#include "studies/Study_C.h"

PresentationStatesContainer_C::PresentationStatesContainer_C() : m_pendingNotifications(this, true) {}

PresentationStatesContainer_C::~PresentationStatesContainer_C() = default;

bool PresentationStatesContainer_C::AddPresentationState(const ObjectPtr& /*object*/)
{
    return false;
}

void PresentationStatesContainer_C::UpdateImage(const ImagePtr& /*image*/) {}

void PresentationStatesContainer_C::ApplyToAddedImage(const ImagePtr& /*image*/) {}

void PresentationStatesContainer_C::ApplyToStudy(const StudyPtr& /*study*/) {}

void PresentationStatesContainer_C::ApplyToAllSeries(Study_C& study)
{
    ApplyToStudy(StudyPtr(&study));
}

std::vector<PresentationStatesContainer_C::ObjectPtr> PresentationStatesContainer_C::GetStatesForImage(
    const ImagePtr& /*image*/)
{
    return {};
}

void PresentationStatesContainer_C::Clear() {}

PresentationState_C::NotificationSendCache::PendingMap PresentationStatesContainer_C::TakePendingNotifications()
{
    std::lock_guard guard(m_lock);
    return m_pendingNotifications.TakePending();
}

ImagePresentationStatesContainer_C* PresentationStatesContainer_C::FindImageContainer(const odm::Image& /*image*/)
{
    return nullptr;
}
