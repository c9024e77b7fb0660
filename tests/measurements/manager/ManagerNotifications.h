#pragma once
// The measurement notifications, recorded in order on the registering thread: 40 the tool
// changed, 69 the measurements or the edit changed, 112 the list changed, 113 a label text
// changed, 120 the measured values or the hit state of the edit changed. A test that looks at
// only some of them names those it keeps.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <utility>
#include <vector>

namespace managertest {

// Notification codes in the order they were sent.
using Codes = std::vector<std::uint32_t>;

class ManagerNotifications : public CNotificationTarget {
public:
    ManagerNotifications() : ManagerNotifications({40, 69, 112, 113, 120}) {}
    explicit ManagerNotifications(std::initializer_list<std::uint32_t> kept) : m_kept(kept)
    {
        NotificationManagerHolder::Get().Register(*this);
    }
    ~ManagerNotifications() override { NotificationManagerHolder::Get().Unregister(*this); }
    ManagerNotifications(const ManagerNotifications&) = delete;
    ManagerNotifications& operator=(const ManagerNotifications&) = delete;

    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&ManagerNotifications::OnTool>(NotificationCode::MeasurementToolChanged),
            NotificationEntry<&ManagerNotifications::OnChanged>(NotificationCode::MeasurementsChanged),
            NotificationEntry<&ManagerNotifications::OnListChanged>(NotificationCode::MeasurementListChanged),
            NotificationEntry<&ManagerNotifications::OnLabel>(NotificationCode::AnnotationsChanged),
            NotificationEntry<&ManagerNotifications::OnValues>(NotificationCode::MeasuredValuesChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

    // The codes kept since the last call.
    Codes Take()
    {
        std::lock_guard guard(m_lock);
        return std::exchange(m_codes, {});
    }

private:
    INT_PTR OnTool(UINT_PTR, UINT_PTR) { return Record(40); }
    INT_PTR OnChanged(UINT_PTR, UINT_PTR) { return Record(69); }
    INT_PTR OnListChanged(UINT_PTR, UINT_PTR) { return Record(112); }
    INT_PTR OnLabel(UINT_PTR, UINT_PTR) { return Record(113); }
    INT_PTR OnValues(UINT_PTR, UINT_PTR) { return Record(120); }
    INT_PTR Record(std::uint32_t code)
    {
        if (std::find(m_kept.begin(), m_kept.end(), code) == m_kept.end())
            return 1;
        std::lock_guard guard(m_lock);
        m_codes.push_back(code);
        return 1;
    }

    const std::vector<std::uint32_t> m_kept;
    std::mutex m_lock;
    Codes m_codes;
};

}
