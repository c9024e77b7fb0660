#include "core/security/CKeyRing.h"

#include "core/security/CSignature.h"
#include "core/security/Keys.h"

namespace Security {

CKeyRing::CKeyRing() = default;
CKeyRing::~CKeyRing() = default;

int CKeyRing::AddKey(std::unique_ptr<CKey>& key)
{
    if (!key)
        return kKeyRingDuplicate;
    const auto [slot, added] = m_index.emplace(key->GetKeyId(), key.get());
    if (!added)
        return kKeyRingDuplicate;
    try {
        m_keys.push_back(std::move(key));
    } catch (...) {
        m_index.erase(slot);
        throw;
    }
    return kKeyRingOk;
}

int CKeyRing::FindKey(const ByteBlob& keyId, CKey*& key) const
{
    const auto found = m_index.find(keyId);
    if (found == m_index.end())
        return kKeyRingNotFound;
    key = found->second;
    return kKeyRingOk;
}

void CKeyRing::Clear()
{
    m_index.clear();
    m_keys.clear();
}

CSignaturesContainer::CSignaturesContainer() = default;
CSignaturesContainer::~CSignaturesContainer() = default;

int CSignaturesContainer::AddSignature(std::unique_ptr<CSignature>& signature)
{
    if (!signature)
        return kKeyRingDuplicate;
    const auto [slot, added] = m_index.emplace(signature->GetKeyId(), signature.get());
    if (!added)
        return kKeyRingDuplicate;
    try {
        m_signatures.push_back(std::move(signature));
    } catch (...) {
        m_index.erase(slot);
        throw;
    }
    return kKeyRingOk;
}

int CSignaturesContainer::FindSignature(const ByteBlob& signerKeyId, CSignature*& signature) const
{
    const auto found = m_index.find(signerKeyId);
    if (found == m_index.end())
        return kKeyRingNotFound;
    signature = found->second;
    return kKeyRingOk;
}

void CSignaturesContainer::Clear()
{
    m_index.clear();
    m_signatures.clear();
}

CKeyRing& GetGlobalKeyRing()
{
    static CKeyRing ring;
    return ring;
}

namespace {
// Constructed while the program's static objects are, as the ring's users expect.
[[maybe_unused]] CKeyRing& g_globalKeyRingAtStartup = GetGlobalKeyRing();
}

bool SeedGlobalKeyRing()
{
    auto key = std::make_unique<CDSAPublicKey>();
    const ByteBlob& keyId = GetBuiltInKeyId();
    const ByteBlob& keyData = GetBuiltInKeyData();
    key->SetKeyId(keyId.data(), static_cast<std::uint32_t>(keyId.size()));
    key->SetKeyData(keyData.data(), static_cast<std::uint32_t>(keyData.size()));
    if (!key->CreateSignature())
        return false;
    std::unique_ptr<CKey> owned = std::move(key);
    // A key already held under this identifier is kept, so seeding twice changes nothing.
    GetGlobalKeyRing().AddKey(owned);
    return true;
}

}
