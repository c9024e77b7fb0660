#pragma once
// Data protected for the current user: encrypted with AES-256-GCM under a per-user key that
// only this user can read, bound to an entropy (extra bytes the caller supplies again to
// unprotect; they are authenticated, not stored). A blob protected by another user, with
// another entropy, or changed in any byte is refused.
//
// The key is 32 random bytes in "$XDG_DATA_HOME/Morvask Software/protection.key", created on
// first protection with mode 0600 in a 0700 folder; a key file that others could read or that
// has the wrong size is refused, never used.
//
// Blob: "QVP1", a 12-byte nonce, the ciphertext, the 16-byte tag.
#include "platform/base/Types.h"

#include <string>
#include <vector>

namespace platform {

// Whether protecting may make the key when there is none yet. A caller whose earlier blobs
// need the key that went missing refuses, so that a new key does not silently take its place.
enum class KeyCreation { Allowed, Refused };

// With KeyCreation::Refused and no key file, false with an error that KeyIsMissing recognises.
bool ProtectData(const std::vector<BYTE>& plain, const std::vector<BYTE>& entropy, std::vector<BYTE>& blob, std::string& error,
                 KeyCreation creation = KeyCreation::Allowed);
bool UnprotectData(const std::vector<BYTE>& blob, const std::vector<BYTE>& entropy, std::vector<BYTE>& plain);
// As above, with the reason of a failure: the key file missing or not the user's private key,
// or a blob made with another key, for another entropy, or changed.
bool UnprotectData(const std::vector<BYTE>& blob, const std::vector<BYTE>& entropy, std::vector<BYTE>& plain,
                   std::string& error);
// True for the error of a failure that came from a missing key file.
bool KeyIsMissing(const std::string& error);

}
