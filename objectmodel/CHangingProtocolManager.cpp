/*
 * Keeps the criteria tag set, built on first demand and extended afterwards, and holds the
 * registered manager under a lock of its own.
 */
#include "objectmodel/CHangingProtocolManager.h"

#include <utility>

namespace {

std::mutex g_managerLock;  // Guards g_manager.
std::shared_ptr<CHangingProtocolManager> g_manager;

}

void CHangingProtocolManager::ReloadCriteria(bool force, const CHangingProtocol* protocol)
{
    std::scoped_lock guard(m_protocolLock, m_criteriaLock);
    if (force || !m_criteriaBuilt) {
        m_criteriaTags.clear();
        AddCriteriaTags(nullptr, m_criteriaTags);
        m_criteriaBuilt = true;
    } else if (protocol != nullptr) {
        // Reached only when no rebuild took place, since a rebuild already covers every protocol.
        AddCriteriaTags(protocol, m_criteriaTags);
    }
}

void CHangingProtocolManager::CollectCriteriaTags(CHangingProtocolManager& manager, TagSet& tags)
{
    manager.ReloadCriteria(false, nullptr);
    // The protocol lock alone is enough to read the tags, because writers hold both locks.
    std::lock_guard guard(manager.m_protocolLock);
    // An equal tag (by the set's order) already there stays as it is.
    for (const odm::CDcmTagEx& tag : manager.m_criteriaTags)
        tags.insert(tag);
}

void CHangingProtocolManager::Register(std::shared_ptr<CHangingProtocolManager> manager)
{
    // Declared outside the locked block so that a manager released here is destroyed after the
    // lock is free.
    std::shared_ptr<CHangingProtocolManager> previous;
    {
        std::lock_guard guard(g_managerLock);
        previous = std::exchange(g_manager, std::move(manager));
    }
}

std::shared_ptr<CHangingProtocolManager> CHangingProtocolManager::GetApplicationManager()
{
    std::lock_guard guard(g_managerLock);
    return g_manager;
}
