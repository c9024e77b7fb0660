/*
 * Computes plain digests and keyed MACs behind tagged handles, using OpenSSL for the hashing
 * except for id 5, which runs on the SHA-1 code kept here. A handle is created, given its key if
 * the algorithm is keyed, fed through updates and read through the digest parameter, which
 * finishes the computation and caches the result. An update after that starts a new message.
 * Handles share the fetched digests in g_entries but each owns its context. The self tests at the
 * end drive the same public calls against stored results.
 */
#include "core/crypto/CryptoHash.h"

#include "core/crypto/CryptoLib.h"
#include "core/crypto/CryptoSelfTests.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

namespace {

constexpr std::uint32_t kHashTag = 0x48415348; // 'HASH'

// One digest fetched from OpenSSL, with a prototype context that handles copy instead of
// fetching again. Built once and kept for the life of the process, so handles created by
// late static destructors (the random generator re-seeding) still find it.
struct AlgorithmEntry {
    const char* fetchName;
    std::once_flag once;
    // Both pointers stay null if the fetch or the context setup fails; CryptoHashCreate takes a
    // null prototype to mean that the algorithm is unavailable.
    EVP_MD* digest = nullptr;
    EVP_MD_CTX* prototype = nullptr;
};

AlgorithmEntry g_entries[] = {
    {"MD5", {}}, {"SHA1", {}}, {"MD5-SHA1", {}}, {"SHA2-256", {}},
    {"SHA2-512", {}}, {"SHA3-256", {}}, {"SHA3-512", {}},
};

// Takes the id of an unkeyed algorithm. The indexes follow the order of g_entries, so the two must
// change together. Each baseId in kAlgorithms has a case here, which is why CryptoHashCreate can
// use the result without a null check.
AlgorithmEntry* EntryForBase(int baseId)
{
    switch (baseId) {
    case 1: return &g_entries[0];
    case 2: return &g_entries[1];
    case 11: return &g_entries[2];
    case 13: return &g_entries[3];
    case 14: return &g_entries[4];
    case 15: return &g_entries[5];
    case 16: return &g_entries[6];
    default: return nullptr;
    }
}

void BuildEntry(AlgorithmEntry& entry)
{
    // The lambda returns normally on failure too, so call_once counts it as done and a failed
    // fetch is not tried again in this process.
    std::call_once(entry.once, [&entry] {
        EVP_MD* digest = EVP_MD_fetch(nullptr, entry.fetchName, nullptr);
        if (!digest)
            return;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        if (!context || EVP_DigestInit_ex(context, digest, nullptr) != 1) {
            EVP_MD_CTX_free(context);
            EVP_MD_free(digest);
            return;
        }
        entry.digest = digest;
        entry.prototype = context;
    });
}

struct AlgorithmInfo {
    int id;
    std::uint32_t digestSize;
    // Read only for keyed handles, as the length to which the key is padded. The largest value,
    // 136, sets the size of the pad arrays in CryptoHash.
    std::uint32_t blockSize;
    // Id of the unkeyed algorithm underneath; an unkeyed row names itself.
    int baseId;
    bool keyed;
};

// For example, {17, 32, 64, 13, true} is a MAC with a 32-byte result over base 13, SHA2-256, with
// the key padded to 64 bytes. Ids 4 and 9 have equal values and give the same MAC. Ids 5 and 10
// also match, but the id 5 branches in Restart, Finish and CryptoHashUpdate set them apart.
constexpr AlgorithmInfo kAlgorithms[] = {
    {1, 16, 64, 1, false},   {2, 20, 64, 2, false},    {4, 16, 64, 1, true},
    {5, 20, 64, 2, true},    {9, 16, 64, 1, true},     {10, 20, 64, 2, true},
    {11, 36, 64, 11, false}, {12, 36, 64, 11, true},   {13, 32, 64, 13, false},
    {14, 64, 64, 14, false}, {15, 32, 64, 15, false},  {16, 64, 64, 16, false},
    {17, 32, 64, 13, true},  {18, 64, 128, 14, true},  {19, 32, 136, 15, true},
    {20, 64, 72, 16, true},
};

const AlgorithmInfo* FindAlgorithm(int id)
{
    for (const AlgorithmInfo& info : kAlgorithms)
        if (info.id == id)
            return &info;
    return nullptr;
}

// FIPS 180-4 SHA-1, kept by the library for the legacy keyed construction, which continues
// from the chaining words of a finished digest and so cannot be run through OpenSSL.
struct Sha1State {
    std::uint32_t h[5];
    // Message length in bits, split over two words. The number of bytes waiting in block is not
    // stored but derived as bits / 8 % 64, so setting the count also moves the write position.
    std::uint32_t bitsLow;
    std::uint32_t bitsHigh;
    std::uint8_t block[64];
};

constexpr std::uint32_t kSha1Initial[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476,
                                           0xC3D2E1F0};

// n must lie between 1 and 31, since n = 0 would shift by 32, which is undefined for a 32-bit
// value. The callers pass 1, 5 and 30.
std::uint32_t Rotate(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void Sha1Compress(std::uint32_t h[5], const std::uint8_t* block)
{
    std::uint32_t w[80];
    // Assembling the big-endian words byte by byte keeps the result independent of the host's byte
    // order and of the block's alignment.
    for (int i = 0; i < 16; ++i)
        w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
               std::uint32_t(block[4 * i + 2]) << 8 | block[4 * i + 3];
    for (int i = 16; i < 80; ++i)
        w[i] = Rotate(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
    for (int i = 0; i < 80; ++i) {
        std::uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const std::uint32_t t = Rotate(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = Rotate(b, 30);
        b = a;
        a = t;
    }
    // The working values are added to the old chaining words, not stored over them; the sums wrap
    // modulo 2^32 as SHA-1 requires.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
}

std::uint64_t Sha1Bits(const Sha1State& s) { return std::uint64_t(s.bitsHigh) << 32 | s.bitsLow; }

void Sha1SetBits(Sha1State& s, std::uint64_t bits)
{
    s.bitsLow = std::uint32_t(bits);
    s.bitsHigh = std::uint32_t(bits >> 32);
}

void Sha1Start(Sha1State& s)
{
    std::memcpy(s.h, kSha1Initial, sizeof s.h);
    Sha1SetBits(s, 0);
}

// Fills the block buffer and compresses it each time it is full. With 60 bytes waiting and 10
// arriving, 4 complete the block, 6 start the next one, and the count goes from 480 to 560 bits.
// Zero length changes nothing.
void Sha1Update(Sha1State& s, const std::uint8_t* data, std::size_t length)
{
    std::uint64_t bits = Sha1Bits(s);
    std::size_t used = std::size_t(bits / 8 % 64);
    while (length > 0) {
        const std::size_t take = std::min<std::size_t>(64 - used, length);
        std::memcpy(s.block + used, data, take);
        used += take;
        data += take;
        length -= take;
        bits += 8 * std::uint64_t(take);
        if (used == 64) {
            Sha1Compress(s.h, s.block);
            used = 0;
        }
    }
    Sha1SetBits(s, bits);
}

// Pads and writes the digest; the chaining words are left equal to the digest.
void Sha1Finish(Sha1State& s, std::uint8_t out[20])
{
    // Taken before padding, because the Sha1Update calls below advance the count and the trailer
    // must hold the length of the message alone.
    const std::uint64_t bits = Sha1Bits(s);
    std::uint8_t pad[72] = {0x80};
    const std::size_t used = std::size_t(bits / 8 % 64);
    // Pads to 56 bytes modulo 64, leaving 8 for the length. With 20 bytes used, 36 are added and
    // 20 + 36 + 8 = 64. With 56 used there is no room left, so 64 are added and the padding runs
    // into a second block. That is the longest case, within the 72 bytes of pad.
    const std::size_t padLength = used < 56 ? 56 - used : 120 - used;
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = std::uint8_t(bits >> (56 - 8 * i));
    Sha1Update(s, pad, padLength);
    Sha1Update(s, length, 8);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            out[4 * i + j] = std::uint8_t(s.h[i] >> (24 - 8 * j));
}

// A keyed handle goes from kAwaitingKey to kKeyed to kAbsorbing; an unkeyed one starts in
// kAbsorbing. Reading the digest leads to kFinal, and the next update back to kAbsorbing. Nothing
// leads out of kFailed: such a handle can still report its id and digest size and be freed.
enum HashState : std::int32_t {
    kFailed = -1,
    kAbsorbing = 0,
    kFinal = 1,
    kKeyed = 2,
    kAwaitingKey = 3,
};

} // namespace

struct CryptoHash {
    // Must stay the first field, because IsHash reads the tag from the start of the handle.
    std::uint32_t tag;
    std::uint32_t id;
    // Points into g_entries and is not owned; context below belongs to the handle and is released
    // by CryptoHashFree.
    AlgorithmEntry* entry;
    EVP_MD_CTX* context;
    // Carries the running hash for id 5 only; the other algorithms use context.
    Sha1State legacy;
    std::int32_t state;
    // The pads hold the key XORed with fixed bytes, so they are as secret as the key itself.
    std::uint8_t innerPad[136];
    std::uint8_t outerPad[136];
    std::uint32_t blockSize;
    // Result of the last Finish, kept so that repeated reads in kFinal return the same bytes
    // without hashing again.
    std::uint8_t digest[64];
    std::uint32_t digestSize;
    bool keyed;
};

namespace {

// Compares the leading tag, so null or a handle of another kind is turned down before its other
// fields are used.
bool IsHash(const CryptoHash* handle)
{
    if (!handle)
        return false;
    std::uint32_t tag;
    std::memcpy(&tag, handle, sizeof tag);
    return tag == kHashTag;
}

// Begins a new message from kKeyed or kFinal. On failure the state is left unchanged, and
// CryptoHashUpdate then marks the handle as failed.
bool Restart(CryptoHash& h)
{
    if (h.id == 5) {
        if (h.state == kKeyed) {
            Sha1Start(h.legacy);
            Sha1Update(h.legacy, h.innerPad, 64);
        } else {
            // The chaining words still hold the previous result and stand in for a first block
            // already absorbed. A count of 512 bits is 64 bytes, so the buffer is empty and new
            // data continues from there. For id 5 a second message's MAC therefore depends on the
            // first one, unlike the other algorithms.
            Sha1SetBits(h.legacy, 512);
        }
        h.state = kAbsorbing;
        return true;
    }
    if (EVP_MD_CTX_copy_ex(h.context, h.entry->prototype) != 1)
        return false;
    if (h.keyed && EVP_DigestUpdate(h.context, h.innerPad, h.blockSize) != 1)
        return false;
    h.state = kAbsorbing;
    return true;
}

// Produces the digest and leaves the handle in kFinal. Keyed algorithms other than id 5 follow
// HMAC: hash of the outer pad and the inner digest.
bool Finish(CryptoHash& h)
{
    if (h.id == 5) {
        std::uint8_t inner[20];
        Sha1Finish(h.legacy, inner);
        // The outer hash of id 5 does not use outerPad. It goes on from the chaining words of the
        // inner digest as if one block had been absorbed, then takes the 20 inner bytes, so the
        // final length is 512 + 160 = 672 bits.
        Sha1SetBits(h.legacy, 512);
        Sha1Update(h.legacy, inner, 20);
        Sha1Finish(h.legacy, h.digest);
        h.state = kFinal;
        return true;
    }
    unsigned int length = 0;
    if (!h.keyed) {
        if (EVP_DigestFinal_ex(h.context, h.digest, &length) != 1)
            return false;
    } else {
        std::uint8_t inner[EVP_MAX_MD_SIZE];
        // The order matters: the inner digest must be taken before the context is reset from the
        // prototype for the outer hash. The || chain runs left to right, so length already holds
        // the inner size when the inner digest is fed in.
        if (EVP_DigestFinal_ex(h.context, inner, &length) != 1 ||
            EVP_MD_CTX_copy_ex(h.context, h.entry->prototype) != 1 ||
            EVP_DigestUpdate(h.context, h.outerPad, h.blockSize) != 1 ||
            EVP_DigestUpdate(h.context, inner, length) != 1 ||
            EVP_DigestFinal_ex(h.context, h.digest, &length) != 1)
            return false;
    }
    h.state = kFinal;
    return true;
}

} // namespace

bool CryptoHashCreate(int algorithm, CryptoHash** handle)
{
    ERR_clear_error();
    if (!handle)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    *handle = nullptr;
    if (CryptoLibInitFailed())
        return CryptoFail(CRYPTO_E_UNAVAILABLE);
    // Builds all entries on the first call, whatever id was asked for. A digest that cannot be
    // built does not stop the others from being used.
    for (AlgorithmEntry& entry : g_entries)
        BuildEntry(entry);
    const AlgorithmInfo* info = FindAlgorithm(algorithm);
    if (!info)
        return CryptoFail(CRYPTO_E_UNSUPPORTED);
    AlgorithmEntry* entry = EntryForBase(info->baseId);
    if (!entry->prototype)
        return CryptoFail(CRYPTO_E_UNAVAILABLE);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    if (!context)
        return CryptoFail(CRYPTO_E_NO_MEMORY);
    // The copied context is already initialised, so an unkeyed handle can absorb at once and can
    // give the digest of an empty message without any update.
    if (EVP_MD_CTX_copy_ex(context, entry->prototype) != 1) {
        EVP_MD_CTX_free(context);
        return CryptoFail(CRYPTO_E_UNAVAILABLE);
    }
    auto* h = new (std::nothrow) CryptoHash{};
    if (!h) {
        EVP_MD_CTX_free(context);
        return CryptoFail(CRYPTO_E_NO_MEMORY);
    }
    h->tag = kHashTag;
    h->id = std::uint32_t(algorithm);
    h->entry = entry;
    h->context = context;
    Sha1Start(h->legacy);
    h->blockSize = info->blockSize;
    h->digestSize = info->digestSize;
    h->keyed = info->keyed;
    h->state = info->keyed ? kAwaitingKey : kAbsorbing;
    *handle = h;
    return CryptoSucceed();
}

bool CryptoHashFree(CryptoHash* handle)
{
    if (!IsHash(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    // The context goes first, as the wipe below also clears the pointer to it. The wipe removes
    // the pads, the chaining state and the tag before the memory is released.
    EVP_MD_CTX_free(handle->context);
    OPENSSL_cleanse(handle, sizeof *handle);
    delete handle;
    return CryptoSucceed();
}

bool CryptoHashUpdate(CryptoHash* handle, const void* data, std::uint32_t length)
{
    if (!IsHash(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    if (!data && length > 0)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    CryptoHash& h = *handle;
    // A keyed handle without its key would digest data that no pad block protects.
    if (h.state == kFailed || h.state == kAwaitingKey)
        return CryptoFail(CRYPTO_E_BAD_STATE);
    // After a digest was read, or right after the key was set, the first update resets the hash
    // and, for keyed handles, absorbs the inner pad.
    if ((h.state == kFinal || h.state == kKeyed) && !Restart(h)) {
        h.state = kFailed;
        return CryptoFail(CRYPTO_E_BACKEND);
    }
    // Tested after the restart on purpose: a zero-length update still moves a keyed handle to
    // kAbsorbing, which is how the MAC of an empty message is obtained. After a finished digest it
    // likewise begins a new, empty message.
    if (length == 0)
        return CryptoSucceed();
    if (h.id == 5) {
        Sha1Update(h.legacy, static_cast<const std::uint8_t*>(data), length);
    } else if (EVP_DigestUpdate(h.context, data, length) != 1) {
        h.state = kFailed;
        return CryptoFail(CRYPTO_E_BACKEND);
    }
    return CryptoSucceed();
}

bool CryptoHashGetParam(CryptoHash* handle, int id, void* buffer, std::uint32_t* size)
{
    ERR_clear_error();
    if (!IsHash(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    // A null buffer is accepted with a size of 0, which asks for the needed size.
    if (!size || (!buffer && *size > 0))
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    CryptoHash& h = *handle;
    switch (id) {
    case kCryptoHashParamAlgorithm:
    case kCryptoHashParamDigestSize: {
        if (*size < 4) {
            *size = 4;
            return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
        }
        // Clears the whole buffer, not just the 4 bytes written: with 8 bytes passed in, bytes 4
        // to 7 become zero although the size reported is 4.
        std::memset(buffer, 0, *size);
        const std::int32_t value =
            std::int32_t(id == kCryptoHashParamAlgorithm ? h.id : h.digestSize);
        std::memcpy(buffer, &value, 4);
        *size = 4;
        return CryptoSucceed();
    }
    case kCryptoHashParamDigest: {
        if (h.state == kFailed)
            return CryptoFail(CRYPTO_E_BAD_STATE);
        // The needed size is reported before the handle is finished, so a size query leaves a
        // running hash untouched. For SHA2-256, a size of 0 becomes 32 with
        // CRYPTO_E_BUFFER_TOO_SMALL, and more data can still be added. The query works before a
        // key is set, too.
        const std::uint32_t capacity = *size;
        *size = h.digestSize;
        if (capacity < h.digestSize)
            return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
        // No message has been started in these states, so there is nothing to finish.
        if (h.state == kKeyed || h.state == kAwaitingKey)
            return CryptoFail(CRYPTO_E_BAD_STATE);
        if (h.state == kAbsorbing && !Finish(h)) {
            h.state = kFailed;
            return CryptoFail(CRYPTO_E_BACKEND);
        }
        std::memcpy(buffer, h.digest, h.digestSize);
        return CryptoSucceed();
    }
    default:
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    }
}

// Sets the MAC key by preparing both pads. The key may be replaced until the first update; after
// that the inner pad is part of the running hash and a new key is refused. Null with length 0 is
// accepted as an empty key.
bool CryptoHashSetParam(CryptoHash* handle, int id, const void* value, std::uint32_t length)
{
    ERR_clear_error();
    if (!IsHash(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    CryptoHash& h = *handle;
    if (id != kCryptoHashParamKey || !h.keyed || (!value && length > 0))
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    if (h.state != kAwaitingKey && h.state != kKeyed)
        return CryptoFail(CRYPTO_E_BAD_STATE);
    std::uint8_t folded[64];
    const std::uint8_t* key = static_cast<const std::uint8_t*>(value);
    // As in HMAC, a key longer than the block is replaced by its digest. For id 20 the block is 72
    // bytes, so a 72-byte key is used as it is and a 73-byte key becomes 64 bytes. The base
    // algorithm is unkeyed, so the temporary handle needs no key of its own.
    if (length > h.blockSize) {
        const int baseId = FindAlgorithm(int(h.id))->baseId;
        CryptoHash* temporary = nullptr;
        std::uint32_t foldedSize = sizeof folded;
        const bool ok = CryptoHashCreate(baseId, &temporary) &&
                        CryptoHashUpdate(temporary, value, length) &&
                        CryptoHashGetParam(temporary, kCryptoHashParamDigest, folded, &foldedSize);
        // Saved before the temporary handle is freed, because CryptoHashFree reports a result of
        // its own and could replace the code.
        const int code = CryptoGetLastError();
        if (temporary)
            CryptoHashFree(temporary);
        if (!ok)
            return CryptoFail(code);
        key = folded;
        length = foldedSize;
    }
    // Filling the full block first has the effect of padding a short key with zeros: positions
    // past the key keep plain 0x5C and 0x36.
    std::memset(h.outerPad, 0x5C, h.blockSize);
    std::memset(h.innerPad, 0x36, h.blockSize);
    for (std::uint32_t i = 0; i < length; ++i) {
        h.outerPad[i] ^= key[i];
        h.innerPad[i] ^= key[i];
    }
    // The digest of a long key serves as the key itself, so it must not stay on the stack.
    OPENSSL_cleanse(folded, sizeof folded);
    h.state = kKeyed;
    return CryptoSucceed();
}

// Self tests: the standard digests and RFC 2104 MACs of a fixed message under a fixed key.
namespace {
// At 101 bytes the message fills one 64-byte block and leaves 37 bytes over, so the local SHA-1
// code is tested on both a full block and a padded one.
constexpr std::uint8_t kTestMessage[101] = {
    0xac, 0x84, 0x4c, 0xbb, 0xbc, 0xab, 0x08, 0x76, 0x9b, 0x3f, 0x19, 0xd0,
    0xb7, 0x99, 0x2b, 0x5d, 0x3f, 0x0f, 0x67, 0xa7, 0x01, 0x78, 0x99, 0x9a,
    0xd4, 0xcd, 0x6b, 0xec, 0xbf, 0xd3, 0x7e, 0x1c, 0x84, 0xbd, 0x8e, 0xc1,
    0x74, 0x6f, 0x4d, 0xdb, 0x1c, 0xc0, 0x0f, 0xa8, 0xcf, 0xb9, 0x30, 0xd4,
    0xe1, 0xa9, 0x1e, 0x3b, 0x5c, 0x1f, 0x94, 0xa6, 0x6a, 0x05, 0xab, 0x08,
    0x79, 0x7f, 0xb8, 0xbe, 0xda, 0x17, 0x4a, 0x26, 0x81, 0x86, 0x05, 0xe8,
    0x87, 0x45, 0x2c, 0x7a, 0xa0, 0xb2, 0xe0, 0xef, 0xc0, 0x18, 0x27, 0x93,
    0x71, 0x50, 0xfc, 0xd2, 0x5f, 0x5e, 0x91, 0x1d, 0x1a, 0xe4, 0xab, 0x24,
    0xc0, 0xbe, 0xd4, 0x32, 0x93,
};
// Shorter than the smallest block size, 64, so the key enters the pads directly without being
// hashed first.
constexpr std::uint8_t kMacKey[57] = {
    0x01, 0xb8, 0x62, 0x55, 0x6f, 0xa5, 0x4b, 0xd0, 0x26, 0xb1, 0xa2, 0xd9,
    0x8d, 0x28, 0x15, 0xd3, 0xf3, 0x98, 0x98, 0x7d, 0xd4, 0x53, 0x2d, 0x9b,
    0x9b, 0x71, 0x58, 0xde, 0xc4, 0xbe, 0x62, 0xd8, 0xec, 0x0d, 0x7e, 0x03,
    0x36, 0xba, 0x44, 0xa1, 0xb0, 0x79, 0xe8, 0xda, 0x0b, 0x1f, 0x37, 0xe0,
    0x5e, 0x0e, 0x10, 0x8e, 0x1b, 0xd6, 0x91, 0x67, 0x00,
};
constexpr std::uint8_t kDigestMd5[16] = {
    0x57, 0x79, 0x43, 0x33, 0x50, 0x3d, 0xf9, 0x8d, 0xbc, 0x0a, 0x42, 0x80,
    0x64, 0x76, 0x8a, 0x9a,
};
constexpr std::uint8_t kDigestSha1[20] = {
    0x24, 0xad, 0x06, 0xd7, 0x97, 0x34, 0x79, 0x4a, 0xee, 0x9e, 0xd9, 0xb6,
    0x3c, 0x3c, 0x92, 0x59, 0x3f, 0xb3, 0xfc, 0xb7,
};
constexpr std::uint8_t kDigestSha256[32] = {
    0x56, 0x98, 0x6f, 0x8e, 0xdc, 0xa6, 0x10, 0x19, 0xd6, 0xaa, 0xad, 0xf4,
    0x16, 0x8e, 0xbd, 0xef, 0xda, 0xf7, 0x08, 0x3b, 0x6d, 0x32, 0xce, 0x03,
    0xa8, 0x81, 0x8d, 0xc3, 0x18, 0xc2, 0xa5, 0xac,
};
constexpr std::uint8_t kDigestSha512[64] = {
    0x72, 0xd2, 0xc2, 0xdb, 0xa4, 0x7e, 0x92, 0x03, 0xd4, 0x5d, 0x14, 0xc7,
    0xa9, 0xd8, 0x20, 0x0c, 0xe3, 0xc1, 0x0c, 0xba, 0x8b, 0x78, 0x39, 0x7f,
    0x8c, 0xe3, 0xd7, 0x27, 0x16, 0xfb, 0x0e, 0x0e, 0x9e, 0xde, 0xf0, 0x7a,
    0x3b, 0xe1, 0x4a, 0x16, 0xb4, 0xda, 0xc0, 0xd4, 0x11, 0x2f, 0xe8, 0x0f,
    0xaa, 0x1b, 0x4e, 0x92, 0x96, 0x7b, 0xc8, 0x2f, 0x35, 0x1c, 0xfe, 0x8b,
    0x53, 0x1e, 0x81, 0x48,
};
constexpr std::uint8_t kDigestSha3_256[32] = {
    0xe8, 0xe1, 0xc6, 0x08, 0x1a, 0xa4, 0x08, 0x38, 0x16, 0x70, 0x7c, 0x29,
    0xdb, 0x14, 0x72, 0xca, 0xd1, 0xd2, 0x6b, 0x2c, 0x7f, 0xd8, 0xfc, 0xb2,
    0x1c, 0x50, 0xe7, 0x72, 0x37, 0x09, 0x60, 0xe4,
};
constexpr std::uint8_t kDigestSha3_512[64] = {
    0x3e, 0xa9, 0x88, 0x27, 0x14, 0x88, 0x7d, 0x31, 0x5f, 0x95, 0xe5, 0xe5,
    0xa7, 0x38, 0xc5, 0x27, 0xaf, 0x56, 0xc8, 0xc4, 0xa4, 0x72, 0xc9, 0x77,
    0x49, 0x10, 0xdf, 0x55, 0xb8, 0x20, 0x39, 0xbd, 0x9c, 0xc6, 0x59, 0x8d,
    0x0b, 0x0a, 0xb7, 0x25, 0x07, 0x68, 0x93, 0x6b, 0xe6, 0xe8, 0x2a, 0xd9,
    0xc8, 0xc1, 0x0a, 0xfd, 0x74, 0x21, 0xeb, 0x30, 0xd9, 0x09, 0x3d, 0x7a,
    0x5c, 0x24, 0x4b, 0x07,
};
// The MD5 digest followed by the SHA-1 digest of the same message, 16 + 20 = 36 bytes.
constexpr std::uint8_t kDigestMd5Sha1[36] = {
    0x57, 0x79, 0x43, 0x33, 0x50, 0x3d, 0xf9, 0x8d, 0xbc, 0x0a, 0x42, 0x80,
    0x64, 0x76, 0x8a, 0x9a, 0x24, 0xad, 0x06, 0xd7, 0x97, 0x34, 0x79, 0x4a,
    0xee, 0x9e, 0xd9, 0xb6, 0x3c, 0x3c, 0x92, 0x59, 0x3f, 0xb3, 0xfc, 0xb7,
};
constexpr std::uint8_t kHmacMd5[16] = {
    0x80, 0xad, 0x17, 0x47, 0xc4, 0x52, 0x8f, 0x82, 0xe2, 0x1f, 0x1c, 0x24,
    0xac, 0x11, 0x1b, 0xad,
};
constexpr std::uint8_t kHmacSha1[20] = {
    0x5d, 0xf7, 0x47, 0xf7, 0xcc, 0x06, 0xd3, 0x20, 0xfb, 0x49, 0xa4, 0xeb,
    0xec, 0xd5, 0x49, 0x89, 0xcf, 0xd8, 0x21, 0xac,
};
constexpr std::uint8_t kHmacSha256[32] = {
    0x54, 0xa4, 0x8e, 0xd3, 0x3e, 0xda, 0x48, 0xb6, 0xbc, 0x8c, 0x5c, 0x95,
    0x42, 0xd1, 0xa9, 0xb9, 0xb1, 0x90, 0x56, 0x83, 0x56, 0xa8, 0x75, 0x1e,
    0x29, 0xcf, 0x2d, 0x70, 0xb8, 0xc3, 0xe4, 0x4b,
};
constexpr std::uint8_t kHmacSha512[64] = {
    0x2e, 0x72, 0x81, 0x98, 0x6d, 0xf1, 0x6d, 0xfb, 0xaa, 0x51, 0xa9, 0x3a,
    0x69, 0xe7, 0x2e, 0x18, 0x62, 0x81, 0xad, 0x1f, 0xfd, 0x39, 0x2a, 0x1c,
    0xda, 0x47, 0x99, 0xd0, 0xc5, 0xf8, 0x3c, 0x91, 0xbd, 0x4c, 0x4b, 0xd5,
    0x70, 0xea, 0x57, 0x86, 0xd5, 0x0d, 0x77, 0xcd, 0x18, 0xa9, 0xf1, 0x52,
    0xfe, 0x8a, 0x98, 0xb9, 0x05, 0xa9, 0x0c, 0xdd, 0x69, 0xb5, 0xe9, 0xe9,
    0x9b, 0x96, 0x82, 0x44,
};
constexpr std::uint8_t kHmacSha3_256[32] = {
    0x1d, 0x89, 0xba, 0xa2, 0xf4, 0x55, 0x92, 0xdb, 0x90, 0xdd, 0x8c, 0x8d,
    0x28, 0xfc, 0xdf, 0xdf, 0x67, 0xad, 0xb8, 0xe1, 0xb6, 0x44, 0x2d, 0x11,
    0x16, 0x81, 0xb4, 0x3d, 0x5d, 0xac, 0x07, 0xca,
};
constexpr std::uint8_t kHmacSha3_512[64] = {
    0x74, 0x2a, 0xca, 0xd5, 0x39, 0x9b, 0x9c, 0x46, 0x20, 0x90, 0xd0, 0xf3,
    0x3a, 0x91, 0x37, 0xad, 0x94, 0x90, 0x17, 0x68, 0x58, 0x6c, 0x10, 0x6a,
    0x70, 0x5c, 0x87, 0x01, 0x34, 0x71, 0x88, 0x27, 0xe7, 0xf3, 0xaf, 0xcb,
    0xaa, 0x87, 0x45, 0x24, 0x6c, 0x9e, 0x2e, 0xfc, 0x8d, 0x36, 0x5d, 0x2c,
    0xaa, 0x1a, 0x35, 0x59, 0x6f, 0x74, 0xd8, 0xd8, 0xe0, 0x89, 0x60, 0xdf,
    0x67, 0xee, 0x8c, 0xc7,
};
// Differs from kHmacSha1 under the same key and message because id 5 builds its outer hash
// differently.
constexpr std::uint8_t kHmacLegacySha1[20] = {
    0x7c, 0x73, 0xad, 0xdd, 0x40, 0x05, 0x4e, 0xbe, 0xfc, 0x73, 0xf5, 0xd2,
    0x99, 0x6e, 0xd7, 0xd8, 0x05, 0x3f, 0x1b, 0x17,
};

struct DigestRow {
    const char* name;
    int id;
    // Must point to at least size bytes, and size must not exceed the 64-byte buffer in RunRows.
    const std::uint8_t* expected;
    std::uint32_t size;
};

// These own the text that the self tests return, so the pointer outlives the call. With one string
// per test, a failure in one leaves the other's message valid; a new failure of the same test
// replaces it.
std::string g_hashFailure;
std::string g_hmacFailure;

// Runs each row through a fresh handle and stops at the first failure. Returns null on success,
// otherwise the group, row and step joined, such as "hash::MD5::digest".
const char* RunRows(const char* group, const DigestRow* rows, std::size_t count, bool keyed,
                    std::string& failure)
{
    for (std::size_t i = 0; i < count; ++i) {
        const DigestRow& row = rows[i];
        auto fail = [&](const char* step) {
            failure = std::string(group) + row.name + step;
            return failure.c_str();
        };
        CryptoHash* h = nullptr;
        if (!CryptoHashCreate(row.id, &h))
            return fail("::create");
        std::uint8_t digest[64] = {};
        // Offers exactly the expected size, so a larger digest fails at "::finish" and a smaller
        // one at "::digest".
        std::uint32_t size = row.size;
        const char* step = nullptr;
        if (keyed && !CryptoHashSetParam(h, kCryptoHashParamKey, kMacKey, sizeof kMacKey))
            step = "::key";
        else if (!CryptoHashUpdate(h, kTestMessage, sizeof kTestMessage))
            step = "::update";
        else if (!CryptoHashGetParam(h, kCryptoHashParamDigest, digest, &size))
            step = "::finish";
        else if (size != row.size || std::memcmp(digest, row.expected, size) != 0)
            step = "::digest";
        // Freed before the step is examined, so a failing row does not leak its handle. An earlier
        // failure takes precedence over a failed free.
        const bool freed = CryptoHashFree(h);
        if (step)
            return fail(step);
        if (!freed)
            return fail("::destroy");
    }
    return nullptr;
}

} // namespace

const char* CryptoHashSelfTest()
{
    const DigestRow rows[] = {
        {"MD5", 1, kDigestMd5, 16},          {"SHA1", 2, kDigestSha1, 20},
        {"MD5-SHA1", 11, kDigestMd5Sha1, 36}, {"SHA2-256", 13, kDigestSha256, 32},
        {"SHA2-512", 14, kDigestSha512, 64},  {"SHA3-256", 15, kDigestSha3_256, 32},
        {"SHA3-512", 16, kDigestSha3_512, 64},
    };
    return RunRows("hash::", rows, std::size(rows), false, g_hashFailure);
}

const char* CryptoHmacSelfTest()
{
    // Ids 4 and 9 share one expected value since they run the same computation, while ids 5 and 10
    // need separate ones.
    const DigestRow rows[] = {
        {"zo-MD5", 4, kHmacMd5, 16},          {"MD5", 9, kHmacMd5, 16},
        {"zo-SHA1", 5, kHmacLegacySha1, 20},  {"SHA1", 10, kHmacSha1, 20},
        {"SHA2-256", 17, kHmacSha256, 32},    {"SHA2-512", 18, kHmacSha512, 64},
        {"SHA3-256", 19, kHmacSha3_256, 32},  {"SHA3-512", 20, kHmacSha3_512, 64},
    };
    return RunRows("hmac::", rows, std::size(rows), true, g_hmacFailure);
}
