#pragma once
// The row offsets that shear a slice onto a line of one projection direction: entry i is the
// number of rows a line of the angle has risen after i steps along the slice. One table of these
// lines serves every direction of a rotating projection and every slice of its stack.
//
// The job builds the table, CSimpleMIP::BuildOffsetLines(largerDimension, steps), over slices
// whose larger dimension is `largerDimension` samples: steps + 3 entries, the first and the last
// end markers, entry k (1 to steps + 1) the line of (k - 1) x pi / 4 / steps. Each line is
// `largerDimension` rounded up to a multiple of `steps` samples long. Empty when either argument
// is not positive.
#include <cstdint>
#include <memory>
#include <vector>

class COffsetLine {
public:
    COffsetLine() = default;
    COffsetLine(double lineAngle, std::int32_t lineLength);

    // An entry without offsets ends the table on either side.
    bool IsEndMarker() const noexcept { return offsets == nullptr; }

    double angle = 0.0; // radians, 0 to pi / 4
    // length + 1 entries: offsets[0] = 0, offsets[length] = the rise of the whole line.
    std::unique_ptr<std::int32_t[]> offsets;
    std::int32_t length = 0;
};
