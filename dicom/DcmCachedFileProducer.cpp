/*
 * Serves the toolkit's sequential reads from a window of the file that ends at m_end. read, skip
 * and putback move m_position, and eos and avail are worked out from the two. Error state lives in
 * the reader, so producers sharing a reader also share its failures.
 */
#include "dcmtk/config/osconfig.h"

#include "dicom/DcmCachedFileProducer.h"

#include "dcmtk/dcmdata/dcerror.h"

namespace DicomServices {

DcmCachedFileProducer::DcmCachedFileProducer(const std::wstring& fileName, std::uint32_t blockSize,
                                             std::uint32_t slotCount, std::int64_t offset, std::int64_t length)
    : m_reader(new CachedFileReader(fileName, blockSize, slotCount)), m_position(offset)
{
    m_end = length == -1 ? m_reader->FileSize() : offset + length;
}

DcmCachedFileProducer::DcmCachedFileProducer(utility::intrusive_ptr<CachedFileReader> reader, std::int64_t offset)
    : m_reader(std::move(reader)), m_position(offset)
{
    // Without a reader the window is empty: eos() is true and avail() is 0, while status() reports
    // EC_InvalidStream.
    m_end = m_reader ? m_reader->FileSize() : offset;
}

DcmCachedFileProducer::~DcmCachedFileProducer() = default;

OFBool DcmCachedFileProducer::good() const
{
    return m_reader && m_reader->IsGood();
}

OFCondition DcmCachedFileProducer::status() const
{
    return m_reader ? m_reader->Status() : EC_InvalidStream;
}

OFBool DcmCachedFileProducer::eos()
{
    return m_position == m_end;
}

offile_off_t DcmCachedFileProducer::avail()
{
    return m_end - m_position;
}

offile_off_t DcmCachedFileProducer::read(void* buf, offile_off_t buflen)
{
    if (buf == nullptr || buflen == 0)
        return 0;
    if (!m_reader || !m_reader->IsGood())
        return -1;
    // The request is cut at the window's end: 512 bytes asked with 100 left reads 100.
    const std::int64_t wanted = std::min<std::int64_t>(buflen, m_end - m_position);
    std::int64_t delivered = 0;
    if (!m_reader->ReadAt(buf, m_position, wanted, &delivered))
        return -1;
    // Advances by what was delivered, which keeps the position right after a short read.
    m_position += delivered;
    return delivered;
}

offile_off_t DcmCachedFileProducer::skip(offile_off_t skiplen)
{
    const std::int64_t step = std::min<std::int64_t>(skiplen, m_end - m_position);
    m_position += step;
    return step;
}

void DcmCachedFileProducer::putback(offile_off_t num)
{
    // The position is absolute, so this bound is the start of the file. On failure the position
    // stays, and the error is recorded on the reader because the method returns nothing.
    if (num > m_position) {
        if (m_reader)
            m_reader->SetPutbackFailed();
        return;
    }
    m_position -= num;
}

}
