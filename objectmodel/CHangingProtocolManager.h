#pragma once
// The application's hanging-protocol manager as the object model sees it: the set of extended
// tags that the matching criteria of its protocols test, built from the protocols on demand.
// The hanging-protocol subsystem derives the real manager from this class (it knows the
// protocols) and registers it at start-up; until then there is no manager and no criteria tag.
//
// Locks: the protocol lock comes before the criteria lock; ReloadCriteria takes both.
#include "objectmodel/CDcmTagEx.h"

#include <memory>
#include <mutex>
#include <set>

class CHangingProtocol;

class CHangingProtocolManager {
public:
    using TagSet = std::set<odm::CDcmTagEx>;

    CHangingProtocolManager() = default;
    CHangingProtocolManager(const CHangingProtocolManager&) = delete;
    CHangingProtocolManager& operator=(const CHangingProtocolManager&) = delete;
    virtual ~CHangingProtocolManager() = default;

    // Under both locks: when forced or not built yet, the tag set is emptied and rebuilt from
    // every protocol and marked built; otherwise the tags of `protocol` (when given) are added.
    void ReloadCriteria(bool force, const CHangingProtocol* protocol);

    // Adds the manager's criteria tags to `tags` (building them first when needed); never
    // removes a tag, and a tag already there is not duplicated.
    static void CollectCriteriaTags(CHangingProtocolManager& manager, TagSet& tags);

    std::recursive_mutex& GetProtocolLock() const { return m_protocolLock; }

    // Installs the application's manager (null unregisters).
    static void Register(std::shared_ptr<CHangingProtocolManager> manager);
    // The installed manager, or null.
    static std::shared_ptr<CHangingProtocolManager> GetApplicationManager();

protected:
    // Adds the criteria tags of `protocol`, or of every protocol when null. Called with both
    // locks held.
    virtual void AddCriteriaTags(const CHangingProtocol* protocol, TagSet& tags) = 0;

private:
    mutable std::recursive_mutex m_protocolLock;  // Guards the protocols of the derived manager.
    // Taken after m_protocolLock. Writers of the two below hold both locks, readers either.
    mutable std::recursive_mutex m_criteriaLock;
    TagSet m_criteriaTags;
    bool m_criteriaBuilt = false;
};
