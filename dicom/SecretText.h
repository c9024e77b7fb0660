#pragma once
// Secrets in memory (passwords, key documents): overwritten before their storage is freed so
// that no copy lingers in released memory.
#include <string>

namespace SecretText {

// Overwrites the text's characters and empties it.
void Wipe(std::string& text) noexcept;

}
