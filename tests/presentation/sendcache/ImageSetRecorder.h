#pragma once
// A receiver of the presentation-state codes 76 to 79 that records, for every delivery, the
// code, the images of the set the first argument points to (read while the delivery runs), the
// UIDs read through those images, the second argument and the thread.
#include "app/notify/CNotificationTarget.h"
#include "objectmodel/Image.h"
#include "platform/base/SystemInfo.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace sendcachetest {

using ImageSet = std::set<const odm::Image*>;

struct ImageSetDelivery {
    std::uint32_t code = 0;
    ImageSet images;
    std::set<std::string> uids;
    UINT_PTR second = 0;
    DWORD thread = 0;
};

class ImageSetRecorder final : public CNotificationTarget {
public:
    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&ImageSetRecorder::OnNotified<76>>(76U),
            NotificationEntry<&ImageSetRecorder::OnNotified<77>>(77U),
            NotificationEntry<&ImageSetRecorder::OnNotified<78>>(78U),
            NotificationEntry<&ImageSetRecorder::OnNotified<79>>(79U),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

    std::vector<ImageSetDelivery> Deliveries() const
    {
        std::lock_guard guard(m_lock);
        return m_deliveries;
    }

private:
    template <std::uint32_t Code>
    INT_PTR OnNotified(UINT_PTR first, UINT_PTR second)
    {
        ImageSetDelivery delivery{Code, {}, {}, second, ::GetCurrentThreadId()};
        if (const auto* images = reinterpret_cast<const ImageSet*>(first)) {
            delivery.images = *images;
            for (const odm::Image* image : *images)
                delivery.uids.insert(image->GetInstanceKey().uid);
        }
        std::lock_guard guard(m_lock);
        m_deliveries.push_back(std::move(delivery));
        return 1;
    }

    mutable std::mutex m_lock;
    std::vector<ImageSetDelivery> m_deliveries;
};

}
