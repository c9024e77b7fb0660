/*
 * Owns the parsed file and hands out views into it, next to the list of cursors for the values
 * that were left out.
 */
#include "dicom/DicomStrippedDataset.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcfilefo.h"

namespace LocalStudies {

DicomStrippedDataset::DicomStrippedDataset(std::unique_ptr<DcmFileFormat> file,
                                           std::vector<utility::intrusive_ptr<DicomServices::DicomDataCursor>> cursors,
                                           bool deferredValues)
    : m_file(std::move(file)), m_cursors(std::move(cursors)), m_deferredValues(deferredValues)
{
}

DicomStrippedDataset::~DicomStrippedDataset() = default;

DcmDataset* DicomStrippedDataset::GetDcmDataset() const
{
    // The pointer belongs to the file object and is valid no longer than this data set.
    return m_file ? m_file->getDataset() : nullptr;
}

DcmMetaInfo* DicomStrippedDataset::GetMetaInfo() const
{
    return m_file ? m_file->getMetaInfo() : nullptr;
}

utility::intrusive_ptr<DicomServices::DicomDataCursor> DicomStrippedDataset::FindCursor(
    const DicomServices::DicomTagKey& tag, const DicomServices::DicomPath& path) const
{
    // A linear search in list order in which the first match wins; the entries must not be null,
    // as they are dereferenced unchecked.
    for (const auto& cursor : m_cursors)
        if (cursor->Matches(tag, path))
            return cursor;
    return nullptr;
}

}
