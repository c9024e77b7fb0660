/*
 * Carries the study model's notifications over the process's notification manager in both
 * directions. A send passes the text's address and the value as the manager's two arguments. A
 * registered function is wrapped in a receiver object whose handler turns those arguments back
 * into text and value. The sender owns these wrappers, and each one leaves the manager when it is
 * destroyed.
 */
#include "app/notify/ManagerNotificationSender.h"

#include "app/notify/NotificationManagerHolder.h"

// A receiver of one code whose handler is a function; its map is its own.
class ManagerNotificationSender::FunctionReceiver final : public CNotificationTarget {
public:
    // The map points into this object's own entries, so a receiver must keep its address; the
    // sender therefore holds it through a unique_ptr.
    FunctionReceiver(std::uint32_t code, Receiver receiver)
        : m_entries{NotificationMapEntry{code, &Handle}, kEndOfNotificationMap},
          m_map{&CNotificationTarget::RootNotificationMap(), m_entries},
          m_code(code),
          m_receiver(std::move(receiver))
    {
    }
    ~FunctionReceiver() override
    {
        // Asks Existing, because Get would make a new manager just to unregister after the old one
        // was taken.
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
    }

    const NotificationMap& GetNotificationMap() const override { return m_map; }

private:
    static INT_PTR Handle(CNotificationTarget& target, UINT_PTR first, UINT_PTR second)
    {
        auto& self = static_cast<FunctionReceiver&>(target);
        static const std::string kNoText;
        // A first argument of 0 reaches the function as an empty text, never as a null reference.
        const auto* text = first != 0 ? reinterpret_cast<const std::string*>(first) : &kNoText;
        self.m_receiver(static_cast<std::int32_t>(self.m_code), *text, static_cast<std::int64_t>(second));
        return 1;
    }

    NotificationMapEntry m_entries[2];
    NotificationMap m_map;
    std::uint32_t m_code;
    Receiver m_receiver;
};

ManagerNotificationSender::ManagerNotificationSender() = default;
ManagerNotificationSender::~ManagerNotificationSender() = default;

void ManagerNotificationSender::Send(std::int32_t code, const std::string& text, std::int64_t value)
{
    if (code < 0)
        return;
    NotificationManagerHolder::Get().Send(static_cast<std::uint32_t>(code), reinterpret_cast<UINT_PTR>(&text),
                                          static_cast<UINT_PTR>(value));
}

void ManagerNotificationSender::RegisterReceiver(std::int32_t code, Receiver receiver)
{
    if (code < 0 || !receiver)
        return;
    auto made = std::make_unique<FunctionReceiver>(static_cast<std::uint32_t>(code), std::move(receiver));
    // Registered before m_lock is taken, so the manager is not called under it. If push_back
    // throws, `made` still owns the receiver and its destructor unregisters it.
    NotificationManagerHolder::Get().Register(*made);
    std::lock_guard guard(m_lock);
    m_receivers.push_back(std::move(made));
}

void InstallManagerNotificationSender()
{
    NotificationSender::Register(std::make_shared<ManagerNotificationSender>());
}
