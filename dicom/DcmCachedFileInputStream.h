#pragma once
// The toolkit's input stream over a DcmCachedFileProducer. Its factory reopens the file at the
// stream's current position on the same reader, so values the toolkit leaves in the file are
// later loaded through the reader's cached blocks instead of a new open.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcistrma.h"

#include "dicom/DcmCachedFileProducer.h"

namespace DicomServices {

namespace detail {
// Holds the producer so that it is built before the toolkit stream that reads from it.
struct CachedFileProducerHolder {
    template <class... Args>
    explicit CachedFileProducerHolder(Args&&... args) : m_producer(std::forward<Args>(args)...)
    {
    }
    DcmCachedFileProducer m_producer;
};
}

class DcmCachedFileInputStream : private detail::CachedFileProducerHolder, public DcmInputStream {
public:
    DcmCachedFileInputStream(const std::wstring& fileName, std::uint32_t blockSize, std::uint32_t slotCount,
                             std::int64_t offset, std::int64_t length);
    DcmCachedFileInputStream(utility::intrusive_ptr<CachedFileReader> reader, std::int64_t offset);
    ~DcmCachedFileInputStream() override;

    // None once a decompression filter stands between the stream and its producer (the
    // position in the file no longer follows the stream's); otherwise a factory at the
    // current file position.
    DcmInputStreamFactory* newFactory() const override;

    const utility::intrusive_ptr<CachedFileReader>& Reader() const { return m_producer.Reader(); }

private:
    const std::int64_t m_startOffset;
};

}
