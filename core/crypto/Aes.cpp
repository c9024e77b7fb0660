/*
 * Provides AES block encryption and decryption along two paths that give the same result: lookup
 * tables of 32-bit words, built at compile time, and the processor's AES instructions. AesSetKey
 * comes first: it expands the key into the caller's schedule and records there which path applies.
 * The block functions read that choice, so callers need not know it. They treat the schedule as
 * constant and keep no state between calls; chaining modes are left to the caller. Apart from the
 * constant tables, the one thing shared is the cached CPUID answer.
 */
#include "core/crypto/Aes.h"

#include <array>
#include <cstring>

#include <cpuid.h>
#include <wmmintrin.h>

namespace {

// Multiplies in the AES field GF(2^8) by shift and add: addition is XOR, and bits of b select the
// doublings of a that are summed. Multiply(0x80, 2) doubles 0x80 past eight bits and yields 0x1B.
constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b)
{
    std::uint8_t product = 0;
    while (b) {
        if (b & 1)
            product ^= a;
        // The cast drops the ninth bit, and 0x1B folds it back in, the low byte of the field
        // polynomial x^8 + x^4 + x^3 + x + 1.
        a = std::uint8_t((a << 1) ^ ((a & 0x80) ? 0x1B : 0));
        b >>= 1;
    }
    return product;
}

// Finds each field inverse by trial, then applies the affine step. Zero has no inverse and keeps
// 0, so box[0] is 0x63. For x = 1 the inverse is 1, its five rotations XOR to 0x1F, and the entry
// is 0x7C.
constexpr std::array<std::uint8_t, 256> MakeSbox()
{
    std::array<std::uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x) {
        std::uint8_t inverse = 0;
        for (int y = 1; y < 256 && x != 0; ++y)
            if (Multiply(std::uint8_t(x), std::uint8_t(y)) == 1) {
                inverse = std::uint8_t(y);
                break;
            }
        std::uint8_t s = inverse;
        std::uint8_t result = 0x63;
        // XORs together the inverse and its left rotations by 1 to 4 bits.
        for (int i = 0; i < 5; ++i) {
            result ^= s;
            s = std::uint8_t((s << 1) | (s >> 7));
        }
        box[std::size_t(x)] = result;
    }
    return box;
}

constexpr std::array<std::uint8_t, 256> kSbox = MakeSbox();

// Works because the S-box is a permutation: each slot is written exactly once, for example slot
// 0x63 with 0.
constexpr std::array<std::uint8_t, 256> MakeInverseSbox()
{
    std::array<std::uint8_t, 256> box{};
    for (int x = 0; x < 256; ++x)
        box[kSbox[std::size_t(x)]] = std::uint8_t(x);
    return box;
}

constexpr std::array<std::uint8_t, 256> kInverseSbox = MakeInverseSbox();

constexpr std::uint32_t Word(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
{
    return std::uint32_t(a) << 24 | std::uint32_t(b) << 16 | std::uint32_t(c) << 8 | d;
}

// n must lie between 1 and 31, since a shift by 32 is undefined; the table makers therefore treat
// row 0 apart.
constexpr std::uint32_t RotateRight(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

using Table = std::array<std::array<std::uint32_t, 256>, 4>;

// Folds SubBytes and MixColumns into one lookup per byte, with table r serving state row r. For x
// = 0, s is 0x63 and w is 0xC66363A5; table 1 holds that rotated by a byte, 0xA5C66363.
constexpr Table MakeEncryptTables()
{
    Table t{};
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = kSbox[std::size_t(x)];
        const std::uint32_t w = Word(Multiply(s, 2), s, s, Multiply(s, 3));
        for (int r = 0; r < 4; ++r)
            t[std::size_t(r)][std::size_t(x)] = r ? RotateRight(w, 8 * r) : w;
    }
    return t;
}

// The same scheme with the inverse S-box and the inverse MixColumns factors 14, 9, 13 and 11.
constexpr Table MakeDecryptTables()
{
    Table t{};
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t s = kInverseSbox[std::size_t(x)];
        const std::uint32_t w = Word(Multiply(s, 14), Multiply(s, 9), Multiply(s, 13), Multiply(s, 11));
        for (int r = 0; r < 4; ++r)
            t[std::size_t(r)][std::size_t(x)] = r ? RotateRight(w, 8 * r) : w;
    }
    return t;
}

constexpr Table kTe = MakeEncryptTables();
constexpr Table kTd = MakeDecryptTables();

// Reads big-endian whatever the host order, and needs no alignment.
std::uint32_t Load(const std::uint8_t* p) { return Word(p[0], p[1], p[2], p[3]); }

void Store(std::uint8_t* p, std::uint32_t w)
{
    p[0] = std::uint8_t(w >> 24);
    p[1] = std::uint8_t(w >> 16);
    p[2] = std::uint8_t(w >> 8);
    p[3] = std::uint8_t(w);
}

std::uint32_t SubWord(std::uint32_t w)
{
    return Word(kSbox[w >> 24], kSbox[(w >> 16) & 255], kSbox[(w >> 8) & 255], kSbox[w & 255]);
}

// Runs rounds - 1 table rounds and a final one. The input is loaded whole before anything is
// stored, so in and out may be the same block.
void TableEncrypt(const AesKeySchedule& ks, const std::uint8_t in[16], std::uint8_t out[16])
{
    const std::uint32_t* rk = ks.encryptKeys;
    std::uint32_t s0 = Load(in) ^ rk[0], s1 = Load(in + 4) ^ rk[1];
    std::uint32_t s2 = Load(in + 8) ^ rk[2], s3 = Load(in + 12) ^ rk[3];
    for (int round = 1; round < ks.rounds; ++round) {
        rk += 4;
        // Taking each byte from the next column along performs ShiftRows. The results go to t0..t3
        // first because every new column needs all four old ones.
        const std::uint32_t t0 = kTe[0][s0 >> 24] ^ kTe[1][(s1 >> 16) & 255] ^ kTe[2][(s2 >> 8) & 255] ^ kTe[3][s3 & 255] ^ rk[0];
        const std::uint32_t t1 = kTe[0][s1 >> 24] ^ kTe[1][(s2 >> 16) & 255] ^ kTe[2][(s3 >> 8) & 255] ^ kTe[3][s0 & 255] ^ rk[1];
        const std::uint32_t t2 = kTe[0][s2 >> 24] ^ kTe[1][(s3 >> 16) & 255] ^ kTe[2][(s0 >> 8) & 255] ^ kTe[3][s1 & 255] ^ rk[2];
        const std::uint32_t t3 = kTe[0][s3 >> 24] ^ kTe[1][(s0 >> 16) & 255] ^ kTe[2][(s1 >> 8) & 255] ^ kTe[3][s2 & 255] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    rk += 4;
    // The last round has no MixColumns, so it uses the plain S-box instead of the tables.
    auto last = [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t k) {
        return Word(kSbox[a >> 24], kSbox[(b >> 16) & 255], kSbox[(c >> 8) & 255], kSbox[d & 255]) ^ k;
    };
    Store(out, last(s0, s1, s2, s3, rk[0]));
    Store(out + 4, last(s1, s2, s3, s0, rk[1]));
    Store(out + 8, last(s2, s3, s0, s1, rk[2]));
    Store(out + 12, last(s3, s0, s1, s2, rk[3]));
}

// Has the same shape as TableEncrypt because decryptKeys are reversed and already transformed by
// AesSetKey. The columns are taken in the opposite direction, s0, s3, s2, s1, to undo ShiftRows.
void TableDecrypt(const AesKeySchedule& ks, const std::uint8_t in[16], std::uint8_t out[16])
{
    const std::uint32_t* rk = ks.decryptKeys;
    std::uint32_t s0 = Load(in) ^ rk[0], s1 = Load(in + 4) ^ rk[1];
    std::uint32_t s2 = Load(in + 8) ^ rk[2], s3 = Load(in + 12) ^ rk[3];
    for (int round = 1; round < ks.rounds; ++round) {
        rk += 4;
        const std::uint32_t t0 = kTd[0][s0 >> 24] ^ kTd[1][(s3 >> 16) & 255] ^ kTd[2][(s2 >> 8) & 255] ^ kTd[3][s1 & 255] ^ rk[0];
        const std::uint32_t t1 = kTd[0][s1 >> 24] ^ kTd[1][(s0 >> 16) & 255] ^ kTd[2][(s3 >> 8) & 255] ^ kTd[3][s2 & 255] ^ rk[1];
        const std::uint32_t t2 = kTd[0][s2 >> 24] ^ kTd[1][(s1 >> 16) & 255] ^ kTd[2][(s0 >> 8) & 255] ^ kTd[3][s3 & 255] ^ rk[2];
        const std::uint32_t t3 = kTd[0][s3 >> 24] ^ kTd[1][(s2 >> 16) & 255] ^ kTd[2][(s1 >> 8) & 255] ^ kTd[3][s0 & 255] ^ rk[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    rk += 4;
    auto last = [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t k) {
        return Word(kInverseSbox[a >> 24], kInverseSbox[(b >> 16) & 255], kInverseSbox[(c >> 8) & 255],
                    kInverseSbox[d & 255]) ^ k;
    };
    Store(out, last(s0, s3, s2, s1, rk[0]));
    Store(out + 4, last(s1, s0, s3, s2, rk[1]));
    Store(out + 8, last(s2, s1, s0, s3, rk[2]));
    Store(out + 12, last(s3, s2, s1, s0, rk[3]));
}

// The AES-instruction path: compiled for those instructions only in these functions and
// reached only after the CPUID check, so the program still runs on processors without them.
#define QV_AES_TARGET __attribute__((target("aes,sse4.1")))

// Derives the next 128-bit round key. The shuffle copies the top word of assist, which holds the
// rotated and substituted last key word with the round constant, into all four lanes. The three
// shifted XORs turn words (a, b, c, d) into (a, a^b, a^b^c, a^b^c^d).
QV_AES_TARGET __m128i ExpandStep(__m128i key, __m128i assist)
{
    assist = _mm_shuffle_epi32(assist, 0xFF);
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    key = _mm_xor_si128(key, _mm_slli_si128(key, 4));
    return _mm_xor_si128(key, assist);
}

// Fills the instruction path's keys for both directions. The calls are written out because the
// round constant must be an immediate operand. Decryption takes the keys in reverse, with the nine
// middle ones passed through inverse MixColumns as aesdec expects; the first and last stay
// unchanged.
QV_AES_TARGET void NiExpand128(AesKeySchedule& ks, const std::uint8_t* key)
{
    __m128i k[11];
    k[0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key));
    k[1] = ExpandStep(k[0], _mm_aeskeygenassist_si128(k[0], 0x01));
    k[2] = ExpandStep(k[1], _mm_aeskeygenassist_si128(k[1], 0x02));
    k[3] = ExpandStep(k[2], _mm_aeskeygenassist_si128(k[2], 0x04));
    k[4] = ExpandStep(k[3], _mm_aeskeygenassist_si128(k[3], 0x08));
    k[5] = ExpandStep(k[4], _mm_aeskeygenassist_si128(k[4], 0x10));
    k[6] = ExpandStep(k[5], _mm_aeskeygenassist_si128(k[5], 0x20));
    k[7] = ExpandStep(k[6], _mm_aeskeygenassist_si128(k[6], 0x40));
    k[8] = ExpandStep(k[7], _mm_aeskeygenassist_si128(k[7], 0x80));
    k[9] = ExpandStep(k[8], _mm_aeskeygenassist_si128(k[8], 0x1B));
    k[10] = ExpandStep(k[9], _mm_aeskeygenassist_si128(k[9], 0x36));
    for (int i = 0; i < 11; ++i)
        _mm_store_si128(reinterpret_cast<__m128i*>(ks.niEncrypt[i]), k[i]);
    _mm_store_si128(reinterpret_cast<__m128i*>(ks.niDecrypt[0]), k[10]);
    for (int i = 1; i < 10; ++i)
        _mm_store_si128(reinterpret_cast<__m128i*>(ks.niDecrypt[i]), _mm_aesimc_si128(k[10 - i]));
    _mm_store_si128(reinterpret_cast<__m128i*>(ks.niDecrypt[10]), k[0]);
}

// The direction is a template argument, so the round loops carry no run-time branch.
template <bool Encrypt>
QV_AES_TARGET inline __m128i Round(__m128i b, __m128i key)
{
    if constexpr (Encrypt)
        return _mm_aesenc_si128(b, key);
    else
        return _mm_aesdec_si128(b, key);
}

template <bool Encrypt>
QV_AES_TARGET inline __m128i LastRound(__m128i b, __m128i key)
{
    if constexpr (Encrypt)
        return _mm_aesenclast_si128(b, key);
    else
        return _mm_aesdeclast_si128(b, key);
}

// Eight blocks at a time keep the AES unit's pipeline full; the tail runs one block at a time.
template <bool Encrypt>
QV_AES_TARGET void NiBlocks(const std::uint8_t (*keys)[16], const std::uint8_t* in, std::uint8_t* out,
                            std::size_t blocks)
{
    // Eleven keys means ten rounds, hence 128-bit keys only. The aligned loads require keys on
    // 16-byte boundaries, which the schedule's alignas gives; in and out may have any alignment.
    __m128i k[11];
    for (int i = 0; i < 11; ++i)
        k[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(keys[i]));
    const auto* src = reinterpret_cast<const __m128i*>(in);
    auto* dst = reinterpret_cast<__m128i*>(out);
    std::size_t i = 0;
    // Nineteen blocks make two batches and a tail of three. A batch is loaded whole before it is
    // stored, so in may equal out.
    for (; i + 8 <= blocks; i += 8) {
        __m128i b[8];
        for (int j = 0; j < 8; ++j)
            b[j] = _mm_xor_si128(_mm_loadu_si128(src + i + j), k[0]);
        for (int r = 1; r < 10; ++r)
            for (int j = 0; j < 8; ++j)
                b[j] = Round<Encrypt>(b[j], k[r]);
        for (int j = 0; j < 8; ++j)
            _mm_storeu_si128(dst + i + j, LastRound<Encrypt>(b[j], k[10]));
    }
    for (; i < blocks; ++i) {
        __m128i b = _mm_xor_si128(_mm_loadu_si128(src + i), k[0]);
        for (int r = 1; r < 10; ++r)
            b = Round<Encrypt>(b, k[r]);
        _mm_storeu_si128(dst + i, LastRound<Encrypt>(b, k[10]));
    }
}

// Asks for both AES (bit 25) and SSE4.1 (bit 19), matching the target attribute of the functions
// this guards.
bool DetectInstructions()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx))
        return false;
    return (ecx & (1u << 25)) && (ecx & (1u << 19));
}

} // namespace

bool AesInstructionsAvailable()
{
    // Initialised once, even when several threads arrive together.
    static const bool available = DetectInstructions();
    return available;
}

// A refused length leaves the schedule untouched. A 16-byte key gives nk = 4, 10 rounds and 44
// words; a 32-byte key gives 14 rounds and 60 words, which fills the arrays exactly.
bool AesSetKey(AesKeySchedule& ks, const std::uint8_t* key, std::size_t length)
{
    if (length != 16 && length != 24 && length != 32)
        return false;
    const int nk = int(length / 4);
    const int rounds = nk + 6;
    const int words = 4 * (rounds + 1);
    std::uint32_t* w = ks.encryptKeys;
    for (int i = 0; i < nk; ++i)
        w[i] = Load(key + 4 * i);
    std::uint8_t rcon = 1;
    for (int i = nk; i < words; ++i) {
        std::uint32_t t = w[i - 1];
        // Each nk-th word is rotated left by a byte, substituted and given the round constant in
        // its top byte.
        if (i % nk == 0) {
            t = SubWord((t << 8) | (t >> 24)) ^ (std::uint32_t(rcon) << 24);
            rcon = Multiply(rcon, 2);
        } else if (nk > 6 && i % nk == 4) {
            // Reached with 32-byte keys only, at i = 12, 20 and so on.
            t = SubWord(t);
        }
        w[i] = w[i - nk] ^ t;
    }
    std::uint32_t* d = ks.decryptKeys;
    for (int round = 0; round <= rounds; ++round)
        for (int j = 0; j < 4; ++j) {
            // Round keys are taken last first: with 10 rounds, d[0..3] come from w[40..43].
            std::uint32_t v = w[4 * (rounds - round) + j];
            // kTd contains the inverse S-box, so going through kSbox first cancels it and leaves
            // inverse MixColumns alone.
            if (round != 0 && round != rounds)
                v = kTd[0][kSbox[v >> 24]] ^ kTd[1][kSbox[(v >> 16) & 255]] ^
                    kTd[2][kSbox[(v >> 8) & 255]] ^ kTd[3][kSbox[v & 255]];
            d[4 * round + j] = v;
        }
    ks.rounds = rounds;
    // The table keys above are filled in either case, which lets AesDisableInstructions switch
    // paths by clearing this flag.
    ks.useInstructions = length == 16 && AesInstructionsAvailable();
    if (ks.useInstructions)
        NiExpand128(ks, key);
    return true;
}

// Holds until the next AesSetKey, which decides the path afresh.
void AesDisableInstructions(AesKeySchedule& ks) { ks.useInstructions = false; }

void AesWipe(AesKeySchedule& ks)
{
    // Writes through volatile may not be dropped by the compiler, even if the schedule is never
    // read again.
    volatile std::uint8_t* p = reinterpret_cast<volatile std::uint8_t*>(&ks);
    for (std::size_t i = 0; i < sizeof ks; ++i)
        p[i] = 0;
}

void AesEncryptBlock(const AesKeySchedule& ks, const std::uint8_t in[16], std::uint8_t out[16])
{
    if (ks.useInstructions)
        NiBlocks<true>(ks.niEncrypt, in, out, 1);
    else
        TableEncrypt(ks, in, out);
}

void AesDecryptBlock(const AesKeySchedule& ks, const std::uint8_t in[16], std::uint8_t out[16])
{
    if (ks.useInstructions)
        NiBlocks<false>(ks.niDecrypt, in, out, 1);
    else
        TableDecrypt(ks, in, out);
}

void AesEncryptBlocks(const AesKeySchedule& ks, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks)
{
    if (ks.useInstructions) {
        NiBlocks<true>(ks.niEncrypt, in, out, blocks);
        return;
    }
    for (std::size_t i = 0; i < blocks; ++i)
        TableEncrypt(ks, in + 16 * i, out + 16 * i);
}

void AesDecryptBlocks(const AesKeySchedule& ks, const std::uint8_t* in, std::uint8_t* out, std::size_t blocks)
{
    if (ks.useInstructions) {
        NiBlocks<false>(ks.niDecrypt, in, out, blocks);
        return;
    }
    for (std::size_t i = 0; i < blocks; ++i)
        TableDecrypt(ks, in + 16 * i, out + 16 * i);
}
