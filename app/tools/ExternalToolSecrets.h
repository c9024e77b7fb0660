#pragma once
// The stored form of an external tool's login and password: the text's UTF-16LE code units and
// one null, padded to a multiple of 16 bytes with bytes that each hold the padding's length
// (none when it is a multiple already), encrypted with AES-128 in CBC mode.
#include "settings/ProtectedValues.h"

#include <string>
#include <vector>

// False when the cipher fails; `stored` is then empty.
bool EncryptExternalToolSecret(const std::wstring& text, const Profile::ExternalToolCipherKey& key, std::vector<BYTE>& stored);
// False for a length that is not a multiple of 16 or a cipher failure; `text` is emptied first
// and ends at the first null.
bool DecryptExternalToolSecret(const std::vector<BYTE>& stored, const Profile::ExternalToolCipherKey& key, std::wstring& text);
