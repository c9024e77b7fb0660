#pragma once
// The video bytes of one stored DICOM object as the byte stream the video player reads. The
// reader makes many small reads; they are served from one 64 KiB page of the stored object
// held by the stream, so that each page costs one read of the store.
#include "core/events/intrusive_ptr.h"
#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/CAsyncStream.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace ImageData {

class DICOMDataStream final : public CAsyncStream {
public:
    static constexpr std::uint32_t kPageSize = 0x10000;

    // A stream over the `size` bytes at file offset `baseOffset` of `object`, read through
    // `location` (the object's pixel data) without byte swapping; position 0, no page yet.
    // The stream keeps the object and the location, so it stays readable for as long as the
    // player's reader holds it, whatever became of the frame source that made it.
    static utility::intrusive_ptr<DICOMDataStream> Create(
        const AM_MEDIA_TYPE& mediaType, utility::intrusive_ptr<LocalStudies::IDicomObject> object,
        utility::intrusive_ptr<LocalStudies::ElementValueLocation> location, std::uint64_t baseOffset,
        std::uint64_t size);

    ULONG AddRef() override;
    ULONG Release() override;
    [[nodiscard]] HRESULT SetPointer(LONGLONG position) override;
    // E_FAIL without an object to read from or when a page cannot be read.
    [[nodiscard]] HRESULT Read(BYTE* buffer, DWORD count, BOOL align, DWORD* bytesRead) override;
    // Every byte counts as available: a byte the store does not hold yet fails its Read rather
    // than making the reader wait for it.
    LONGLONG Size(LONGLONG* available = nullptr) override;
    DWORD Alignment() override { return 1; }
    void Lock() override { m_lock.lock(); }
    void Unlock() override { m_lock.unlock(); }
    const AM_MEDIA_TYPE& MediaType() const override { return m_mediaType; }

    // File offset of the first video byte.
    std::uint64_t BaseOffset() const { return m_baseOffset; }

    // Empties the current page; the next read fetches its page again. Called by the frame
    // source's eviction hook, on any thread and under the memory lock, so it takes no lock.
    void DropPage() noexcept;

    // Owners hold the stream in utility::intrusive_ptr.
    friend void intrusive_ptr_add_ref(DICOMDataStream* stream) noexcept { stream->AddRef(); }
    friend void intrusive_ptr_release(DICOMDataStream* stream) noexcept { stream->Release(); }

private:
    DICOMDataStream(const AM_MEDIA_TYPE& mediaType, utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                    utility::intrusive_ptr<LocalStudies::ElementValueLocation> location, std::uint64_t baseOffset,
                    std::uint64_t size);
    ~DICOMDataStream() override;

    // The page slot holds one reference of its fragment. Taking the page out leaves the slot
    // empty, so an eviction meanwhile finds nothing to drop and the reader keeps its page.
    utility::intrusive_ptr<LocalStudies::DicomDataFragment> TakePage() noexcept;
    void PutPage(utility::intrusive_ptr<LocalStudies::DicomDataFragment> page) noexcept;

    std::recursive_mutex m_lock; // Guards m_position; the reader holds it across SetPointer and Read.
    std::uint64_t m_position = 0; // next byte to read, from the base; never above m_size

    const AM_MEDIA_TYPE m_mediaType;
    const utility::intrusive_ptr<LocalStudies::IDicomObject> m_object;
    const utility::intrusive_ptr<LocalStudies::ElementValueLocation> m_location;
    const std::uint64_t m_baseOffset;
    const std::uint64_t m_size;
    std::atomic<LocalStudies::DicomDataFragment*> m_page{nullptr}; // exchanged, never locked
    std::atomic<ULONG> m_refCount{0};
};

}
