#include "presentation/states/NotificationSendCache.h"

PresentationState_C::NotificationSendCache::NotificationSendCache(PresentationStatesContainer_C* owner,
                                                                  bool collectOnly)
    : m_owner(owner), m_collectOnly(collectOnly)
{
}

PresentationState_C::NotificationSendCache::~NotificationSendCache() = default;

void PresentationState_C::NotificationSendCache::Add(std::int32_t /*kind*/, const ImagePtr& /*image*/) {}

void PresentationState_C::NotificationSendCache::Flush()
{
    m_pending.clear();
}

PresentationState_C::NotificationSendCache::PendingMap PresentationState_C::NotificationSendCache::
    TakePending() noexcept
{
    return std::exchange(m_pending, {});
}
