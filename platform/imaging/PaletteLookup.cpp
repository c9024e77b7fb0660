/*
 * Maps rows of samples through a caller's table. The three public functions differ only in sample
 * types and in the largest bit size, which they hand to one shared template; it checks the
 * arguments before the first write and then walks the rows by byte steps.
 */
#include "platform/imaging/PaletteLookup.h"

#include "platform/imaging/SampleMapping.h"

#include <cstddef>
#include <type_traits>

namespace platform {
namespace {

// The checks run in a fixed order, so a call with several faults reports the first: null pointer,
// size, step, bit size. The loops take source and target as restrict, so they must not overlap.
template <class Source, class Target>
IppStatus LookUp(const Source* source, int sourceStep, Target* target, int targetStep, IppiSize size,
                 const Target* table, int bitSize, int maxBits)
{
    if (source == nullptr || target == nullptr || table == nullptr)
        return ippStsNullPtrErr;
    if (size.width < 1 || size.height < 1)
        return ippStsSizeErr;
    const auto width = static_cast<std::size_t>(size.width);
    // The sign is tested first because a negative step turned into size_t would be huge and pass
    // as wide enough. A 16-bit row of 10 samples needs a step of at least 20.
    if (sourceStep < 0 || targetStep < 0 || static_cast<std::size_t>(sourceStep) < width * sizeof(Source) ||
        static_cast<std::size_t>(targetStep) < width * sizeof(Target))
        return ippStsStepErr;
    if (bitSize < 1 || bitSize > maxBits)
        return ippStsOutOfRangeErr;
    // With bitSize 4 the mask is 15, so sample 83 reads entry 3; the higher bits are dropped, not
    // saturated.
    const auto mask = static_cast<Source>((1u << bitSize) - 1);
    // Every bit of a sample is significant in nearly every call: that loop needs no mask.
    const bool whole = bitSize == static_cast<int>(8 * sizeof(Source));
    const auto* sourceRow = reinterpret_cast<const std::byte*>(source);
    auto* targetRow = reinterpret_cast<std::byte*>(target);
    for (int y = 0; y < size.height; ++y) {
        const auto* __restrict in = reinterpret_cast<const Source*>(sourceRow);
        auto* __restrict out = reinterpret_cast<Target*>(targetRow);
        if (!whole) {
            for (std::size_t x = 0; x < width; ++x)
                out[x] = table[in[x] & mask];
        } else if constexpr (std::is_same_v<Source, Ipp16u> && std::is_same_v<Target, Ipp8u>) {
            // Unmasked 16-bit samples can reach entry 65535, which the full table of this bit size
            // covers.
            imaging::MapSamples(in, table, width, out);
        } else {
            for (std::size_t x = 0; x < width; ++x)
                out[x] = table[in[x]];
        }
        // The rows advance as byte pointers, so padding after a row is skipped and never written.
        sourceRow += sourceStep;
        targetRow += targetStep;
    }
    return ippStsNoErr;
}

}
}

IppStatus ippiLUTPalette_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                const Ipp8u* pTable, int nBitSize)
{
    return platform::LookUp(pSrc, srcStep, pDst, dstStep, roiSize, pTable, nBitSize, 8);
}

IppStatus ippiLUTPalette_16u8u_C1R(const Ipp16u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                   const Ipp8u* pTable, int nBitSize)
{
    return platform::LookUp(pSrc, srcStep, pDst, dstStep, roiSize, pTable, nBitSize, 16);
}

IppStatus ippiLUTPalette_16u32u_C1R(const Ipp16u* pSrc, int srcStep, Ipp32u* pDst, int dstStep, IppiSize roiSize,
                                    const Ipp32u* pTable, int nBitSize)
{
    return platform::LookUp(pSrc, srcStep, pDst, dstStep, roiSize, pTable, nBitSize, 16);
}
