#pragma once
// A signature container for tests: it keeps every adapter handed to it, and reads the adapter's
// identifiers as the real container does when it enters an object's signatures.
#include "objectmodel/DatasetAdapter.h"
#include "objectmodel/SignatureContainer.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qvtest {

class SigRecordingContainer final : public sig::Container {
public:
    bool AddObject(utility::intrusive_ptr<sig::DatasetAdapter> adapter) override
    {
        const std::string uid = adapter ? adapter->GetSOPInstanceUID() : std::string();
        std::lock_guard guard(m_lock);
        m_added.push_back(std::move(adapter));
        m_uids.push_back(uid);
        return true;
    }
    void UpdateObjects(const std::vector<utility::intrusive_ptr<sig::DatasetAdapter>>&, const std::string&) override {}

    std::vector<utility::intrusive_ptr<sig::DatasetAdapter>> Added() const
    {
        std::lock_guard guard(m_lock);
        return m_added;
    }
    std::vector<std::string> AddedUids() const
    {
        std::lock_guard guard(m_lock);
        return m_uids;
    }
    void Clear()
    {
        std::lock_guard guard(m_lock);
        m_added.clear();
        m_uids.clear();
    }

private:
    mutable std::mutex m_lock;  // Guards m_added and m_uids.
    std::vector<utility::intrusive_ptr<sig::DatasetAdapter>> m_added;
    std::vector<std::string> m_uids;
};

// Installs a container for the test's scope and removes it afterwards.
class SigContainerScope {
public:
    explicit SigContainerScope(std::shared_ptr<sig::Container> container) { sig::Container::Register(std::move(container)); }
    ~SigContainerScope() { sig::Container::Register(nullptr); }
    SigContainerScope(const SigContainerScope&) = delete;
    SigContainerScope& operator=(const SigContainerScope&) = delete;
};

}
