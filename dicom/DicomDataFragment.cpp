/*
 * Allocates the aligned block and the object that owns it in two steps, either of which can fail
 * and yield a null pointer.
 */
#include "dicom/DicomDataFragment.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace LocalStudies {

utility::intrusive_ptr<DicomDataFragment> DicomDataFragment::Create(std::uint64_t offset, std::uint32_t length)
{
    // aligned_alloc wants a multiple of the alignment, and at least one block for empty ranges.
    const std::size_t rounded = (static_cast<std::size_t>(length) + kAlignment - 1) / kAlignment * kAlignment;
    // A length of 100 is rounded up to 128 bytes; the zero fill covers the padding as well.
    void* bytes = std::aligned_alloc(kAlignment, rounded == 0 ? kAlignment : rounded);
    if (bytes == nullptr)
        return nullptr;
    std::memset(bytes, 0, rounded == 0 ? kAlignment : rounded);
    auto* fragment = new (std::nothrow) DicomDataFragment(static_cast<std::uint8_t*>(bytes), offset, length);
    // No destructor will run for an object that was not made, so the block is freed here.
    if (fragment == nullptr)
        std::free(bytes);
    return utility::intrusive_ptr<DicomDataFragment>(fragment);
}

DicomDataFragment::DicomDataFragment(std::uint8_t* data, std::uint64_t offset, std::uint32_t length)
    : m_data(data), m_offset(offset), m_length(length)
{
}

DicomDataFragment::~DicomDataFragment()
{
    // Memory from aligned_alloc must go back through free, not delete.
    std::free(m_data);
}

}
