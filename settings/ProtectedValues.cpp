#include "settings/ProtectedValues.h"

#include "core/crypto/CryptoText.h"
#include "core/diagnostics/CVersion.h"
#include "platform/base/KnownFolders.h"
#include "platform/crypto/ProtectedData.h"
#include "platform/registry/RegistryText.h"
#include "platform/resources/ModuleFile.h"

#include <cstring>
#include <fstream>

namespace Profile {
namespace {

constexpr const char* kStringTag = "fiD0nEla";
constexpr const char* kCertificateTag = "eAtUh33C";
constexpr const char* kStringEntropy = "7c41e09a3b5df268a1c47e0b95d3f126";
constexpr const char* kCertificateEntropy = "5be0d7a26c9f4183b2e4c7d05a9f3e61";
// The stored logins of the external tools were always written under this key and vector; they
// stay the defaults so that values stored by other copies of the program read back.
constexpr const char* kExternalToolKey = "wqer%ptybvlo&h31";
constexpr const char* kExternalToolVector = "71!46ghrm{xu]tw8";

std::optional<std::vector<BYTE>> FromHex(const std::string& text)
{
    if (text.size() != 32)
        return std::nullopt;
    std::vector<BYTE> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return bytes;
}

// The value of the first line "<name>=<value>" of the configuration; none without one.
std::optional<std::string> ReadConfigurationLine(const std::filesystem::path& configuration, const std::string& name)
{
    std::ifstream file(configuration);
    std::string line;
    while (file && std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind(name + "=", 0) == 0)
            return line.substr(name.size() + 1);
    }
    return std::nullopt;
}

// Exactly 16 printable ASCII characters, taken as they stand.
bool ToCipherBytes(const std::string& text, std::array<BYTE, 16>& bytes)
{
    if (text.size() != bytes.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c > 0x7E)
            return false;
        bytes[i] = c;
    }
    return true;
}

bool Unprotect(const std::string& stored, ProtectedKind kind, std::vector<BYTE>& plain)
{
    plain.clear();
    const char* tag = ProtectedKindTag(kind);
    if (stored.size() < 8 || stored.compare(0, 8, tag) != 0)
        return false;
    std::vector<BYTE> blob;
    if (!DecodeProtectedBase64(stored.substr(8), blob))
        return false;
    const std::optional<std::vector<BYTE>> entropy = GetProtectionEntropy(kind, ProtectionConfigurationFile());
    if (!entropy)
        return false;
    return platform::UnprotectData(blob, *entropy, plain);
}

}

const char* ProtectedKindTag(ProtectedKind kind)
{
    return kind == ProtectedKind::String ? kStringTag : kCertificateTag;
}

std::filesystem::path ProtectionConfigurationFile()
{
    wchar_t program[4096] = {};
    const DWORD length = GetModuleFileNameW(nullptr, program, 4096);
    return std::filesystem::path(platform::RegistryNameToUtf8(std::wstring_view(program, length))).parent_path() / "protection.conf";
}

std::optional<std::vector<BYTE>> GetProtectionEntropy(ProtectedKind kind, const std::filesystem::path& configuration)
{
    const std::string name = kind == ProtectedKind::String ? "StringEntropy" : "CertificateEntropy";
    if (const std::optional<std::string> value = ReadConfigurationLine(configuration, name))
        return FromHex(*value);
    return FromHex(kind == ProtectedKind::String ? kStringEntropy : kCertificateEntropy);
}

std::optional<ExternalToolCipherKey> GetExternalToolCipherKey(const std::filesystem::path& configuration)
{
    ExternalToolCipherKey result;
    const std::string key = ReadConfigurationLine(configuration, "ExternalToolKey").value_or(kExternalToolKey);
    const std::string vector = ReadConfigurationLine(configuration, "ExternalToolVector").value_or(kExternalToolVector);
    if (!ToCipherBytes(key, result.key) || !ToCipherBytes(vector, result.vector))
        return std::nullopt;
    return result;
}

bool DecodeProtectedBase64(const std::string& text, std::vector<BYTE>& bytes)
{
    bytes.clear();
    std::string padded = text;
    if (padded.size() % 4 == 1)
        return false;
    if (padded.size() % 4 != 0)
        padded.append(4 - padded.size() % 4, '=');
    for (const char c : text) {
        const bool valid = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
        if (!valid)
            return false;
    }
    std::uint32_t size = 0;
    if (!CryptoBase64ToBin(padded.c_str(), nullptr, &size, Base64Form::Standard))
        return false;
    bytes.resize(size);
    if (!CryptoBase64ToBin(padded.c_str(), bytes.data(), &size, Base64Form::Standard)) {
        bytes.clear();
        return false;
    }
    bytes.resize(size);
    return true;
}

bool UnprotectString(const std::string& stored, std::string& secret)
{
    secret.clear();
    std::vector<BYTE> plain;
    if (!Unprotect(stored, ProtectedKind::String, plain))
        return false;
    secret.assign(plain.begin(), plain.end());
    std::fill(plain.begin(), plain.end(), 0);
    return true;
}

bool UnprotectCertificate(const std::string& stored, std::string& json)
{
    json.clear();
    std::vector<BYTE> plain;
    if (!Unprotect(stored, ProtectedKind::Certificate, plain))
        return false;
    json.assign(plain.begin(), plain.end());
    std::fill(plain.begin(), plain.end(), 0);
    return true;
}

std::wstring GetDataFolder()
{
    CVersion version;
    std::wstring product;
    if (version.Load())
        product = version.GetProductName();
    if (product.empty())
        return {};
    std::error_code error;
    const std::filesystem::path folder
        = platform::EnsureUserDataFolder("Morvask Software/" + platform::RegistryNameToUtf8(product), error);
    if (folder.empty())
        return {};
    return platform::Utf8ToRegistryName(folder.string()) + L"/";
}

}
