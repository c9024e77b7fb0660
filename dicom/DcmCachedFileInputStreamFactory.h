#pragma once
// Reopens a DcmCachedFileInputStream at a recorded file offset on a shared reader.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcistrma.h"

#include "core/events/intrusive_ptr.h"
#include "dicom/CachedFileReader.h"

#include <cstdint>

namespace DicomServices {

class DcmCachedFileInputStreamFactory : public DcmInputStreamFactory {
public:
    DcmCachedFileInputStreamFactory(utility::intrusive_ptr<CachedFileReader> reader, std::int64_t offset);
    ~DcmCachedFileInputStreamFactory() override;

    // A stream on the reader from the offset to the end of the file.
    DcmInputStream* create() const override;
    DcmInputStreamFactory* clone() const override;
    // The toolkit sorts factories into file-backed and temporary-file ones; this one reads a
    // file that stays where it is.
    DcmInputStreamFactoryType ident() const override;

    std::int64_t Offset() const { return m_offset; }
    const utility::intrusive_ptr<CachedFileReader>& Reader() const { return m_reader; }

protected:
    utility::intrusive_ptr<CachedFileReader> m_reader;
    std::int64_t m_offset;
};

}
