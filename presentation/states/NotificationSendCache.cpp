#include "presentation/states/NotificationSendCache.h"

#include "app/notify/NotificationManagerHolder.h"
#include "presentation/states/PresentationStatesContainer_C.h"

#include <utility>

PresentationState_C::NotificationSendCache::NotificationSendCache(PresentationStatesContainer_C* owner,
                                                                  bool collectOnly)
    : m_owner(owner), m_collectOnly(collectOnly)
{
}

PresentationState_C::NotificationSendCache::~NotificationSendCache()
{
    if (m_collectOnly)
        return;
    if (m_owner != nullptr) {
        // A code this cache holds keeps its own images and the owner's of that code are dropped:
        // what is lost is a repaint notice for images a single-image update changed meanwhile.
        for (auto& [code, images] : m_owner->TakePendingNotifications())
            m_pending.try_emplace(code, std::move(images));
    }
    Flush();
}

void PresentationState_C::NotificationSendCache::Add(std::int32_t kind, const ImagePtr& image)
{
    if (kind < 0 || kind > kLastKind || image == nullptr)
        return;
    m_pending[kFirstCode + kind].insert(image);
}

void PresentationState_C::NotificationSendCache::Flush()
{
    // Taken out before sending: receivers on this thread run inside Send.
    PendingMap pending = TakePending();
    if (m_collectOnly)
        return;
    for (const auto& [code, images] : pending) {
        auto held = std::make_shared<HeldImageSet>();
        held->held.reserve(images.size());
        for (const ImagePtr& image : images) {
            held->images.insert(image.get());
            held->held.push_back(image);
        }
        const UINT_PTR first = reinterpret_cast<UINT_PTR>(&held->images);
        NotificationManagerHolder::Get().Send(static_cast<std::uint32_t>(code), first, 0, 0, held);
    }
}

PresentationState_C::NotificationSendCache::PendingMap PresentationState_C::NotificationSendCache::
    TakePending() noexcept
{
    return std::exchange(m_pending, {});
}
