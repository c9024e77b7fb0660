#include "core/crypto/CryptoLib.h"

#include "core/crypto/CryptoRandom.h"
#include "core/crypto/CryptoSelfTests.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/provider.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

const CryptoLibVersionRecord CryptoLibVersion = {"zo-crypto 1.0.0 main", 1, 0, 0, "main", "0"};

namespace {

// -1 before the first initialisation, 0 failed, 1 succeeded.
std::atomic<int> g_state{-1};
std::mutex g_libraryLock; // Serialises the initialisation.
std::atomic<int> g_guardCount{0};
thread_local int t_lastError = CRYPTO_OK;

std::string g_initFailure;
// Kept so the providers stay loaded, and reachable, for the life of the process.
OSSL_PROVIDER* g_legacyProvider = nullptr;
OSSL_PROVIDER* g_defaultProvider = nullptr;

} // namespace

int CryptoGetLastError() { return t_lastError; }

void CryptoSetLastError(int code) { t_lastError = code; }

void CryptoFatalError(const char* text)
{
    std::string line = "zo-crypto fatal error";
    if (text && *text) {
        line += ": ";
        line += text;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    std::abort();
}

bool CryptoLibInitFailed() { return g_state.load() == 0; }

const char* CryptoRunSelfTests()
{
    using Group = const char* (*)();
    constexpr Group kGroups[] = {CryptoRandomSelfTest, CryptoHashSelfTest, CryptoHmacSelfTest, CryptoAesSelfTest,
                                 CryptoDsaSelfTest,    CryptoRsaSelfTest,  CryptoEdDsaSelfTest};
    for (Group group : kGroups)
        if (const char* failure = group())
            return failure;
    return nullptr;
}

bool CryptoLibInitialize()
{
    const int state = g_state.load();
    if (state != -1)
        return state == 1;
    std::lock_guard<std::mutex> guard(g_libraryLock);
    const int saved = CryptoGetLastError();
    if (OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS | OPENSSL_INIT_ADD_ALL_CIPHERS |
                                OPENSSL_INIT_ADD_ALL_DIGESTS,
                            nullptr) != 1) {
        g_state = 0;
        CryptoFatalError("could not initialize OpenSSL");
    }
    // The providers stay loaded for the life of the process; the load results are not
    // needed, since a missing algorithm shows when it is fetched.
    if (!OSSL_PROVIDER_available(nullptr, "legacy") && !g_legacyProvider)
        g_legacyProvider = OSSL_PROVIDER_load(nullptr, "legacy");
    if (!g_defaultProvider)
        g_defaultProvider = OSSL_PROVIDER_load(nullptr, "default");
    ERR_clear_error();
    unsigned char discard[32];
    if (!CryptoGetRandomBytes(discard, sizeof discard)) {
        g_state = 0;
        CryptoFatalError("could not initialize PRNG");
    }
    if (const char* failure = CryptoRunSelfTests()) {
        g_state = 0;
        g_initFailure = std::string("built-in test failed(") + failure + ")";
        CryptoFatalError(g_initFailure.c_str());
    }
    g_state.exchange(1);
    CryptoSetLastError(saved);
    return true;
}

void CryptoLibAddRef()
{
    if (g_guardCount.fetch_add(1) == 0)
        CryptoLibInitialize();
}

void CryptoLibRelease() { g_guardCount.fetch_sub(1); }
