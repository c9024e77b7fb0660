#pragma once
// What the series-building tests need besides the common series stand-ins: a signature
// container that records the objects whose signatures it is asked to read again, registered for
// the life of a guard, and a stored object whose SOP Instance UID and load status the test sets.
#include "objectmodel/DatasetAdapter.h"
#include "objectmodel/DicomObjectDatasetAdapter.h"
#include "objectmodel/SignatureContainer.h"
#include "tests/objectmodel/SeriesStandIns.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace buildingtest {

class UpdateRecordingContainer final : public sig::Container {
public:
    struct Update {
        std::vector<utility::intrusive_ptr<LocalStudies::IDicomObject>> objects;
        std::string reference;
    };

    bool AddObject(utility::intrusive_ptr<sig::DatasetAdapter>) override { return true; }
    void UpdateObjects(const std::vector<utility::intrusive_ptr<sig::DatasetAdapter>>& adapters,
                       const std::string& reference) override
    {
        Update update;
        update.reference = reference;
        for (const auto& adapter : adapters) {
            const auto* objectAdapter = dynamic_cast<const sig::DicomObjectDatasetAdapter*>(adapter.get());
            update.objects.push_back(objectAdapter != nullptr ? objectAdapter->GetObject() : nullptr);
        }
        std::lock_guard guard(m_lock);
        m_updates.push_back(std::move(update));
    }

    [[nodiscard]] std::vector<Update> Updates() const
    {
        std::lock_guard guard(m_lock);
        return m_updates;
    }

private:
    mutable std::mutex m_lock;
    std::vector<Update> m_updates;
};

// Registers a recording container for its lifetime.
class ContainerGuard {
public:
    ContainerGuard() : container(std::make_shared<UpdateRecordingContainer>()) { sig::Container::Register(container); }
    ~ContainerGuard() { sig::Container::Register(nullptr); }
    ContainerGuard(const ContainerGuard&) = delete;
    ContainerGuard& operator=(const ContainerGuard&) = delete;

    UpdateRecordingContainer* operator->() const { return container.get(); }

    std::shared_ptr<UpdateRecordingContainer> container;
};

// A stored object with a UID and a load status of the test's choosing.
inline utility::intrusive_ptr<seriesstandin::StandInObject> MakeStatusObject(const std::string& uid,
                                                                          LocalStudies::OnDemandLoadStatus status)
{
    utility::intrusive_ptr<seriesstandin::StandInObject> object(new seriesstandin::StandInObject(seriesstandin::kCtImageStorage, uid));
    object->SetOnDemandLoadStatus(status);
    return object;
}

}
