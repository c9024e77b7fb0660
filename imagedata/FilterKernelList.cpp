/*
 * Keeps the kernels as constant number sequences and indexes them by the start of each entry. The
 * first call of Smoothing or Sharpening walks its sequence once, and later calls return the same
 * list. Entries are pointers into static arrays, so they stay valid for the whole run and can be
 * kept without owning them.
 */
#include "imagedata/FilterKernelList.h"

#include "platform/imaging/ImageFilter.h"

namespace ImageData {
namespace {

// clang-format off
constexpr std::int16_t kSmoothing[] = {
    3, 8,     0, 1, 0,  1, 4, 1,  0, 1, 0,
    3, 16,    1, 1, 1,  1, 8, 1,  1, 1, 1,
    3, 16,    1, 2, 1,  2, 4, 2,  1, 2, 1,
    5, 64,    0, 1, 2, 1, 0,  1, 4, 6, 4, 1,  2, 6, 8, 6, 2,  1, 4, 6, 4, 1,  0, 1, 2, 1, 0,
    5, 64,    1, 2, 2, 2, 1,  2, 3, 4, 3, 2,  2, 4, 8, 4, 2,  2, 3, 4, 3, 2,  1, 2, 2, 2, 1,
    5, 64,    2, 2, 2, 2, 2,  2, 3, 4, 3, 2,  2, 4, 4, 4, 2,  2, 3, 4, 3, 2,  2, 2, 2, 2, 2,
    5, 128,   3, 4, 6, 4, 3,  4, 6, 7, 6, 4,  6, 7, 8, 7, 6,  4, 6, 7, 6, 4,  3, 4, 6, 4, 3,
    5, 128,   4, 4, 6, 4, 4,  4, 6, 6, 6, 4,  6, 6, 8, 6, 6,  4, 6, 6, 6, 4,  4, 4, 6, 4, 4,
    5, 128,   4, 5, 5, 5, 4,  5, 5, 6, 5, 5,  5, 6, 8, 6, 5,  5, 5, 6, 5, 5,  4, 5, 5, 5, 4,
    5, 128,   5, 5, 5, 5, 5,  5, 5, 5, 5, 5,  5, 5, 8, 5, 5,  5, 5, 5, 5, 5,  5, 5, 5, 5, 5,
    -1,
};

// The centre weight relative to the divisor grows with the level, from 40 / 32 = 1.25 in the first
// entry to 17 / 1 in the last. In the first entry the eight neighbours take 8 from 40, which
// leaves the divisor 32. A new entry has to keep this order, since the level is the index.
constexpr std::int16_t kSharpening[] = {
    3, 32,    -1, -1, -1,  -1, 40, -1,  -1, -1, -1,
    3, 16,    -1, -1, -1,  -1, 24, -1,  -1, -1, -1,
    3, 8,     -1, -1, -1,  -1, 16, -1,  -1, -1, -1,
    3, 8,     -1, -2, -1,  -2, 20, -2,  -1, -2, -1,
    3, 4,     -1, -1, -1,  -1, 12, -1,  -1, -1, -1,
    3, 4,     -2, -1, -2,  -1, 16, -1,  -2, -1, -2,
    3, 2,     -1, -1, -1,  -1, 10, -1,  -1, -1, -1,
    3, 1,     -1, -1, -1,  -1,  9, -1,  -1, -1, -1,
    3, 2,     -3, -3, -3,  -3, 26, -3,  -3, -3, -3,
    3, 1,     -2, -2, -2,  -2, 17, -2,  -2, -2, -2,
    -1,
};
// clang-format on

}

FilterKernelList::FilterKernelList(const std::int16_t* sequence)
{
    // A 3 x 3 entry takes 2 + 9 = 11 numbers and a 5 x 5 entry 27. Only the number at an entry's
    // start is compared with -1, so coefficients of -1 do not end the walk. A wrong coefficient
    // count would shift every later entry.
    for (const std::int16_t* entry = sequence; *entry != -1; entry += 2 + entry[0] * entry[0])
        m_entries.push_back(entry);
}

const FilterKernelList& FilterKernelList::Smoothing()
{
    static const FilterKernelList list(kSmoothing);
    return list;
}

const FilterKernelList& FilterKernelList::Sharpening()
{
    static const FilterKernelList list(kSharpening);
    return list;
}

FilterKernel FilterKernelList::ToKernel(const std::int16_t* entry) noexcept
{
    if (entry == nullptr)
        return {};
    // The size is given twice because the kernels are square. The coefficients start behind size
    // and divisor and are handed over as a pointer into the entry.
    return FilterKernel{entry[0], entry[0], entry + 2, entry[1]};
}

}
