#pragma once
// The dataset adapter of a stored object: the stored data set, the complete file (fetched through
// the on-demand loader first, or read from the replacing object), the identifiers the object's
// record keeps, its load state, and background loads whose completion lets the signature
// container read the object's signatures again.
#include "core/events/intrusive_ptr.h"
#include "dicom/Forward.h"
#include "objectmodel/DatasetAdapter.h"

namespace sig {

class DicomObjectDatasetAdapter final : public DatasetAdapter {
public:
    // `object` is kept for the adapter's life.
    explicit DicomObjectDatasetAdapter(utility::intrusive_ptr<LocalStudies::IDicomObject> object);
    ~DicomObjectDatasetAdapter() override;

    // The owner exposes null when the stored data set cannot be read.
    DatasetOwner GetDataset() override;
    // Blocks while the loader fetches an object that is still to be loaded; returns at once
    // (with an empty data set) when the loader has no running worker. An object whose load
    // failed sets `error` to Verify::Error::ObjectLoadFailed and gives an empty data set; a file that
    // cannot be read gives null.
    DatasetOwner GetFullDataset(Verify::Error& error) override;
    std::string GetSOPInstanceUID() override;
    std::string GetSOPClassUID() override;
    std::string GetStudyInstanceUID() override;
    std::int32_t GetLoadState() override;
    // The token stays pending for ever when the loader has no running worker. Destroying its
    // last copy withdraws the request and waits for a load task of it that is running.
    [[nodiscard]] LoadToken LoadData() override;

    const utility::intrusive_ptr<LocalStudies::IDicomObject>& GetObject() const { return m_object; }

private:
    utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
};

}
