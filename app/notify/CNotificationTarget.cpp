#include "app/notify/CNotificationTarget.h"

#include "app/notify/NotificationManagerHolder.h"

namespace {

constexpr NotificationMapEntry kRootEntries[] = {kEndOfNotificationMap};
constexpr NotificationMap kRootMap{nullptr, kRootEntries};

}

CNotificationTarget::CNotificationTarget() : m_context(GetThreadNotificationContext()) {}

CNotificationTarget::CNotificationTarget(const CNotificationTarget&) : CNotificationTarget() {}

CNotificationTarget::~CNotificationTarget()
{
    // Here the object is only a CNotificationTarget, so this removes the codes of the empty
    // root map: nothing. Every receiver class unregisters itself in its own destructor. No
    // manager is made for it.
    if (CNotificationManager* manager = NotificationManagerHolder::Existing())
        manager->Unregister(*this);
}

const NotificationMap& CNotificationTarget::GetNotificationMap() const
{
    return kRootMap;
}

const NotificationMap& CNotificationTarget::RootNotificationMap()
{
    return kRootMap;
}
