/*
 * Carries a reader and an offset from one stream to later ones; streams and clones made here share
 * that reader, and creating one leaves the recorded offset unchanged.
 */
#include "dcmtk/config/osconfig.h"

#include "dicom/DcmCachedFileInputStreamFactory.h"

#include "dicom/DcmCachedFileInputStream.h"

namespace DicomServices {

DcmCachedFileInputStreamFactory::DcmCachedFileInputStreamFactory(utility::intrusive_ptr<CachedFileReader> reader,
                                                                 std::int64_t offset)
    : m_reader(std::move(reader)), m_offset(offset)
{
}

DcmCachedFileInputStreamFactory::~DcmCachedFileInputStreamFactory() = default;

DcmInputStream* DcmCachedFileInputStreamFactory::create() const
{
    // The caller owns the new stream. A length limit of the original stream is not carried over.
    return new DcmCachedFileInputStream(m_reader, m_offset);
}

DcmInputStreamFactory* DcmCachedFileInputStreamFactory::clone() const
{
    return new DcmCachedFileInputStreamFactory(m_reader, m_offset);
}

DcmInputStreamFactoryType DcmCachedFileInputStreamFactory::ident() const
{
    return DFT_DcmInputFileStreamFactory;
}

}
