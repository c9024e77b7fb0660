#pragma once
// How the frames of one imported object become images: whether they are split, the vectors of
// an NM multi-frame object, the stack dimension, and the functional-group items of one frame.
#include <cstdint>
#include <vector>

class DcmItem;

// Decided once per object.
struct FrameSplit {
    bool split = false;
    bool nm = false; // an NM multi-frame object whose frames are split
    // The tags Frame Increment Pointer (0028,0009) names, each with its values per frame.
    struct NmVector {
        std::uint32_t tag = 0; // group << 16 | element
        std::vector<std::uint16_t> values;
    };
    std::vector<NmVector> nmVectors;
    // Index in the Dimension Index Sequence of the Stack ID dimension; -1 when there is none.
    std::int32_t stackDimension = -1;
    bool hasDimensionIndexSequence = false;
};

// The functional-group items of one frame; both null when the frames are not split.
struct FrameGroups {
    DcmItem* shared = nullptr;   // first item of (5200,9229)
    DcmItem* perFrame = nullptr; // item of (5200,9230) at the frame index
    bool Any() const { return shared != nullptr || perFrame != nullptr; }
};
