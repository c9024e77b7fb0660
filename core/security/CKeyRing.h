#pragma once
// Keys and signatures kept in insertion order and found by key identifier. Both containers own
// what they hold.
#include "core/security/Forward.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace Security {

// Orders key identifiers by length, then by bytes. Only lookups depend on the order; comparing
// lengths first keeps the optimiser from reading the byte compare as one of unbounded length.
struct KeyIdOrder {
    bool operator()(const ByteBlob& a, const ByteBlob& b) const
    {
        if (a.size() != b.size())
            return a.size() < b.size();
        return !a.empty() && std::memcmp(a.data(), b.data(), a.size()) < 0;
    }
};

// Results of the containers.
inline constexpr int kKeyRingOk = 0;
inline constexpr int kKeyRingDuplicate = 1;  // the caller keeps what it offered
inline constexpr int kKeyRingNotFound = 2;

class CKeyRing {
public:
    CKeyRing();
    virtual ~CKeyRing();
    CKeyRing(const CKeyRing&) = delete;
    CKeyRing& operator=(const CKeyRing&) = delete;

    // Takes the key only when no key with its identifier is present; on kKeyRingDuplicate
    // `key` is left as it was and the stored key is kept.
    int AddKey(std::unique_ptr<CKey>& key);
    int FindKey(const ByteBlob& keyId, CKey*& key) const;
    void Clear();
    const std::vector<std::unique_ptr<CKey>>& GetKeys() const { return m_keys; }

private:
    std::vector<std::unique_ptr<CKey>> m_keys;
    std::map<ByteBlob, CKey*, KeyIdOrder> m_index;  // Into m_keys.
};

class CSignaturesContainer {
public:
    CSignaturesContainer();
    virtual ~CSignaturesContainer();
    CSignaturesContainer(const CSignaturesContainer&) = delete;
    CSignaturesContainer& operator=(const CSignaturesContainer&) = delete;

    // Indexed by the signer's key identifier; a second signature by one signer is refused.
    int AddSignature(std::unique_ptr<CSignature>& signature);
    int FindSignature(const ByteBlob& signerKeyId, CSignature*& signature) const;
    void Clear();
    const std::vector<std::unique_ptr<CSignature>>& GetSignatures() const { return m_signatures; }

private:
    std::vector<std::unique_ptr<CSignature>> m_signatures;
    std::map<ByteBlob, CSignature*, KeyIdOrder> m_index;  // Into m_signatures.
};

// The process-wide ring of trusted keys: filled once early in the start-up, read afterwards.
CKeyRing& GetGlobalKeyRing();

// Adds the built-in trusted public key to the global ring once a signature handle could be
// made from it. False when the handle could not be made; nothing is added then.
bool SeedGlobalKeyRing();

// The built-in trusted key's identifier and DSA public key data.
const ByteBlob& GetBuiltInKeyId();
const ByteBlob& GetBuiltInKeyData();

}
