#pragma once
// The data set of a stored object as the store reads it: a toolkit data set from which large
// values were left out, each replaced by the cursor that says where its value lies in the
// object file. Shared by counted reference; Release drops one.
#include "core/events/intrusive_ptr.h"
#include "dicom/DicomDataCursor.h"
#include "dicom/StoredObjectInterfaces.h"

#include <memory>
#include <vector>

class DcmFileFormat;

namespace LocalStudies {

class DicomStrippedDataset : public IDataset {
public:
    // Takes the parsed file. `cursors` are the positions of the values left out.
    DicomStrippedDataset(std::unique_ptr<DcmFileFormat> file,
                         std::vector<utility::intrusive_ptr<DicomServices::DicomDataCursor>> cursors, bool deferredValues);
    ~DicomStrippedDataset() override;

    DcmDataset* GetDcmDataset() const override;
    DcmMetaInfo* GetMetaInfo() const override;
    utility::intrusive_ptr<DicomServices::DicomDataCursor> FindCursor(
        const DicomServices::DicomTagKey& tag, const DicomServices::DicomPath& path) const override;
    const std::vector<utility::intrusive_ptr<DicomServices::DicomDataCursor>>& Cursors() const override
    {
        return m_cursors;
    }
    bool HasDeferredValues() const override { return m_deferredValues; }

private:
    std::unique_ptr<DcmFileFormat> m_file;
    std::vector<utility::intrusive_ptr<DicomServices::DicomDataCursor>> m_cursors;
    bool m_deferredValues;
};

}
