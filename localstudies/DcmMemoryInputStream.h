#pragma once
// The toolkit's input stream over bytes in memory, with a factory, so that the toolkit may leave
// long values unread while it parses and load them from the same bytes when asked. Without a
// factory the toolkit allocates every value at the length the data claims before it finds out
// that the bytes are not there.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcistrma.h"
#include "dcmtk/dcmdata/dcistrmb.h"

namespace LocalStudies {

class DcmMemoryInputStream : public DcmInputStream {
public:
    // Reads bytes[offset, size). The bytes must outlive the stream, every factory it gives and
    // every data set read through them.
    DcmMemoryInputStream(const char* bytes, offile_off_t size, offile_off_t offset = 0);
    ~DcmMemoryInputStream() override;
    DcmMemoryInputStream(const DcmMemoryInputStream&) = delete;
    DcmMemoryInputStream& operator=(const DcmMemoryInputStream&) = delete;

    // A factory of streams at the current position.
    DcmInputStreamFactory* newFactory() const override;

private:
    class Factory;
    DcmBufferProducer m_producer;
    const char* const m_bytes;
    const offile_off_t m_size;
    const offile_off_t m_offset;
};

}  // namespace LocalStudies
