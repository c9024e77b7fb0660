/*
 * Sorts and joins byte ranges, and subtracts one set from another. NormalizeRanges gives
 * ascending, disjoint ranges, and UncoveredRanges puts both inputs through it so that one forward
 * pass per wanted range finds the gaps. CoversRange asks whether that subtraction leaves nothing.
 */
#include "dicom/ByteRangeRecord.h"

#include <algorithm>

namespace LocalStudies {

std::vector<ByteRangeRecord> NormalizeRanges(std::vector<ByteRangeRecord> ranges)
{
    std::erase_if(ranges, [](const ByteRangeRecord& range) { return range.length == 0; });
    std::sort(ranges.begin(), ranges.end(),
              [](const ByteRangeRecord& a, const ByteRangeRecord& b) { return a.offset < b.offset; });
    std::vector<ByteRangeRecord> joined;
    for (const ByteRangeRecord& range : ranges) {
        if (!joined.empty()) {
            ByteRangeRecord& last = joined.back();
            const std::uint64_t lastEnd = last.offset + last.length;
            // Offset 10 with length 5 ends at 15, so a range at 15 of length 5 extends it to
            // length 10. The maximum keeps the old end when the new range lies inside the last.
            if (range.offset <= lastEnd) {
                const std::uint64_t end = std::max(lastEnd, range.offset + range.length);
                last.length = end - last.offset;
                continue;
            }
        }
        joined.push_back(range);
    }
    return joined;
}

std::vector<ByteRangeRecord> UncoveredRanges(const std::vector<ByteRangeRecord>& wanted,
                                             const std::vector<ByteRangeRecord>& loaded)
{
    const std::vector<ByteRangeRecord> have = NormalizeRanges(loaded);
    std::vector<ByteRangeRecord> missing;
    for (const ByteRangeRecord& range : NormalizeRanges(wanted)) {
        // Wanted 0 to 100 with 20 to 50 loaded: the gap of 20 at 0 is added, position moves to 50,
        // and the tail adds 50 at 50.
        std::uint64_t position = range.offset;
        const std::uint64_t end = range.offset + range.length;
        for (const ByteRangeRecord& part : have) {
            const std::uint64_t partEnd = part.offset + part.length;
            if (partEnd <= position)
                continue;
            if (part.offset >= end)
                break;
            if (part.offset > position)
                missing.push_back({position, range.secondOffset, part.offset - position});
            position = std::max(position, partEnd);
            if (position >= end)
                break;
        }
        if (position < end)
            missing.push_back({position, range.secondOffset, end - position});
    }
    return missing;
}

bool CoversRange(const std::vector<ByteRangeRecord>& loaded, std::uint64_t offset, std::uint64_t length)
{
    // A zero length is dropped by the normalizing, so it counts as covered.
    return UncoveredRanges({{offset, offset, length}}, loaded).empty();
}

}
