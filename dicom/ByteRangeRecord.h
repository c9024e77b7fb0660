#pragma once
// Byte ranges of a stored object file: the ranges an on-demand load has delivered, and the
// ranges an image needs, are exchanged in this record.
#include <cstdint>
#include <vector>

namespace LocalStudies {

struct ByteRangeRecord {
    std::uint64_t offset = 0;       // where the range starts in the object file
    std::uint64_t secondOffset = 0; // a second offset the producer attaches (the data offset of an overlay)
    std::uint64_t length = 0;
    friend bool operator==(const ByteRangeRecord&, const ByteRangeRecord&) = default;
};

// The ranges in order of offset with overlapping and touching ones joined (empty ones dropped);
// the second offset of a joined range is that of its first part.
std::vector<ByteRangeRecord> NormalizeRanges(std::vector<ByteRangeRecord> ranges);
// The parts of `wanted` that `loaded` does not cover, in order of offset.
std::vector<ByteRangeRecord> UncoveredRanges(const std::vector<ByteRangeRecord>& wanted,
                                             const std::vector<ByteRangeRecord>& loaded);
// True when `loaded` covers every byte of [offset, offset + length).
bool CoversRange(const std::vector<ByteRangeRecord>& loaded, std::uint64_t offset, std::uint64_t length);
}
