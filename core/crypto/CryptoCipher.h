#pragma once
// Cipher handles (tag 'CPHR'): the library's own AES in ECB, CBC and CTR mode (type 3) and
// raw RSA through OpenSSL (type 6). Parameters are set only; there is no get operation.
#include <cstdint>

struct CryptoCipher;
struct CryptoHash;

inline constexpr int kCryptoCipherAes = 3;
inline constexpr int kCryptoCipherRsa = 6;

inline constexpr int kCryptoCipherParamKeyLength = 2; // AES: 32-bit 16, 24 or 32
inline constexpr int kCryptoCipherParamBlockSize = 3; // AES: 32-bit 16
inline constexpr int kCryptoCipherParamMode = 4;      // 32-bit, see the modes below
inline constexpr int kCryptoCipherParamKey = 5;       // AES: key-length bytes
inline constexpr int kCryptoCipherParamIv = 6;        // AES: 16 bytes
inline constexpr int kCryptoCipherParamRsaN = 7;      // RSA components 7 to 14, big-endian
inline constexpr int kCryptoCipherParamRsaE = 8;
inline constexpr int kCryptoCipherParamRsaD = 9;
inline constexpr int kCryptoCipherParamRsaP = 10;
inline constexpr int kCryptoCipherParamRsaQ = 11;
inline constexpr int kCryptoCipherParamRsaDp = 12;
inline constexpr int kCryptoCipherParamRsaDq = 13;
inline constexpr int kCryptoCipherParamRsaQinv = 14;
inline constexpr int kCryptoCipherParamPadding = 15;  // RSA: 1 PKCS#1 v1.5, 3 none

inline constexpr int kCryptoModeEcb = 1;
inline constexpr int kCryptoModeCbc = 2;
// The counter of CTR mode runs as a 128-bit little-endian integer (byte 0 least significant).
inline constexpr int kCryptoModeCtr = 3;
inline constexpr int kCryptoModeRsaPublic = 4;
inline constexpr int kCryptoModeRsaPrivate = 5;

bool CryptoCipherCreate(int type, CryptoCipher** handle);
bool CryptoCipherFree(CryptoCipher* handle);
bool CryptoCipherSetParam(CryptoCipher* handle, int id, const void* value, std::uint32_t length);

// `hash`, when not null, absorbs the plaintext: the input of an encryption, the output of a
// decryption. `outputSize` holds the capacity on entry and the bytes written (or needed).
bool CryptoCipherEncrypt(CryptoCipher* handle, CryptoHash* hash, const void* input,
                         std::uint32_t inputLength, void* output, std::uint32_t* outputSize);
bool CryptoCipherDecrypt(CryptoCipher* handle, CryptoHash* hash, const void* input,
                         std::uint32_t inputLength, void* output, std::uint32_t* outputSize);
bool CryptoCipherEncryptInPlace(CryptoCipher* handle, CryptoHash* hash, void* buffer, std::uint32_t length);
bool CryptoCipherDecryptInPlace(CryptoCipher* handle, CryptoHash* hash, void* buffer, std::uint32_t length);
