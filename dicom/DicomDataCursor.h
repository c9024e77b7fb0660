#pragma once
// Where one element left out of a stripped data set sits: the sequence items that lead to it,
// its tag, the byte ranges of its value in the object file and the unit in which the value is
// byte-swapped when loaded. The local store keeps one per stripped element and saves it in the
// compact binary form of Serialize.
#include "core/events/counted_base.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace DicomServices {

// A tag key, (group, element); (0xFFFF, 0xFFFF) stands for none.
struct DicomTagKey {
    std::uint16_t group = 0xFFFF;
    std::uint16_t element = 0xFFFF;
    friend bool operator==(const DicomTagKey&, const DicomTagKey&) = default;
};

// One step of a path: the sequence element and the number of the item within it.
struct DicomPathEntry {
    DicomTagKey sequence;
    std::uint32_t item = 0;
    friend bool operator==(const DicomPathEntry&, const DicomPathEntry&) = default;
};

using DicomPath = std::vector<DicomPathEntry>;

// A byte range of the object file.
struct DicomFragment {
    std::uint64_t offset = 0; // absolute file offset
    std::uint32_t length = 0;
    friend bool operator==(const DicomFragment&, const DicomFragment&) = default;
};

class DicomDataCursor : public counted_base<DicomDataCursor> {
public:
    DicomDataCursor() = default;
    ~DicomDataCursor() override = default;

    // Writes the binary form into `buffer` of capacity `size`, and reports the form's size in
    // `size`. Without a buffer only the size is reported. Fails without `size`, and, writing
    // nothing, when the capacity is too small.
    [[nodiscard]] bool Serialize(std::uint8_t* buffer, std::size_t* size) const;

    // Fills the cursor from a binary form. Fails on a form shorter than its fields require; the
    // cursor may then be partly filled and is to be discarded. Bytes behind the form are ignored.
    [[nodiscard]] bool Deserialize(const std::uint8_t* bytes, std::size_t count);

    bool Matches(const DicomTagKey& tag, const DicomPath& path) const;
    bool SamePath(const DicomPath& path) const;
    // The byte range at `index` (less than the number of ranges).
    const DicomFragment& Fragment(std::size_t index) const { return m_fragments[index]; }

    DicomPath m_path;                      // outermost item first; empty at top level
    DicomTagKey m_tag;
    std::vector<DicomFragment> m_fragments; // at least one in a valid cursor
    std::uint32_t m_unit = 1;              // swap unit in bytes: 1, 2, 4 or 8
};

}
