#pragma once
// The imaging kit's palette look-up: every sample of a single-channel region indexes a table.
// Declared with the kit's own names, types and status codes, so that code written against the
// kit reads the same here. A multi-sample frame is passed as a region width × samples wide.
#include <cstdint>

using Ipp8u = std::uint8_t;
using Ipp16u = std::uint16_t;
using Ipp32u = std::uint32_t;

struct IppiSize {
    int width;
    int height;
};

using IppStatus = int;
inline constexpr IppStatus ippStsNoErr = 0;
inline constexpr IppStatus ippStsSizeErr = -6;
inline constexpr IppStatus ippStsNullPtrErr = -8;
inline constexpr IppStatus ippStsOutOfRangeErr = -11;
inline constexpr IppStatus ippStsStepErr = -14;

// Each target sample := pTable[source sample & (2^nBitSize - 1)]; steps are in bytes, the table
// holds 2^nBitSize entries. nBitSize is 1 to 8 for 8-bit and 1 to 16 for 16-bit sources.
// Errors: a null pointer, a region with a side below 1, a step smaller than a row, or a bit size
// out of range; nothing is written then.
IppStatus ippiLUTPalette_8u_C1R(const Ipp8u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                const Ipp8u* pTable, int nBitSize);
IppStatus ippiLUTPalette_16u8u_C1R(const Ipp16u* pSrc, int srcStep, Ipp8u* pDst, int dstStep, IppiSize roiSize,
                                   const Ipp8u* pTable, int nBitSize);
IppStatus ippiLUTPalette_16u32u_C1R(const Ipp16u* pSrc, int srcStep, Ipp32u* pDst, int dstStep, IppiSize roiSize,
                                    const Ipp32u* pTable, int nBitSize);
