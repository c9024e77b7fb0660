#pragma once
// The toolkit's producer over a CachedFileReader: reads from a position up to an end.
// These classes derive from the toolkit's stream classes, so their headers cannot do with
// forward declarations of them.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcistrma.h"

#include "core/events/intrusive_ptr.h"
#include "dicom/CachedFileReader.h"

#include <cstdint>
#include <string>

namespace DicomServices {

// One producer is used by one thread at a time; its position is its own.
class DcmCachedFileProducer : public DcmProducer {
public:
    // A new reader on the file; reads from `offset` to the end of the file (length -1) or to
    // offset + length.
    DcmCachedFileProducer(const std::wstring& fileName, std::uint32_t blockSize, std::uint32_t slotCount,
                          std::int64_t offset, std::int64_t length);
    // Shares the reader; reads from `offset` to the end of the file.
    DcmCachedFileProducer(utility::intrusive_ptr<CachedFileReader> reader, std::int64_t offset);
    ~DcmCachedFileProducer() override;

    OFBool good() const override;
    OFCondition status() const override;
    OFBool eos() override;
    offile_off_t avail() override;
    // -1 when the reader is missing, failed or fails now.
    offile_off_t read(void* buf, offile_off_t buflen) override;
    offile_off_t skip(offile_off_t skiplen) override;
    void putback(offile_off_t num) override;

    const utility::intrusive_ptr<CachedFileReader>& Reader() const { return m_reader; }
    std::int64_t Position() const { return m_position; }
    std::int64_t End() const { return m_end; }

protected:
    utility::intrusive_ptr<CachedFileReader> m_reader;
    std::int64_t m_end = 0;      // one past the last byte that may be read
    std::int64_t m_position = 0; // absolute offset of the next byte
};

}
