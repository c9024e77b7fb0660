#include "app/tools/ExternalToolSecrets.h"

#include "core/crypto/CryptoCipher.h"
#include "settings/Profile.h"

#include <algorithm>

namespace {

// An AES-128-CBC cipher with the key and vector; null when the library refuses it.
CryptoCipher* CreateSecretCipher(const Profile::ExternalToolCipherKey& key)
{
    CryptoCipher* cipher = nullptr;
    if (!CryptoCipherCreate(kCryptoCipherAes, &cipher))
        return nullptr;
    const std::uint32_t keyLength = 16;
    const std::uint32_t mode = kCryptoModeCbc;
    if (!CryptoCipherSetParam(cipher, kCryptoCipherParamKeyLength, &keyLength, sizeof keyLength)
        || !CryptoCipherSetParam(cipher, kCryptoCipherParamMode, &mode, sizeof mode)
        || !CryptoCipherSetParam(cipher, kCryptoCipherParamKey, key.key.data(), 16)
        || !CryptoCipherSetParam(cipher, kCryptoCipherParamIv, key.vector.data(), 16)) {
        CryptoCipherFree(cipher);
        return nullptr;
    }
    return cipher;
}

}

bool EncryptExternalToolSecret(const std::wstring& text, const Profile::ExternalToolCipherKey& key, std::vector<BYTE>& stored)
{
    stored.clear();
    const std::u16string units = Profile::ToUtf16(text);
    std::vector<BYTE> plain;
    for (const char16_t unit : units) {
        plain.push_back(static_cast<BYTE>(unit & 0xFF));
        plain.push_back(static_cast<BYTE>(unit >> 8));
    }
    plain.push_back(0);
    plain.push_back(0);
    if (const std::size_t rest = plain.size() % 16; rest != 0)
        plain.insert(plain.end(), 16 - rest, static_cast<BYTE>(16 - rest));

    CryptoCipher* cipher = CreateSecretCipher(key);
    const bool encrypted = cipher != nullptr && CryptoCipherEncryptInPlace(cipher, nullptr, plain.data(), static_cast<std::uint32_t>(plain.size()));
    if (cipher != nullptr)
        CryptoCipherFree(cipher);
    if (!encrypted) {
        std::fill(plain.begin(), plain.end(), 0);
        return false;
    }
    stored = std::move(plain);
    return true;
}

bool DecryptExternalToolSecret(const std::vector<BYTE>& stored, const Profile::ExternalToolCipherKey& key, std::wstring& text)
{
    text.clear();
    if (stored.size() % 16 != 0)
        return false;
    std::vector<BYTE> plain = stored;
    CryptoCipher* cipher = CreateSecretCipher(key);
    const bool decrypted = cipher != nullptr && (plain.empty() || CryptoCipherDecryptInPlace(cipher, nullptr, plain.data(), static_cast<std::uint32_t>(plain.size())));
    if (cipher != nullptr)
        CryptoCipherFree(cipher);
    if (decrypted) {
        std::u16string units;
        for (std::size_t i = 0; i + 1 < plain.size(); i += 2) {
            const char16_t unit = static_cast<char16_t>(plain[i] | (plain[i + 1] << 8));
            if (unit == 0)
                break;
            units += unit;
        }
        text = Profile::FromUtf16(units);
        std::fill(units.begin(), units.end(), u'\0');
    }
    std::fill(plain.begin(), plain.end(), 0);
    return decrypted;
}
