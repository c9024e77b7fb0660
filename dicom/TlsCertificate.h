#pragma once
// The client certificate of a TLS connection: the JSON document the settings hold (members
// "cert", "chain" and "pkey") and, once loaded from it, the decoded X.509 certificate with the
// next certificate of its chain and its RSA private key. The studies sources hold and share the
// document; the network layer loads it into its TLS context straight from memory. The document
// and the key are secrets: the document is wiped when the last reference goes, the key freed
// by OpenSSL's clearing free.
//
// JSON form: "cert" standard padded Base64 of the DER certificate; "chain" an object of this
// same form; "pkey" an object whose "key" is standard padded Base64 of the DER RSA private key
// (traditional PKCS #1 form). Every member is optional; a "cert" that is not a string is ignored.
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <string>

struct x509_st;
struct evp_pkey_st;

namespace Json {
class Value;
}

namespace tls {

// One RSA private key, or none. Not copyable; not changed after loading.
class PrivateKey : public counted_base<PrivateKey> {
public:
    PrivateKey() = default;
    ~PrivateKey() override;
    PrivateKey(const PrivateKey&) = delete;
    PrivateKey& operator=(const PrivateKey&) = delete;

    // The value of "pkey": no "key" member (or not a string) loads no key and succeeds; a key
    // that is not Base64 of a DER RSA private key is refused. The old key goes first.
    [[nodiscard]] bool Load(const Json::Value& value);
    // Writes "key" when there is a key; nothing (and success) otherwise.
    [[nodiscard]] bool Save(Json::Value& value) const;

    evp_pkey_st* Get() const { return m_key; }

private:
    evp_pkey_st* m_key = nullptr;
};

class Certificate : public counted_base<Certificate> {
public:
    Certificate() = default;
    // Holds the document only; LoadJson decodes it.
    explicit Certificate(std::string json) : m_json(std::move(json)) {}
    ~Certificate() override;
    Certificate(const Certificate&) = delete;
    Certificate& operator=(const Certificate&) = delete;

    const std::string& GetJson() const { return m_json; }

    // Decodes the held document (see Load); false for text that is no JSON object.
    [[nodiscard]] bool LoadJson();
    // Replaces the whole decoded content from a JSON object: the certificate, then the chain
    // (recursively), then the key. False at the first member that cannot be decoded, with what
    // was decoded before it kept; the caller discards such an object.
    [[nodiscard]] bool Load(const Json::Value& value);
    // Writes "cert", "chain" and "pkey" for what the object holds; false when one cannot be
    // encoded.
    [[nodiscard]] bool Save(Json::Value& value) const;

    // New empty objects for Load to fill.
    virtual utility::intrusive_ptr<Certificate> CreateCertificate() const;
    virtual utility::intrusive_ptr<PrivateKey> CreatePrivateKey() const;

    x509_st* GetX509() const { return m_certificate; }
    const utility::intrusive_ptr<Certificate>& GetChain() const { return m_chain; }
    const utility::intrusive_ptr<PrivateKey>& GetPrivateKey() const { return m_key; }

private:
    void Clear();

    std::string m_json;
    x509_st* m_certificate = nullptr;
    utility::intrusive_ptr<Certificate> m_chain;
    utility::intrusive_ptr<PrivateKey> m_key;
};

}
