/*
 * Serves byte reads of the video from one cached page. Read turns the stream position into a file
 * offset, takes the page out of the slot, fetches another if the offset lies elsewhere, copies and
 * puts the page back. The recursive lock guards the position, while the slot changes hands only by
 * atomic exchange, so DropPage can run during a Read.
 */
#include "imagedata/DICOMDataStream.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace ImageData {

utility::intrusive_ptr<DICOMDataStream> DICOMDataStream::Create(
    const AM_MEDIA_TYPE& mediaType, utility::intrusive_ptr<LocalStudies::IDicomObject> object,
    utility::intrusive_ptr<LocalStudies::ElementValueLocation> location, std::uint64_t baseOffset, std::uint64_t size)
{
    // The count starts at 0, so the returned pointer takes the first reference. A failed
    // allocation gives a null pointer, which callers must check.
    return utility::intrusive_ptr<DICOMDataStream>(new (std::nothrow) DICOMDataStream(
        mediaType, std::move(object), std::move(location), baseOffset, size));
}

DICOMDataStream::DICOMDataStream(const AM_MEDIA_TYPE& mediaType,
                                 utility::intrusive_ptr<LocalStudies::IDicomObject> object,
                                 utility::intrusive_ptr<LocalStudies::ElementValueLocation> location,
                                 std::uint64_t baseOffset, std::uint64_t size)
    : m_mediaType(mediaType), m_object(std::move(object)), m_location(std::move(location)), m_baseOffset(baseOffset),
      m_size(size)
{
}

DICOMDataStream::~DICOMDataStream()
{
    // The slot is a raw pointer, so its reference has to be released by hand.
    DropPage();
}

ULONG DICOMDataStream::AddRef()
{
    return m_refCount.fetch_add(1) + 1;
}

ULONG DICOMDataStream::Release()
{
    // The result is kept in a local because the members are gone after the delete.
    const ULONG remaining = m_refCount.fetch_sub(1) - 1;
    if (remaining == 0)
        delete this;
    return remaining;
}

HRESULT DICOMDataStream::SetPointer(LONGLONG position)
{
    std::lock_guard guard(m_lock);
    // A position equal to the size is accepted as the end of the stream. A refused one leaves the
    // old position in place.
    if (position < 0 || static_cast<std::uint64_t>(position) > m_size)
        return S_FALSE;
    m_position = static_cast<std::uint64_t>(position);
    return S_OK;
}

HRESULT DICOMDataStream::Read(BYTE* buffer, DWORD count, BOOL /*align*/, DWORD* bytesRead)
{
    std::lock_guard guard(m_lock);
    if (bytesRead != nullptr)
        *bytesRead = 0;
    if (!m_object)
        return E_FAIL;
    if (count == 0)
        return S_OK;
    if (buffer == nullptr)
        return E_FAIL;
    // Cannot underflow, as the position never exceeds the size. At the end nothing is left, and
    // the call returns S_OK with 0 bytes.
    std::uint64_t left = std::min<std::uint64_t>(count, m_size - m_position);
    DWORD done = 0;
    while (left > 0) {
        const std::uint64_t absolute = m_baseOffset + m_position;
        // Pages align to file offsets, not to the video's start: with base 1000 and position
        // 70000, absolute is 71000, the page starts at 65536 and inPage is 5464.
        const std::uint64_t pageStart = absolute - absolute % kPageSize;
        const auto inPage = static_cast<std::uint32_t>(absolute - pageStart);
        utility::intrusive_ptr<LocalStudies::DicomDataFragment> page = TakePage();
        if (!page || page->Offset() != pageStart) {
            page = nullptr;
            const auto length =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(kPageSize, m_baseOffset + m_size - pageStart));
            // No byte swapping: the video item is a byte stream whatever the data set's order.
            if (!m_object->ReadFragment(m_location, pageStart, length, 0, page) || !page || page->Length() <= inPage)
                return E_FAIL;
        }
        const auto chunk = static_cast<DWORD>(std::min<std::uint64_t>(page->Length() - inPage, left));
        std::memcpy(buffer + done, page->Data() + inPage, chunk);
        PutPage(std::move(page));
        m_position += chunk;
        done += chunk;
        left -= chunk;
        // Updated per page, so a later failure still reports the bytes already copied.
        if (bytesRead != nullptr)
            *bytesRead = done;
    }
    return S_OK;
}

LONGLONG DICOMDataStream::Size(LONGLONG* available)
{
    const auto size = static_cast<LONGLONG>(m_size);
    if (available != nullptr)
        *available = size;
    return size;
}

void DICOMDataStream::DropPage() noexcept
{
    // Released outside any lock: the last release frees the fragment's bytes.
    TakePage();
}

utility::intrusive_ptr<LocalStudies::DicomDataFragment> DICOMDataStream::TakePage() noexcept
{
    LocalStudies::DicomDataFragment* const held = m_page.exchange(nullptr);
    utility::intrusive_ptr<LocalStudies::DicomDataFragment> page(held);
    // Must follow the construction of `page`, whose own reference keeps the fragment alive here.
    if (held != nullptr)
        held->release(); // the slot's reference, now carried by `page`
    return page;
}

void DICOMDataStream::PutPage(utility::intrusive_ptr<LocalStudies::DicomDataFragment> page) noexcept
{
    LocalStudies::DicomDataFragment* const previous = m_page.exchange(page.detach());
    if (previous != nullptr)
        previous->release();
}

}
