#pragma once
// The self test of the UID packer that runs during the program's static initialisation.
#include <array>
#include <optional>
#include <span>
#include <string>

namespace UidPack {

struct SelfTestVector {
    const char* uid;
    const char* byteForm;    // under UIDPACK_B121 | UIDPACK_NONE
    const char* letterForm;  // under UIDPACK_B26 | UIDPACK_NONE
};

extern const std::array<SelfTestVector, 228> kSelfTestVectors;

// Packs and unpacks every row under both flag sets, for each instantiation of the packer the
// program can use. Returns the line that reports the first failure (ending in a newline), or
// nothing when every row passes.
[[nodiscard]] std::optional<std::string> RunSelfTest(std::span<const SelfTestVector> vectors);

// Runs the self test and, on a failure, writes its line to the standard error stream and aborts
// the process: nothing may pack a UID with a packer that does not reproduce its vectors.
void RunSelfTestOrAbort(std::span<const SelfTestVector> vectors);

}  // namespace UidPack
