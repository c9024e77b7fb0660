#pragma once
// Toolkit input over an encrypted object file: the cached file producer and factory with the
// object's key stream taken off every byte they deliver. The factory reopens a decrypting
// stream on the same reader at the recorded offset, so values left in the file decrypt too.
#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dcistrma.h"

#include "dicom/DcmCachedFileInputStreamFactory.h"
#include "dicom/DcmCachedFileProducer.h"

#include <memory>

namespace LocalStudies {

class ObjectCipher;

namespace DecryptFileInput {

class Producer : public DicomServices::DcmCachedFileProducer {
public:
    Producer(utility::intrusive_ptr<DicomServices::CachedFileReader> reader, std::int64_t offset,
             std::shared_ptr<ObjectCipher> cipher);
    // -1 also when the bytes cannot be decrypted.
    offile_off_t read(void* buf, offile_off_t buflen) override;

private:
    std::shared_ptr<ObjectCipher> m_cipher;
};

namespace detail {
struct ProducerHolder {
    ProducerHolder(utility::intrusive_ptr<DicomServices::CachedFileReader> reader, std::int64_t offset,
                   std::shared_ptr<ObjectCipher> cipher)
        : m_producer(std::move(reader), offset, std::move(cipher))
    {
    }
    Producer m_producer;
};
}

class Stream : private detail::ProducerHolder, public DcmInputStream {
public:
    Stream(utility::intrusive_ptr<DicomServices::CachedFileReader> reader, std::int64_t offset,
           std::shared_ptr<ObjectCipher> cipher);
    ~Stream() override;
    // None once a decompression filter is installed; otherwise a decrypting factory here.
    DcmInputStreamFactory* newFactory() const override;

private:
    std::shared_ptr<ObjectCipher> m_cipher;
    const std::int64_t m_startOffset;
};

class Factory : public DicomServices::DcmCachedFileInputStreamFactory {
public:
    Factory(utility::intrusive_ptr<DicomServices::CachedFileReader> reader, std::int64_t offset,
            std::shared_ptr<ObjectCipher> cipher);
    DcmInputStream* create() const override;
    DcmInputStreamFactory* clone() const override;

private:
    std::shared_ptr<ObjectCipher> m_cipher;
};

}  // namespace DecryptFileInput
}  // namespace LocalStudies
