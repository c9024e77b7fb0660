/*
 * Makes, protects and applies the per-object key that encrypts a file's bytes. A key text comes
 * from MakeKeyText or UnprotectKeyText and must go through SetKeyText before Apply can work. Apply
 * sends short ranges through a kept stretch of key stream under the lock and splits long ones over
 * threads with their own cipher handles; both ways end in ApplyWith, which builds the counter
 * blocks, so they give the same bytes for the same offset.
 */
#include "localstudies/ObjectCipher.h"

#include "core/crypto/CryptoCipher.h"
#include "core/crypto/CryptoRandom.h"
#include "core/crypto/CryptoText.h"
#include "platform/crypto/ProtectedData.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <thread>

namespace LocalStudies {

namespace {
// Part of what each protected key is bound to: with a changed prefix, key texts protected earlier
// could no longer be unprotected.
constexpr char kEntropyPrefix[] = "local study object key ";
// Key stream is made in batches of this many blocks per cipher call.
constexpr std::size_t kBatchBlocks = 256;

std::vector<BYTE> EntropyOf(const std::string& binding)
{
    const std::string_view prefix(kEntropyPrefix);
    // Copied by hand: GCC 12's overflow check misreads two inserts into an empty vector.
    std::vector<BYTE> entropy(prefix.size() + binding.size());
    std::memcpy(entropy.data(), prefix.data(), prefix.size());
    if (!binding.empty())
        std::memcpy(entropy.data() + prefix.size(), binding.data(), binding.size());
    return entropy;
}
}  // namespace

std::string ObjectCipher::MakeKeyText()
{
    std::uint8_t bytes[24];
    CryptoGetRandomBytes(bytes, sizeof bytes);
    // 24 bytes give 48 hex digits, and the extra character leaves room for a terminating null.
    char text[kKeyTextLength + 1];
    std::uint32_t size = sizeof text;
    if (!CryptoBinToHex(bytes, sizeof bytes, text, &size))
        return {};
    std::memset(bytes, 0, sizeof bytes);
    return std::string(text, kKeyTextLength);
}

// The same binding has to be given to UnprotectKeyText, so a blob does not open under another
// object's file name.
bool ObjectCipher::ProtectKeyText(const std::string& keyText, const std::string& binding,
                                  std::vector<std::uint8_t>& blob, std::string& error, bool mayMakeKey)
{
    const std::vector<BYTE> plain(keyText.begin(), keyText.end());
    return platform::ProtectData(plain, EntropyOf(binding), blob, error,
                                 mayMakeKey ? platform::KeyCreation::Allowed : platform::KeyCreation::Refused);
}

bool ObjectCipher::UnprotectKeyText(const std::vector<std::uint8_t>& blob, const std::string& binding,
                                    std::string& keyText, std::string& error)
{
    std::vector<BYTE> plain;
    if (!platform::UnprotectData(blob, EntropyOf(binding), plain, error))
        return false;
    keyText.assign(plain.begin(), plain.end());
    std::fill(plain.begin(), plain.end(), BYTE{0});
    // Only the length is checked here; whether the characters are hex digits shows in SetKeyText.
    if (keyText.size() != kKeyTextLength) {
        error = "the protected key is no object key";
        return false;
    }
    return true;
}

bool ObjectCipher::ProtectionKeyIsMissing(const std::string& error) { return platform::KeyIsMissing(error); }

ObjectCipher::~ObjectCipher()
{
    if (m_handle != nullptr)
        CryptoCipherFree(m_handle);
    m_key.fill(0);
    m_kept.fill(0);
}

// Returns a new handle that the caller has to free, or null. ECB enciphers each counter block
// independently of its neighbours, which is what lets any block's key stream be made without the
// ones before it.
CryptoCipher* ObjectCipher::MakeHandle() const
{
    CryptoCipher* handle = nullptr;
    if (!CryptoCipherCreate(kCryptoCipherAes, &handle))
        return nullptr;
    const std::int32_t mode = kCryptoModeEcb;
    const std::int32_t keyLength = 16;
    if (!CryptoCipherSetParam(handle, kCryptoCipherParamMode, &mode, sizeof mode) ||
        !CryptoCipherSetParam(handle, kCryptoCipherParamKeyLength, &keyLength, sizeof keyLength) ||
        !CryptoCipherSetParam(handle, kCryptoCipherParamKey, m_key.data(), static_cast<std::uint32_t>(m_key.size()))) {
        CryptoCipherFree(handle);
        return nullptr;
    }
    return handle;
}

bool ObjectCipher::SetKeyText(const std::string& keyText)
{
    if (keyText.size() != kKeyTextLength)
        return false;
    std::uint8_t bytes[24];
    std::uint32_t size = sizeof bytes;
    // The size goes in as the room available and must come back as 24, the 16 key bytes followed
    // by the 8 nonce bytes.
    if (!CryptoHexToBin(keyText.c_str(), bytes, &size) || size != sizeof bytes)
        return false;
    std::lock_guard guard(m_lock);
    std::memcpy(m_key.data(), bytes, 16);
    std::memcpy(m_nonce.data(), bytes + 16, 8);
    std::memset(bytes, 0, sizeof bytes);
    if (m_handle != nullptr)
        CryptoCipherFree(m_handle);
    m_handle = MakeHandle();
    // The kept stream belongs to the previous key; a count of zero makes ApplyKept produce it
    // anew.
    m_keptBlocks = 0;
    return m_handle != nullptr;
}

// The caller must hold m_lock. For 20 bytes at offset 100, the first block is 6; if it is not
// kept, blocks 6 to 261 are made, and the XOR starts at byte 100 - 96 = 4 of the kept stream.
bool ObjectCipher::ApplyKept(std::uint8_t* bytes, std::size_t length, std::uint64_t fileOffset)
{
    std::size_t done = 0;
    while (done < length) {
        const std::uint64_t position = fileOffset + done;
        const std::uint64_t block = position / 16;
        if (m_keptBlocks == 0 || block < m_keptFirst || block >= m_keptFirst + m_keptBlocks) {
            // The stretch from this block on: zeros through the stream XOR are the stream itself.
            m_kept.fill(0);
            // Cleared before the call, so that a failure cannot leave a partly made stretch marked
            // as usable.
            m_keptBlocks = 0;
            if (!ApplyWith(m_handle, m_nonce, m_kept.data(), m_kept.size(), block * 16))
                return false;
            // The stretch begins at the block asked for, so reads moving forward keep finding
            // their stream, while a read before it makes a new stretch.
            m_keptFirst = block;
            m_keptBlocks = kKeptBlocks;
        }
        const std::size_t from = static_cast<std::size_t>(position - m_keptFirst * 16);
        const std::size_t count = std::min(m_kept.size() - from, length - done);
        for (std::size_t i = 0; i < count; ++i)
            bytes[done + i] ^= m_kept[from + i];
        done += count;
    }
    return true;
}

// Works only on its arguments, which lets Apply's threads run it without the lock as long as each
// brings its own handle.
bool ObjectCipher::ApplyWith(CryptoCipher* handle, const std::array<std::uint8_t, 8>& nonce, std::uint8_t* bytes,
                             std::size_t length, std::uint64_t fileOffset)
{
    std::uint8_t stream[kBatchBlocks * 16];
    std::size_t done = 0;
    while (done < length) {
        const std::uint64_t position = fileOffset + done;
        const std::uint64_t firstBlock = position / 16;
        const std::size_t skip = static_cast<std::size_t>(position % 16);
        // For 30 bytes at offset 20, firstBlock is 1 and skip is 4, so (4 + 30 + 15) / 16 = 3
        // blocks are made. After a full batch the position lies on a block boundary and skip is 0.
        const std::size_t blocks = std::min<std::size_t>(kBatchBlocks, (skip + (length - done) + 15) / 16);
        for (std::size_t i = 0; i < blocks; ++i) {
            std::uint8_t* counter = stream + i * 16;
            std::memcpy(counter, nonce.data(), 8);
            const std::uint64_t block = firstBlock + i;
            // Lowest byte first: block 258 is written as 2, 1 and six zeros. Another byte order
            // would make files already stored unreadable.
            for (int b = 0; b < 8; ++b)
                counter[8 + b] = static_cast<std::uint8_t>(block >> (8 * b));
        }
        // Encryption is right for both directions, since the cipher only makes the key stream and
        // the XOR undoes itself.
        if (!CryptoCipherEncryptInPlace(handle, nullptr, stream, static_cast<std::uint32_t>(blocks * 16)))
            return false;
        const std::size_t count = std::min(blocks * 16 - skip, length - done);
        for (std::size_t i = 0; i < count; ++i)
            bytes[done + i] ^= stream[skip + i];
        done += count;
    }
    return true;
}

// On failure some of the bytes may already be XORed, so the buffer must be discarded; calling
// again on it would turn those bytes back.
bool ObjectCipher::Apply(std::uint8_t* bytes, std::size_t length, std::uint64_t fileOffset)
{
    if (length == 0)
        return true;
    if (length <= kParallelThreshold) {
        std::lock_guard guard(m_lock);
        return m_handle != nullptr && ApplyKept(bytes, length, fileOffset);
    }
    std::array<std::uint8_t, 8> nonce;
    {
        std::lock_guard guard(m_lock);
        if (m_handle == nullptr)
            return false;
        nonce = m_nonce;
    }
    // hardware_concurrency may return 0 when the number is unknown; the clamp then gives one
    // worker.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    // Parts of whole blocks, so no block's key stream is made twice.
    const std::size_t part = ((length + workers - 1) / workers + 15) / 16 * 16;
    std::vector<std::thread> threads;
    // Chars rather than bools, because vector<bool> packs several flags into one byte and threads
    // writing neighbouring flags would race. They start at 1 so that a worker that is never
    // started does not count as failed.
    std::vector<char> results(workers, 1);
    for (std::size_t w = 0; w < workers; ++w) {
        const std::size_t start = w * part;
        if (start >= length)
            break;
        // With 100000 bytes and 4 workers, part is 25000 rounded up to 25008; three parts have
        // that size and the last has the remaining 24976.
        const std::size_t count = std::min(part, length - start);
        threads.emplace_back([this, &results, &nonce, w, bytes, start, count, fileOffset] {
            CryptoCipher* handle = MakeHandle();
            results[w] = handle != nullptr && ApplyWith(handle, nonce, bytes + start, count, fileOffset + start);
            if (handle != nullptr)
                CryptoCipherFree(handle);
        });
    }
    // Every thread must end before the return, as they write to results and read nonce, both
    // locals of this call.
    for (std::thread& thread : threads)
        thread.join();
    return std::all_of(results.begin(), results.end(), [](char ok) { return ok != 0; });
}

}
