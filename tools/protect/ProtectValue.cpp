// qv_protect string|certificate [--config <protection.conf>]
//
// Reads a secret (a password's bytes, or a certificate's JSON document with "cert", "chain"
// and "pkey") from standard input and prints the protected value to store in the settings:
// the kind's tag followed by Base64 of the blob protected for the current user with the
// kind's entropy. The entropy comes from the installation's "protection.conf" (by default the
// one beside this tool), so give the program's file when the two differ.
#include "core/crypto/CryptoText.h"
#include "platform/crypto/ProtectedData.h"
#include "settings/ProtectedValues.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s string|certificate [--config <protection.conf>]\n", argv[0]);
        return 2;
    }
    const std::string kindName = argv[1];
    if (kindName != "string" && kindName != "certificate") {
        std::fprintf(stderr, "unknown kind \"%s\": use string or certificate\n", kindName.c_str());
        return 2;
    }
    const auto kind = kindName == "string" ? Profile::ProtectedKind::String : Profile::ProtectedKind::Certificate;
    std::filesystem::path configuration = Profile::ProtectionConfigurationFile();
    if (argc == 4) {
        if (std::string(argv[2]) != "--config") {
            std::fprintf(stderr, "unknown option \"%s\"\n", argv[2]);
            return 2;
        }
        configuration = argv[3];
    }
    const std::optional<std::vector<BYTE>> entropy = Profile::GetProtectionEntropy(kind, configuration);
    if (!entropy) {
        std::fprintf(stderr, "%s holds a malformed entropy for this kind\n", configuration.c_str());
        return 1;
    }
    const std::string secret((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::vector<BYTE> blob;
    std::string error;
    if (!platform::ProtectData(std::vector<BYTE>(secret.begin(), secret.end()), *entropy, blob, error)) {
        std::fprintf(stderr, "cannot protect the value: %s\n", error.c_str());
        return 1;
    }
    std::uint32_t size = 0;
    CryptoBinToBase64(blob.data(), static_cast<std::uint32_t>(blob.size()), nullptr, &size, Base64Form::Standard);
    std::string text(size, '\0');
    if (!CryptoBinToBase64(blob.data(), static_cast<std::uint32_t>(blob.size()), text.data(), &size, Base64Form::Standard)) {
        std::fprintf(stderr, "cannot encode the value\n");
        return 1;
    }
    text.resize(std::strlen(text.c_str()));
    std::printf("%s%s\n", Profile::ProtectedKindTag(kind), text.c_str());
    return 0;
}
