#pragma once
// Included by every source file that uses the crypto library at static-initialisation time:
// each such file holds one guard, and the first guard constructed initialises the library
// (with its self tests) before the program's main routine runs.
#include "core/crypto/CryptoLib.h"

namespace crypto_detail {
struct CryptoLibGuard {
    CryptoLibGuard() { CryptoLibAddRef(); }
    ~CryptoLibGuard() { CryptoLibRelease(); }
    CryptoLibGuard(const CryptoLibGuard&) = delete;
    CryptoLibGuard& operator=(const CryptoLibGuard&) = delete;
};
static const CryptoLibGuard cryptoLibGuard;
}
