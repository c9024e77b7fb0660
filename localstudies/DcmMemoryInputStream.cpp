#include "localstudies/DcmMemoryInputStream.h"

namespace LocalStudies {

class DcmMemoryInputStream::Factory : public DcmInputStreamFactory {
public:
    Factory(const char* bytes, offile_off_t size, offile_off_t offset) : m_bytes(bytes), m_size(size), m_offset(offset) {}
    DcmInputStream* create() const override { return new DcmMemoryInputStream(m_bytes, m_size, m_offset); }
    DcmInputStreamFactory* clone() const override { return new Factory(m_bytes, m_size, m_offset); }
    // The toolkit tells its factories apart only to treat temporary files; this is none.
    DcmInputStreamFactoryType ident() const override { return DFT_DcmInputFileStreamFactory; }

private:
    const char* const m_bytes;
    const offile_off_t m_size;
    const offile_off_t m_offset;
};

DcmMemoryInputStream::DcmMemoryInputStream(const char* bytes, offile_off_t size, offile_off_t offset)
    : DcmInputStream(&m_producer), m_bytes(bytes), m_size(size), m_offset(offset < size ? offset : size)
{
    // The producer keeps the pointer; it never writes through it.
    m_producer.setBuffer(const_cast<char*>(m_bytes) + m_offset, m_size - m_offset);
    m_producer.setEos();
}

DcmMemoryInputStream::~DcmMemoryInputStream() = default;

DcmInputStreamFactory* DcmMemoryInputStream::newFactory() const
{
    return new Factory(m_bytes, m_size, m_offset + tell());
}

}  // namespace LocalStudies
