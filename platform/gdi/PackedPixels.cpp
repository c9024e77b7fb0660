#include "platform/gdi/PackedPixels.h"

#include "platform/gdi/VectorUnits.h"

#include <cstring>

#include <immintrin.h>

namespace platform {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

void WriteWord(BYTE* bytes, std::uint32_t word)
{
    std::memcpy(bytes, &word, sizeof word);
}

// One pixel at a time, for processors without AVX2 and for the vector loops' last pixels.
void ExpandRow(const BYTE* __restrict in, std::uint32_t* __restrict out, int count)
{
    for (int x = 0; x < count; ++x, in += 3)
        out[x] = kOpaque | (std::uint32_t{in[2]} << 16) | (std::uint32_t{in[1]} << 8) | in[0];
}

// Four pixels into three words at a time, the few left over byte by byte: about twice as fast as
// byte by byte throughout.
void PackRow(const std::uint32_t* __restrict in, BYTE* __restrict out, int count)
{
    PackEachPixel(out, count, [in](int x) { return in[x]; });
}

// Eight pixels a step: one 32-byte read, its words moved so that each 16-byte half starts with
// 12 bytes of pixels (bytes 0 and 12 of the read), each half's first 12 bytes spread into four
// words. The read takes 8 bytes past the pixels, so the step runs only while at least three more
// pixels follow. The last eight pixels of a row of eleven or more are one more step whose read
// ends at the row's last byte (the pixels from byte 8 of it), rewriting words already written
// with the same values: a row's end costs one step, not up to ten pixels byte by byte (every
// row of a window-sized copy has such an end). Shorter rows go byte by byte.
QV_GDI_TARGET_AVX2 inline void ExpandEightAvx2(const BYTE* in, __m256i halves, std::uint32_t* out)
{
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1, 2, -1, 3, 4, 5,
                                            -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m256i both = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)), halves);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_or_si256(_mm256_shuffle_epi8(both, spread),
                                                                         _mm256_set1_epi32(static_cast<int>(kOpaque))));
}

QV_GDI_TARGET_AVX2 void ExpandRowAvx2(const BYTE* in, std::uint32_t* out, int count)
{
    if (count < 11) {
        ExpandRow(in, out, count);
        return;
    }
    const __m256i halves = _mm256_setr_epi32(0, 1, 2, 3, 3, 4, 5, 6);
    int x = 0;
    for (; x + 11 <= count; x += 8)
        ExpandEightAvx2(in + static_cast<std::ptrdiff_t>(x) * 3, halves, out + x);
    // Up to ten pixels are left: those before the last eight (at most two) one by one.
    if (count - x > 8)
        ExpandRow(in + static_cast<std::ptrdiff_t>(x) * 3, out + x, count - 8 - x);
    if (x < count)
        ExpandEightAvx2(in + static_cast<std::ptrdiff_t>(count - 8) * 3 - 8, _mm256_setr_epi32(2, 3, 4, 5, 5, 6, 7, 0),
                        out + count - 8);
}

// Eight pixels a step: each 16-byte half's colour bytes gathered into its first 12, written as
// 8 and 4 bytes, so that nothing past the pixels is touched.
QV_GDI_TARGET_AVX2 void PackRowAvx2(const std::uint32_t* in, BYTE* out, int count)
{
    const __m256i gather = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6, 8,
                                            9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    for (; x + 8 <= count; x += 8, out += 24) {
        const __m256i packed =
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x)), gather);
        const __m128i low = _mm256_castsi256_si128(packed);
        const __m128i high = _mm256_extracti128_si256(packed, 1);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), low);
        WriteWord(out + 8, static_cast<std::uint32_t>(_mm_extract_epi32(low, 2)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 12), high);
        WriteWord(out + 20, static_cast<std::uint32_t>(_mm_extract_epi32(high, 2)));
    }
    PackRow(in + x, out, count - x);
}

// Colours of 8-bit indices, one at a time: for processors without AVX2 and the last pixels.
void LookUpRow(const BYTE* __restrict in, const std::uint32_t* __restrict table, BYTE* __restrict out, int count)
{
    WriteEachPixel(out, count, [&](int x) { return table[in[x]]; });
}

// Eight pixels a step: eight indices widened to words, their colours gathered from the table and
// written as one 32-byte store (the target rows miss the cache; few wide stores keep up with them).
QV_GDI_TARGET_AVX2 void LookUpRowAvx2(const BYTE* in, const std::uint32_t* table, BYTE* out, int count)
{
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i indices = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + x)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + static_cast<std::ptrdiff_t>(x) * 4),
                            _mm256_i32gather_epi32(reinterpret_cast<const int*>(table), indices, 4));
    }
    LookUpRow(in + x, table, out + static_cast<std::ptrdiff_t>(x) * 4, count - x);
}

// Eight bytes a step, the last few one by one.
template <bool Or>
void CombineBytes(const BYTE* __restrict in, BYTE* __restrict out, int count)
{
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t source;
        std::uint64_t target;
        std::memcpy(&source, in + i, 8);
        std::memcpy(&target, out + i, 8);
        target = Or ? target | source : target & ~source;
        std::memcpy(out + i, &target, 8);
    }
    for (; i < count; ++i)
        out[i] = static_cast<BYTE>(Or ? out[i] | in[i] : out[i] & ~in[i]);
}

// Thirty-two bytes a step, then as above.
template <bool Or>
QV_GDI_TARGET_AVX2 void CombineBytesAvx2(const BYTE* in, BYTE* out, int count)
{
    int i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i target = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            Or ? _mm256_or_si256(target, source) : _mm256_andnot_si256(source, target));
    }
    CombineBytes<Or>(in + i, out + i, count - i);
}
}

void OrBytes(const BYTE* in, BYTE* out, int count)
{
    if (DrawingHasAvx2())
        CombineBytesAvx2<true>(in, out, count);
    else
        CombineBytes<true>(in, out, count);
}

void AndNotBytes(const BYTE* in, BYTE* out, int count)
{
    if (DrawingHasAvx2())
        CombineBytesAvx2<false>(in, out, count);
    else
        CombineBytes<false>(in, out, count);
}

void ExpandPackedPixels(const BYTE* in, std::uint32_t* out, int count)
{
    if (DrawingHasAvx2())
        ExpandRowAvx2(in, out, count);
    else
        ExpandRow(in, out, count);
}

void PackPixels(const std::uint32_t* in, BYTE* out, int count)
{
    if (DrawingHasAvx2())
        PackRowAvx2(in, out, count);
    else
        PackRow(in, out, count);
}

void LookUpPixels(const BYTE* in, const std::uint32_t* table, BYTE* out, int count)
{
    if (DrawingHasAvx2())
        LookUpRowAvx2(in, table, out, count);
    else
        LookUpRow(in, table, out, count);
}
}
