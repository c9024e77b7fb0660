#pragma once
// The library's own AES block cipher (FIPS 197). 128-bit keys use the processor's AES
// instructions when CPUID reports them; 192- and 256-bit keys, and processors without them,
// use the table implementation. Used by the cipher handles and the random generator.
#include <cstddef>
#include <cstdint>

struct AesKeySchedule {
    int rounds = 0;                        // 10, 12 or 14; 0 until a key is set
    std::uint32_t encryptKeys[60] = {};    // big-endian words of the round keys
    std::uint32_t decryptKeys[60] = {};    // inverse-mix-column forms, in reverse order
    alignas(16) std::uint8_t niEncrypt[11][16] = {}; // round keys for the AES instructions
    alignas(16) std::uint8_t niDecrypt[11][16] = {};
    bool useInstructions = false;
};

// True when the processor has the AES instructions (CPUID leaf 1, ECX bit 25).
bool AesInstructionsAvailable();

// Accepts 16, 24 or 32 key bytes; returns false for any other length.
bool AesSetKey(AesKeySchedule& schedule, const std::uint8_t* key, std::size_t length);
// Forces the table implementation even where the instructions exist (benchmarks and tests
// compare the two paths).
void AesDisableInstructions(AesKeySchedule& schedule);
void AesWipe(AesKeySchedule& schedule);

void AesEncryptBlock(const AesKeySchedule& schedule, const std::uint8_t in[16], std::uint8_t out[16]);
void AesDecryptBlock(const AesKeySchedule& schedule, const std::uint8_t in[16], std::uint8_t out[16]);
// ECB over `blocks` consecutive blocks; `in` may equal `out`.
void AesEncryptBlocks(const AesKeySchedule& schedule, const std::uint8_t* in, std::uint8_t* out,
                      std::size_t blocks);
void AesDecryptBlocks(const AesKeySchedule& schedule, const std::uint8_t* in, std::uint8_t* out,
                      std::size_t blocks);
