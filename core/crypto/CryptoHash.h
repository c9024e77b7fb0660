#pragma once
// Hash and HMAC handles (tag 'HASH'). Digests come from OpenSSL; id 5 is the legacy keyed
// SHA-1 computed by the library's own SHA-1.
#include <cstdint>

struct CryptoHash;

inline constexpr int kCryptoHashMd5 = 1;
inline constexpr int kCryptoHashSha1 = 2;
inline constexpr int kCryptoHmacMd5Legacy = 4;   // same HMAC as kCryptoHmacMd5
inline constexpr int kCryptoHmacSha1Legacy = 5;  // the legacy keyed SHA-1, not RFC 2104
inline constexpr int kCryptoHmacMd5 = 9;
inline constexpr int kCryptoHmacSha1 = 10;
inline constexpr int kCryptoHashMd5Sha1 = 11;
inline constexpr int kCryptoHmacMd5Sha1 = 12;
inline constexpr int kCryptoHashSha2_256 = 13;
inline constexpr int kCryptoHashSha2_512 = 14;
inline constexpr int kCryptoHashSha3_256 = 15;
inline constexpr int kCryptoHashSha3_512 = 16;
inline constexpr int kCryptoHmacSha2_256 = 17;
inline constexpr int kCryptoHmacSha2_512 = 18;
inline constexpr int kCryptoHmacSha3_256 = 19;
inline constexpr int kCryptoHmacSha3_512 = 20;

// Parameter ids.
inline constexpr int kCryptoHashParamAlgorithm = 1;  // get: 32-bit integer
inline constexpr int kCryptoHashParamDigestSize = 2; // get: 32-bit integer
inline constexpr int kCryptoHashParamDigest = 3;     // get: digest bytes (finishes the digest)
inline constexpr int kCryptoHashParamKey = 4;        // set: MAC key bytes, keyed ids only

bool CryptoHashCreate(int algorithm, CryptoHash** handle);
bool CryptoHashFree(CryptoHash* handle);
// An update after the digest has been read starts a new digest (a new MAC with the same key).
bool CryptoHashUpdate(CryptoHash* handle, const void* data, std::uint32_t length);
// `size` holds the capacity on entry and the bytes written (or needed) on return.
bool CryptoHashGetParam(CryptoHash* handle, int id, void* buffer, std::uint32_t* size);
bool CryptoHashSetParam(CryptoHash* handle, int id, const void* value, std::uint32_t length);
