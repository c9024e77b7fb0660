// Multi-block AES-128-ECB as the local study store uses it: it builds counter blocks itself and
// decrypts whole object files through ECB. Our AES (instruction path, and the table path for
// reference) against OpenSSL's EVP in the same run; the counter "aes_instructions" says
// whether the processor has the AES instructions.
#include "core/crypto/Aes.h"
#include "core/crypto/CryptoCipher.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include <cstdint>
#include <vector>

namespace {

// Each benchmark fills a buffer from CounterBlocks once, then encrypts it in place over and over,
// so from the second iteration on the input is the ciphertext of the one before. Buffer and key
// set-up stay outside the timed loops, which leaves the byte rate to the encryption calls. All of
// them share one 16-byte key and the same block layout, so their rates compare at equal sizes.
constexpr std::uint8_t kKey[16] = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                                   0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};

// Writes each block's index into its first eight bytes, lowest byte first, and leaves the other
// eight zero: block 258 begins 02 01 00. Bytes past the last whole block stay zero.
std::vector<std::uint8_t> CounterBlocks(std::size_t bytes)
{
    std::vector<std::uint8_t> data(bytes);
    for (std::size_t i = 0; i < bytes / 16; ++i)
        for (int j = 0; j < 8; ++j)
            data[16 * i + std::size_t(j)] = std::uint8_t(i >> (8 * j));
    return data;
}

void OurAesEcb(benchmark::State& state)
{
    CryptoCipher* cipher = nullptr;
    CryptoCipherCreate(kCryptoCipherAes, &cipher);
    CryptoCipherSetParam(cipher, kCryptoCipherParamKey, kKey, 16);
    std::vector<std::uint8_t> data = CounterBlocks(std::size_t(state.range(0)));
    for (auto _ : state) {
        CryptoCipherEncryptInPlace(cipher, nullptr, data.data(), std::uint32_t(data.size()));
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
    state.counters["aes_instructions"] = AesInstructionsAvailable() ? 1 : 0;
    CryptoCipherFree(cipher);
}

void OurAesEcbTablePath(benchmark::State& state)
{
    AesKeySchedule schedule;
    AesSetKey(schedule, kKey, 16);
    AesDisableInstructions(schedule);
    std::vector<std::uint8_t> data = CounterBlocks(std::size_t(state.range(0)));
    for (auto _ : state) {
        // The count is in blocks, not bytes: 65536 bytes make 4096 blocks.
        AesEncryptBlocks(schedule, data.data(), data.data(), data.size() / 16);
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void OpenSslEvpAesEcb(benchmark::State& state)
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    EVP_EncryptInit_ex2(context, cipher, kKey, nullptr, nullptr);
    // The input is whole blocks, so with padding off each update writes as many bytes as it reads
    // and no final call is needed.
    EVP_CIPHER_CTX_set_padding(context, 0);
    std::vector<std::uint8_t> data = CounterBlocks(std::size_t(state.range(0)));
    int length = 0;
    for (auto _ : state) {
        EVP_EncryptUpdate(context, data.data(), &length, data.data(), int(data.size()));
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
    EVP_CIPHER_free(cipher);
    EVP_CIPHER_CTX_free(context);
}

} // namespace

BENCHMARK(OurAesEcb)->Arg(4096)->Arg(65536)->Arg(1 << 20);
BENCHMARK(OpenSslEvpAesEcb)->Arg(4096)->Arg(65536)->Arg(1 << 20);
BENCHMARK(OurAesEcbTablePath)->Arg(65536);
