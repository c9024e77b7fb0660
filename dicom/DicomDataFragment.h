#pragma once
// A byte range read from a stored object, in the machine's byte order: 64-byte aligned bytes,
// their length and the file offset they came from. Shared by counted reference; the last
// release frees the bytes.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <cstddef>
#include <cstdint>

namespace LocalStudies {

class DicomDataFragment : public counted_base<DicomDataFragment> {
public:
    static constexpr std::size_t kAlignment = 64;

    // `length` bytes of zero, to be filled by the creator; null when they cannot be allocated.
    static utility::intrusive_ptr<DicomDataFragment> Create(std::uint64_t offset, std::uint32_t length);
    ~DicomDataFragment() override;

    const std::uint8_t* Data() const { return m_data; }
    std::uint8_t* MutableData() { return m_data; }
    std::uint32_t Length() const { return m_length; }
    std::uint64_t Offset() const { return m_offset; }

private:
    DicomDataFragment(std::uint8_t* data, std::uint64_t offset, std::uint32_t length);

    std::uint8_t* const m_data; // owned, aligned to kAlignment
    const std::uint64_t m_offset;
    const std::uint32_t m_length;
};

}
