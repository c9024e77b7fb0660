#pragma once
// The measurement notifications the commands send, recorded on the registering thread in order:
// code 40 when the tool changed, 69 when the measurements or the edit changed, 112 when the list
// changed and 113 when a label text changed.
#include "app/notify/CNotificationTarget.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace commandstest {

// Notification codes in the order they were sent.
using Codes = std::vector<std::uint32_t>;

class CommandNotifications final : public CNotificationTarget {
public:
    CommandNotifications() { NotificationManagerHolder::Get().Register(*this); }
    ~CommandNotifications() override { NotificationManagerHolder::Get().Unregister(*this); }
    CommandNotifications(const CommandNotifications&) = delete;
    CommandNotifications& operator=(const CommandNotifications&) = delete;

    const NotificationMap& GetNotificationMap() const override
    {
        static constexpr NotificationMapEntry entries[] = {
            NotificationEntry<&CommandNotifications::OnTool>(NotificationCode::MeasurementToolChanged),
            NotificationEntry<&CommandNotifications::OnChanged>(NotificationCode::MeasurementsChanged),
            NotificationEntry<&CommandNotifications::OnListChanged>(NotificationCode::MeasurementListChanged),
            NotificationEntry<&CommandNotifications::OnLabel>(NotificationCode::AnnotationsChanged),
            kEndOfNotificationMap,
        };
        static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
        return map;
    }

    std::vector<std::uint32_t> Take() { return std::exchange(m_codes, {}); }

private:
    INT_PTR OnTool(UINT_PTR, UINT_PTR) { return Record(40); }
    INT_PTR OnChanged(UINT_PTR, UINT_PTR) { return Record(69); }
    INT_PTR OnListChanged(UINT_PTR, UINT_PTR) { return Record(112); }
    INT_PTR OnLabel(UINT_PTR, UINT_PTR) { return Record(113); }
    INT_PTR Record(std::uint32_t code)
    {
        m_codes.push_back(code);
        return 1;
    }

    std::vector<std::uint32_t> m_codes;
};

}
