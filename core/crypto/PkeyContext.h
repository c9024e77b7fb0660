#pragma once
// The owner of an OpenSSL public-key operation context (key generation, import, RSA and
// signature operations): freed when the owner goes.
#include <openssl/evp.h>

#include <memory>

struct PkeyContextRelease {
    void operator()(EVP_PKEY_CTX* context) const noexcept { EVP_PKEY_CTX_free(context); }
};

using PkeyContext = std::unique_ptr<EVP_PKEY_CTX, PkeyContextRelease>;
