#pragma once
// Where the encoded bytes of one frame lie in the stored object file: one item's value, a run of
// items with their headers, a native frame, or a whole video stream.
#include <cstdint>

namespace ImageData {

struct DicomFrameTableEntry {
    std::uint64_t offset = 0;  // file offset; 64 bits so that objects beyond 4 GiB are reachable
    std::uint32_t length = 0;
    friend bool operator==(const DicomFrameTableEntry&, const DicomFrameTableEntry&) = default;
};

}
