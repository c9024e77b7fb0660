#pragma once
// Dash patterns read off a drawn line: the lengths of the alternating runs of ink and of no ink
// along a row.
#include <vector>

namespace uitest {

// The runs along x from `from` to `to` (not included), the first one of the kind of pixel
// `from`, then alternating; `isInk(x)` tells the kind of each pixel.
template <class IsInk>
std::vector<int> PixelRuns(int from, int to, IsInk isInk)
{
    std::vector<int> runs;
    if (from >= to)
        return runs;
    bool inked = isInk(from);
    int length = 0;
    for (int x = from; x < to; ++x) {
        if (isInk(x) == inked) {
            ++length;
            continue;
        }
        runs.push_back(length);
        inked = !inked;
        length = 1;
    }
    runs.push_back(length);
    return runs;
}

}
