#include "dicom/TlsCertificate.h"

#include "core/crypto/CryptoText.h"
#include "dicom/SecretText.h"

#include <json/json.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

namespace tls {

namespace {

// The bytes of standard padded Base64; false for anything else (an empty text included).
bool DecodeBase64(const std::string& text, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    if (text.empty())
        return false;
    std::uint32_t size = 0;
    if (!CryptoBase64ToBin(text.c_str(), nullptr, &size, Base64Form::Standard) || size == 0)
        return false;
    bytes.resize(size);
    if (!CryptoBase64ToBin(text.c_str(), bytes.data(), &size, Base64Form::Standard))
        return false;
    bytes.resize(size);
    return true;
}

bool EncodeBase64(const unsigned char* data, int length, std::string& text)
{
    std::uint32_t size = 0;
    CryptoBinToBase64(data, static_cast<std::uint32_t>(length), nullptr, &size, Base64Form::Standard);
    text.assign(size, '\0');
    if (!CryptoBinToBase64(data, static_cast<std::uint32_t>(length), text.data(), &size, Base64Form::Standard))
        return false;
    text.resize(std::strlen(text.c_str()));
    return true;
}

// Wipes the decoded key bytes before their storage goes.
struct WipedBytes {
    std::vector<unsigned char> bytes;
    ~WipedBytes() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

}

PrivateKey::~PrivateKey()
{
    EVP_PKEY_free(m_key);
}

bool PrivateKey::Load(const Json::Value& value)
{
    EVP_PKEY_free(m_key);
    m_key = nullptr;
    if (!value.isObject() || !value.isMember("key") || !value["key"].isString())
        return true;
    WipedBytes der;
    if (!DecodeBase64(value["key"].asString(), der.bytes))
        return false;
    const unsigned char* cursor = der.bytes.data();
    // A key of another type, or one that is not a whole DER structure, is refused.
    m_key = d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &cursor, static_cast<long>(der.bytes.size()));
    if (m_key != nullptr && cursor != der.bytes.data() + der.bytes.size()) {
        EVP_PKEY_free(m_key);
        m_key = nullptr;
    }
    return m_key != nullptr;
}

bool PrivateKey::Save(Json::Value& value) const
{
    if (m_key == nullptr)
        return true;
    unsigned char* der = nullptr;
    const int length = i2d_PrivateKey(m_key, &der);
    if (length <= 0)
        return false;
    std::string text;
    const bool encoded = EncodeBase64(der, length, text);
    OPENSSL_clear_free(der, static_cast<std::size_t>(length));
    if (encoded)
        value["key"] = text;
    SecretText::Wipe(text);
    return encoded;
}

Certificate::~Certificate()
{
    Clear();
    SecretText::Wipe(m_json);
}

void Certificate::Clear()
{
    X509_free(m_certificate);
    m_certificate = nullptr;
    m_chain.reset();
    m_key.reset();
}

bool Certificate::LoadJson()
{
    Json::CharReaderBuilder builder;
    Json::Value document;
    std::string errors;
    std::istringstream input(m_json);
    const bool parsed = Json::parseFromStream(builder, input, &document, &errors) && document.isObject();
    const bool loaded = parsed && Load(document);
    // The parsed copy holds the key's Base64 too.
    if (document.isObject() && document.isMember("pkey") && document["pkey"].isObject() &&
        document["pkey"]["key"].isString()) {
        std::string key = document["pkey"]["key"].asString();
        SecretText::Wipe(key);
    }
    return loaded;
}

bool Certificate::Load(const Json::Value& value)
{
    Clear();
    if (!value.isObject())
        return false;
    if (value.isMember("cert") && value["cert"].isString()) {
        std::vector<unsigned char> der;
        if (!DecodeBase64(value["cert"].asString(), der))
            return false;
        const unsigned char* cursor = der.data();
        m_certificate = d2i_X509(nullptr, &cursor, static_cast<long>(der.size()));
        if (m_certificate == nullptr)
            return false;
    }
    if (value.isMember("chain")) {
        utility::intrusive_ptr<Certificate> chain = CreateCertificate();
        if (!chain->Load(value["chain"]))
            return false;
        m_chain = std::move(chain);
    }
    if (value.isMember("pkey")) {
        utility::intrusive_ptr<PrivateKey> key = CreatePrivateKey();
        if (!key->Load(value["pkey"]))
            return false;
        m_key = std::move(key);
    }
    return true;
}

bool Certificate::Save(Json::Value& value) const
{
    if (m_certificate != nullptr) {
        unsigned char* der = nullptr;
        const int length = i2d_X509(m_certificate, &der);
        if (length <= 0)
            return false;
        std::string text;
        const bool encoded = EncodeBase64(der, length, text);
        OPENSSL_free(der);
        if (!encoded)
            return false;
        value["cert"] = text;
    }
    if (m_chain && !m_chain->Save(value["chain"]))
        return false;
    if (m_key && !m_key->Save(value["pkey"]))
        return false;
    return true;
}

utility::intrusive_ptr<Certificate> Certificate::CreateCertificate() const
{
    return utility::intrusive_ptr<Certificate>(new Certificate());
}

utility::intrusive_ptr<PrivateKey> Certificate::CreatePrivateKey() const
{
    return utility::intrusive_ptr<PrivateKey>(new PrivateKey());
}
}
