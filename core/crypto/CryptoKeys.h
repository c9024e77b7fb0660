#pragma once
// OpenSSL key objects built from the raw components that cipher and signature handles hold.
#include <cstdint>

typedef struct bignum_st BIGNUM;
typedef struct evp_pkey_st EVP_PKEY;

// Components in the order n, e, d, p, q, dP, dQ, qInv; unset ones are null. Returns null
// and sets `code` (CRYPTO_E_BACKEND) when OpenSSL refuses them.
EVP_PKEY* CryptoBuildRsaKey(const BIGNUM* const components[8], int& code);
// p, q, g, y (public), x (private); unset ones are null.
EVP_PKEY* CryptoBuildDsaKey(const BIGNUM* p, const BIGNUM* q, const BIGNUM* g, const BIGNUM* y,
                            const BIGNUM* x, int& code);
// "ED25519" or "ED448" from raw key bytes; empty parts are left out.
EVP_PKEY* CryptoBuildEdKey(const char* name, const std::uint8_t* publicKey, std::uint32_t publicLength,
                           const std::uint8_t* privateKey, std::uint32_t privateLength, int& code);

// Replaces `*number` with the big-endian bytes (null on allocation failure: returns false).
bool CryptoSetNumber(BIGNUM** number, const void* bytes, std::uint32_t length);
