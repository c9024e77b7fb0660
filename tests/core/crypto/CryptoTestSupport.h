#pragma once
// Helpers shared by the crypto tests: bytes from hex, and running the openssl command on a
// file in the user's private temporary folder as an independent oracle.
#include <cstdint>
#include <string>
#include <vector>

namespace cryptotest {

using Bytes = std::vector<std::uint8_t>;

Bytes FromHex(const std::string& hex);
std::string ToHex(const Bytes& bytes);
// Deterministic filler, so a failure can be reproduced.
Bytes Pattern(std::size_t length, std::uint32_t seed);

// Writes `input` to a temporary file, runs `openssl <arguments> -in <file>` (`dgst` takes the file as an operand) and returns its
// standard output. Fails the current test when the command cannot run or exits non-zero.
Bytes RunOpenSsl(const std::vector<std::string>& arguments, const Bytes& input);

}
