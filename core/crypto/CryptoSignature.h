#pragma once
// Signature handles (tag 'SIGN'): RSA with PKCS#1 v1.5 over a digest, DSA over a SHA1
// digest, and Ed25519 / Ed448 over the whole message, all through OpenSSL. Keys enter as
// big-endian numbers (RSA, DSA) or raw key bytes (EdDSA).
#include <cstdint>

class CRYPTO_SIGNATURE;

inline constexpr int kCryptoSignatureRsa = 6;
inline constexpr int kCryptoSignatureDsa = 7;
inline constexpr int kCryptoSignatureEd25519 = 21;
inline constexpr int kCryptoSignatureEd448 = 24;

// Parameters common to every type.
inline constexpr int kCryptoSignatureParamType = 1;      // get: 32-bit integer
inline constexpr int kCryptoSignatureParamDigestWord = 2; // get/set: 32-bit digest word 1 to 7
inline constexpr int kCryptoSignatureParamDigest = 3;    // get: final digest; set: precomputed digest
inline constexpr int kCryptoSignatureParamSignature = 4; // get: signs when needed; set: to verify
inline constexpr int kCryptoSignatureParamResult = 5;    // get: 32-bit, 1 valid, 0 invalid
// RSA key numbers 6 to 13: n, e, d, p, q, dP, dQ, qInv.
inline constexpr int kCryptoSignatureParamRsaN = 6;
inline constexpr int kCryptoSignatureParamRsaE = 7;
inline constexpr int kCryptoSignatureParamRsaD = 8;
// DSA key numbers 14 to 18: p, q, g, x (private), y (public).
inline constexpr int kCryptoSignatureParamDsaP = 14;
inline constexpr int kCryptoSignatureParamDsaQ = 15;
inline constexpr int kCryptoSignatureParamDsaG = 16;
inline constexpr int kCryptoSignatureParamDsaX = 17;
inline constexpr int kCryptoSignatureParamDsaY = 18;
// EdDSA.
inline constexpr int kCryptoSignatureParamPrivateKey = 19;
inline constexpr int kCryptoSignatureParamPublicKey = 20;
inline constexpr int kCryptoSignatureParamContext = 21;
inline constexpr int kCryptoSignatureParamOperation = 22; // set: 0 sign, 1 verify

// Digest words: 1 MD5, 2 SHA1, 3 MD5-SHA1, 4 SHA2-256, 5 SHA2-512, 6 SHA3-256, 7 SHA3-512.

bool CryptoSignatureCreate(int type, CRYPTO_SIGNATURE** handle);
bool CryptoSignatureFree(CRYPTO_SIGNATURE* handle);
bool CryptoSignatureGetParam(CRYPTO_SIGNATURE* handle, int id, void* buffer, std::uint32_t* size);
bool CryptoSignatureSetParam(CRYPTO_SIGNATURE* handle, int id, const void* value, std::uint32_t length);
// RSA and DSA: digests the message, any number of calls. EdDSA: one call carries the whole
// message and signs or verifies it, as parameter 22 says.
bool CryptoSignatureUpdate(CRYPTO_SIGNATURE* handle, const void* data, std::uint32_t length);
