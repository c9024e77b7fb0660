#pragma once
// Random bytes from the process-wide generator: AES-128 over a 128-bit counter, rekeyed from
// its own output every 7 blocks and passed through a 256-byte shuffle pool. Seeded once, on
// first use, from the operating system's generator (getrandom), rand, OpenSSL's generator, the
// clock and the library's version text. A seed source that fails ends the process; once
// seeded, drawing never fails. Thread-safe.
#include <cstdint>

// Always returns true; does not touch the last-error slot.
bool CryptoGetRandomBytes(void* buffer, std::uint32_t count);
