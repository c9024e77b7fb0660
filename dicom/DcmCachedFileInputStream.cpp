/*
 * A toolkit stream that reads through its own cached producer and can describe its current place
 * for a later reopening. The reader is shared with the factory it hands out, while the position is
 * passed on as a plain number.
 */
#include "dcmtk/config/osconfig.h"

#include "dicom/DcmCachedFileInputStream.h"

#include "dicom/DcmCachedFileInputStreamFactory.h"

namespace DicomServices {

DcmCachedFileInputStream::DcmCachedFileInputStream(const std::wstring& fileName, std::uint32_t blockSize,
                                                   std::uint32_t slotCount, std::int64_t offset,
                                                   std::int64_t length)
    : CachedFileProducerHolder(fileName, blockSize, slotCount, offset, length),
      DcmInputStream(&m_producer), m_startOffset(offset)
{
}

DcmCachedFileInputStream::DcmCachedFileInputStream(utility::intrusive_ptr<CachedFileReader> reader, std::int64_t offset)
    : CachedFileProducerHolder(std::move(reader), offset), DcmInputStream(&m_producer), m_startOffset(offset)
{
}

DcmCachedFileInputStream::~DcmCachedFileInputStream() = default;

DcmInputStreamFactory* DcmCachedFileInputStream::newFactory() const
{
    if (currentProducer() != &m_producer)
        return nullptr;
    // tell() counts from where this stream began, so the start is added to get a file offset:
    // begun at 132 with 1000 bytes consumed gives 1132.
    return new DcmCachedFileInputStreamFactory(m_producer.Reader(), m_startOffset + tell());
}

}
