#pragma once
// Keys made by OpenSSL for the tests, in the program's key data format, and signatures made by
// OpenSSL over given bytes: an oracle independent of the code under test.
#include <cstdint>
#include <string>
#include <vector>

namespace securitytest {

using Bytes = std::vector<std::uint8_t>;

struct TestKey {
    Bytes publicData;   // RSA: n, e. DSA: p, q, g, y.
    Bytes privateData;  // RSA: n, e, d, p, q, dP, dQ, qInv. DSA: p, q, g, x, y.
    void* pkey = nullptr; // EVP_PKEY*, kept for signing.
};

const TestKey& RsaKey();
const TestKey& DsaKey();

// digest: "MD5", "SHA1" or "MD5-SHA1".
Bytes Sign(const TestKey& key, const std::string& digest, const Bytes& message);

Bytes Field(const Bytes& number);
Bytes Join(const std::vector<Bytes>& fields);

}
