#include "core/crypto/CryptoRandom.h"

#include "core/crypto/Aes.h"
#include "core/crypto/CryptoHash.h"
#include "core/crypto/CryptoLib.h"
#include "core/crypto/CryptoSelfTests.h"

#include <openssl/rand.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include <sys/random.h>

namespace {

// Fills the buffer from the kernel's generator. A short or failed read is retried; only a
// source that refuses outright (no kernel support, a sandbox) fails.
bool ReadOperatingSystemRandom(std::uint8_t* buffer, std::size_t length)
{
    std::size_t done = 0;
    int attempts = 0;
    while (done < length) {
        const ssize_t got = getrandom(buffer + done, length - done, 0);
        if (got > 0) {
            done += std::size_t(got);
            continue;
        }
        if (got < 0 && errno == EINTR && ++attempts < 100)
            continue;
        return false;
    }
    return true;
}

void PutLittleEndian64(std::uint8_t* out, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out[i] = std::uint8_t(value >> (8 * i));
}

class CryptoRandomGenerator {
public:
    // Constant-initialised, so a draw from a late static destructor still finds valid (empty)
    // members and seeds again.
    constexpr CryptoRandomGenerator() = default;
    ~CryptoRandomGenerator();
    CryptoRandomGenerator(const CryptoRandomGenerator&) = delete;
    CryptoRandomGenerator& operator=(const CryptoRandomGenerator&) = delete;

    void Draw(std::uint8_t* out, std::uint32_t count);

private:
    void Seed(); // Under the lock.
    void GenerateBlock(std::uint8_t block[16]);
    void Refill();
    std::mutex& Lock();
    CryptoHash* Hash(std::atomic<CryptoHash*>& slot);

    std::atomic<CryptoHash*> m_finishingHash{nullptr};
    std::atomic<CryptoHash*> m_mixingHash{nullptr};
    std::uint8_t m_counter[16] = {};
    AesKeySchedule m_key{};
    std::uint32_t m_blocksSinceRekey = 0;
    std::uint8_t m_pool[256] = {};
    std::uint8_t m_output[8] = {};
    std::uint32_t m_position = 8;
    std::atomic<bool> m_seeded{false};
    std::atomic<std::mutex*> m_lock{nullptr}; // Guards every member above but the slots.
};

CryptoRandomGenerator g_generator;

CryptoRandomGenerator::~CryptoRandomGenerator()
{
    delete m_lock.exchange(nullptr);
    m_seeded = false;
    if (CryptoHash* h = m_mixingHash.exchange(nullptr))
        CryptoHashFree(h);
    if (CryptoHash* h = m_finishingHash.exchange(nullptr))
        CryptoHashFree(h);
    AesWipe(m_key);
    std::memset(m_counter, 0, sizeof m_counter);
    std::memset(m_pool, 0, sizeof m_pool);
    m_position = 8;
    m_blocksSinceRekey = 0;
}

std::mutex& CryptoRandomGenerator::Lock()
{
    std::mutex* lock = m_lock.load();
    if (lock)
        return *lock;
    auto* created = new std::mutex;
    if (m_lock.compare_exchange_strong(lock, created))
        return *created;
    delete created;
    return *lock;
}

CryptoHash* CryptoRandomGenerator::Hash(std::atomic<CryptoHash*>& slot)
{
    CryptoHash* existing = slot.load();
    if (existing)
        return existing;
    CryptoHash* created = nullptr;
    const int saved = CryptoGetLastError();
    if (!CryptoHashCreate(kCryptoHashMd5, &created))
        CryptoFatalError("could not initialize PRNG state");
    CryptoSetLastError(saved);
    if (slot.compare_exchange_strong(existing, created))
        return created;
    CryptoHashFree(created);
    return existing;
}

void CryptoRandomGenerator::GenerateBlock(std::uint8_t block[16])
{
    AesEncryptBlock(m_key, m_counter, block);
    for (int i = 0; i < 16; ++i)
        if (++m_counter[i] != 0)
            break;
    if (++m_blocksSinceRekey == 7) {
        // The counter is not advanced for the rekey block: the next output block encrypts
        // the same counter value under the new key.
        std::uint8_t newKey[16];
        AesEncryptBlock(m_key, m_counter, newKey);
        AesSetKey(m_key, newKey, 16);
        std::memset(newKey, 0, sizeof newKey);
        m_blocksSinceRekey = 0;
    }
}

void CryptoRandomGenerator::Refill()
{
    std::uint8_t block[16];
    GenerateBlock(block);
    for (int j = 0; j < 8; ++j) {
        m_output[j] = m_pool[block[j]];
        m_pool[block[j]] = block[8 + j];
    }
    m_position = 0;
}

void CryptoRandomGenerator::Seed()
{
    CryptoHash* finishing = Hash(m_finishingHash);
    CryptoHash* mixing = Hash(m_mixingHash);
    const int savedError = CryptoGetLastError();

    std::uint8_t seed[512] = {};
    // Without the kernel's bytes the remaining sources (rand, the clock) are guessable; such a
    // generator must not hand out key material.
    if (!ReadOperatingSystemRandom(seed, sizeof seed))
        CryptoFatalError("could not initialize PRNG");
    for (std::uint8_t& byte : seed) {
        const unsigned r1 = unsigned(std::rand()), r2 = unsigned(std::rand());
        const unsigned r3 = unsigned(std::rand()), r4 = unsigned(std::rand());
        byte |= std::uint8_t((r1 >> 24) + (r2 >> 16) + (r3 >> 8) + r4);
    }

    std::uint8_t timeBytes[8];
    PutLittleEndian64(timeBytes, std::uint64_t(std::time(nullptr)));
    std::uint8_t fresh[40];
    for (std::uint8_t& byte : fresh)
        byte = std::uint8_t(std::rand());

    std::memcpy(m_counter, seed, 16);
    AesSetKey(m_key, seed + 16, 16);
    CryptoHashUpdate(mixing, seed, sizeof seed);
    CryptoHashUpdate(mixing, timeBytes, sizeof timeBytes);
    CryptoHashUpdate(mixing, CryptoLibVersion.text, std::uint32_t(std::strlen(CryptoLibVersion.text)));

    RAND_poll();
    // A failing OpenSSL generator leaves the rand bytes in place; the kernel's bytes already
    // carry the seed.
    RAND_bytes(fresh, sizeof fresh);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::uint64_t fileTime =
        std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100) + 116444736000000000ull;
    PutLittleEndian64(fresh, fileTime);

    std::uint8_t mixed[16];
    std::uint32_t size = sizeof mixed;
    CryptoHashUpdate(mixing, fresh, sizeof fresh);
    CryptoHashUpdate(mixing, m_counter, sizeof m_counter);
    CryptoHashGetParam(mixing, kCryptoHashParamDigest, mixed, &size);
    size = sizeof m_counter;
    CryptoHashUpdate(finishing, mixed, sizeof mixed);
    CryptoHashGetParam(finishing, kCryptoHashParamDigest, m_counter, &size);

    for (std::uint8_t& entry : m_pool) {
        std::uint8_t block[16];
        GenerateBlock(block);
        entry = block[0];
    }
    for (int i = 0; i < 256; ++i)
        Refill();
    std::memset(seed, 0, sizeof seed);
    std::memset(fresh, 0, sizeof fresh);
    std::memset(mixed, 0, sizeof mixed);
    m_seeded = true;
    CryptoSetLastError(savedError);
}

void CryptoRandomGenerator::Draw(std::uint8_t* out, std::uint32_t count)
{
    std::lock_guard<std::mutex> guard(Lock());
    if (!m_seeded.load())
        Seed();
    while (count > 0) {
        if (m_position == 8)
            Refill();
        const std::uint32_t take = std::min(count, 8 - m_position);
        std::memcpy(out, m_output + m_position, take);
        m_position += take;
        out += take;
        count -= take;
    }
}

} // namespace

bool CryptoGetRandomBytes(void* buffer, std::uint32_t count)
{
    if (count > 0)
        g_generator.Draw(static_cast<std::uint8_t*>(buffer), count);
    return true;
}

const char* CryptoRandomSelfTest()
{
    std::uint8_t a[100] = {};
    std::uint8_t b[100] = {};
    if (!CryptoGetRandomBytes(a, sizeof a))
        return "PRNG:1";
    if (!CryptoGetRandomBytes(b, sizeof b))
        return "PRNG:2";
    auto allZero = [](const std::uint8_t* p) {
        for (int i = 0; i < 100; ++i)
            if (p[i])
                return false;
        return true;
    };
    if (allZero(a))
        return "PRNG:3";
    if (allZero(b))
        return "PRNG:4";
    if (std::memcmp(a, b, sizeof a) == 0)
        return "PRNG:5";
    return nullptr;
}
