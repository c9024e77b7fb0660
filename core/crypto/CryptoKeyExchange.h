#pragma once
// Key-exchange handles (tag 'KEYX'): they hold Diffie-Hellman group numbers for the key
// classes; no exchange is computed by the library itself.
#include <cstdint>

struct CryptoKeyExchange;

inline constexpr int kCryptoKeyExchangeDh = 8;
inline constexpr int kCryptoKeyExchangeParamPrime = 2;
inline constexpr int kCryptoKeyExchangeParamGenerator = 3;
inline constexpr int kCryptoKeyExchangeParamExtra = 4;

bool CryptoKeyExchangeCreate(int type, CryptoKeyExchange** handle);
bool CryptoKeyExchangeFree(CryptoKeyExchange* handle);
// Big-endian unsigned bytes.
bool CryptoKeyExchangeSetParam(CryptoKeyExchange* handle, int id, const void* value, std::uint32_t length);
