#include "objectmodel/DicomObjectDatasetAdapter.h"

#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/OnDemandLoader.h"
#include "objectmodel/SignatureContainer.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <mutex>
#include <new>
#include <utility>

namespace sig {
namespace {

using LocalStudies::OnDemandLoadStatus;

// Holds a counted reference to the object's stripped data set; the last reference hands the
// data set back to the store.
class StrippedDatasetProvider final : public DatasetOwner::Provider {
public:
    explicit StrippedDatasetProvider(utility::intrusive_ptr<LocalStudies::IDataset> dataset)
        : m_dataset(std::move(dataset))
    {
    }
    DcmDataset* Dataset() override { return m_dataset ? m_dataset->GetDcmDataset() : nullptr; }

private:
    utility::intrusive_ptr<LocalStudies::IDataset> m_dataset;
};

// Holds the object's whole file read into memory.
class DatasetFromFileProvider final : public DatasetOwner::Provider {
public:
    DcmFileFormat& File() { return m_file; }
    // The store reports a failed read without marking the file format, so the failure is
    // remembered here: a file that could not be read exposes no data set rather than an empty one.
    void MarkReadFailed() { m_readFailed = true; }
    DcmDataset* Dataset() override
    {
        if (m_readFailed || m_file.error().bad())
            return nullptr;
        return m_file.getDataset();
    }

private:
    DcmFileFormat m_file;
    bool m_readFailed = false;
};

// One background load of the adapter's object. The completion runs on a loader thread; the
// destructor withdraws the request and waits for a task of it that is running, so the
// completion never outlives the token.
class TaskToken final : public DatasetAdapter::LoadToken::Token {
public:
    TaskToken(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object,
              const utility::intrusive_ptr<DatasetAdapter>& adapter)
    {
        // Held while the request is queued: a completion that arrives before the handle is stored
        // waits here, so it always clears a stored handle.
        std::lock_guard guard(m_lock);
        m_request = OnDemandLoad::LoadObject(
            object, [this, object, adapter] { OnLoaded(*object, adapter); }, OnDemandLoad::kPriorityMiddle);
    }

    TaskToken(const TaskToken&) = delete;
    TaskToken& operator=(const TaskToken&) = delete;

    ~TaskToken() override
    {
        OnDemandLoad::RequestHandle request;
        {
            std::lock_guard guard(m_lock);
            request = std::exchange(m_request, {});
        }
        // Outside the lock: a running completion takes it before it ends.
        OnDemandLoad::CancelObjectRequest(std::move(request));
    }

    bool IsLoaded() override
    {
        std::lock_guard guard(m_lock);
        return m_loaded;
    }

private:
    void OnLoaded(LocalStudies::IDicomObject& object, const utility::intrusive_ptr<DatasetAdapter>& adapter)
    {
        // The loaded object may carry values its stored data set left in the file, which the
        // signatures read before could not cover: let the container read them again.
        if (object.HasDeferredValues()) {
            if (const std::shared_ptr<Container> container = Container::GetApplicationContainer())
                container->AddObject(adapter);
        }
        std::lock_guard guard(m_lock);
        m_request.Clear();
        m_loaded = true;
    }

    std::mutex m_lock;  // Guards m_request and m_loaded.
    OnDemandLoad::RequestHandle m_request;
    bool m_loaded = false;
};

}

DicomObjectDatasetAdapter::DicomObjectDatasetAdapter(utility::intrusive_ptr<LocalStudies::IDicomObject> object)
    : m_object(std::move(object))
{
}

DicomObjectDatasetAdapter::~DicomObjectDatasetAdapter() = default;

DatasetOwner DicomObjectDatasetAdapter::GetDataset()
{
    utility::intrusive_ptr<LocalStudies::IDataset> dataset = m_object ? m_object->GetDataset(true) : nullptr;
    std::unique_ptr<DatasetOwner::Provider> provider(new (std::nothrow) StrippedDatasetProvider(std::move(dataset)));
    return DatasetOwner(std::move(provider));
}

DatasetOwner DicomObjectDatasetAdapter::GetFullDataset(Verify::Error& error)
{
    if (!m_object)
        return DatasetOwner();
    const OnDemandLoadStatus status = m_object->GetOnDemandLoadStatus();
    if (status == OnDemandLoadStatus::Failed)
        error = Verify::Error::ObjectLoadFailed;
    std::unique_ptr<DatasetFromFileProvider> provider(new (std::nothrow) DatasetFromFileProvider());
    if (!provider)
        return DatasetOwner();
    utility::intrusive_ptr<LocalStudies::IDicomObject> source =
        status == OnDemandLoadStatus::Replaced ? m_object->GetReplacement() : m_object;
    // The loader returns at once, without an object, when it has no running worker.
    if (source)
        source = OnDemandLoad::MakeObjectAvailable(source, OnDemandLoad::kPriorityMiddle);
    if (source && !source->ReadFileFormat(provider->File()))
        provider->MarkReadFailed();
    return DatasetOwner(std::move(provider));
}

std::string DicomObjectDatasetAdapter::GetSOPInstanceUID()
{
    return m_object ? m_object->GetSOPInstanceUID() : std::string();
}

std::string DicomObjectDatasetAdapter::GetSOPClassUID()
{
    return m_object ? m_object->GetSOPClassUID() : std::string();
}

std::string DicomObjectDatasetAdapter::GetStudyInstanceUID()
{
    return m_object ? m_object->GetStudyInstanceUID() : std::string();
}

std::int32_t DicomObjectDatasetAdapter::GetLoadState()
{
    if (!m_object)
        return kLoadStateFailed;
    switch (m_object->GetOnDemandLoadStatus()) {
    case OnDemandLoadStatus::Loaded:
    case OnDemandLoadStatus::Replaced:
        return kLoadStatePresent;
    case OnDemandLoadStatus::Waiting:
        return kLoadStatePending;
    default:
        return kLoadStateFailed;
    }
}

DatasetAdapter::LoadToken DicomObjectDatasetAdapter::LoadData()
{
    const utility::intrusive_ptr<DatasetAdapter> self(this);
    return LoadToken(std::make_shared<TaskToken>(m_object, self));
}

}
