/*
 * Delivers the plain bytes of an encrypted object file to the toolkit: the producer lets its
 * cached base read and then applies the cipher to the bytes at their file position. The stream
 * wraps such a producer, and its factory reopens at a recorded offset with the same reader and
 * cipher, both shared by reference count.
 */
#include "dcmtk/config/osconfig.h"

#include "localstudies/DecryptFileInput.h"

#include "localstudies/ObjectCipher.h"

namespace LocalStudies::DecryptFileInput {

Producer::Producer(utility::intrusive_ptr<DicomServices::CachedFileReader> reader, std::int64_t offset,
                   std::shared_ptr<ObjectCipher> cipher)
    : DcmCachedFileProducer(std::move(reader), offset), m_cipher(std::move(cipher))
{
}

offile_off_t Producer::read(void* buf, offile_off_t buflen)
{
    // Taken before the base read: the cipher needs the position of the first byte delivered, not
    // the one after the last.
    const std::int64_t start = m_position;
    const offile_off_t count = DcmCachedFileProducer::read(buf, buflen);
    if (count <= 0)
        return count;
    if (!m_cipher || !m_cipher->Apply(static_cast<std::uint8_t*>(buf), static_cast<std::size_t>(count),
                                      static_cast<std::uint64_t>(start)))
        return -1;
    return count;
}

// The holder is the first base, so m_producer exists before DcmInputStream is given its address.
Stream::Stream(utility::intrusive_ptr<DicomServices::CachedFileReader> reader, std::int64_t offset,
               std::shared_ptr<ObjectCipher> cipher)
    : ProducerHolder(std::move(reader), offset, cipher), DcmInputStream(&m_producer), m_cipher(std::move(cipher)),
      m_startOffset(offset)
{
}

Stream::~Stream() = default;

DcmInputStreamFactory* Stream::newFactory() const
{
    if (currentProducer() != &m_producer)
        return nullptr;
    return new Factory(m_producer.Reader(), m_startOffset + tell(), m_cipher);
}

Factory::Factory(utility::intrusive_ptr<DicomServices::CachedFileReader> reader, std::int64_t offset,
                 std::shared_ptr<ObjectCipher> cipher)
    : DcmCachedFileInputStreamFactory(std::move(reader), offset), m_cipher(std::move(cipher))
{
}

DcmInputStream* Factory::create() const
{
    return new Stream(m_reader, m_offset, m_cipher);
}

DcmInputStreamFactory* Factory::clone() const
{
    return new Factory(m_reader, m_offset, m_cipher);
}

}
