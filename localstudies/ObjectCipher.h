#pragma once
// The encryption of one object file: AES-128 in ECB mode over counter blocks the store builds
// itself, XORed into the bytes. The counter block of the file's 16-byte block n is the object's
// 8-byte nonce followed by n (64 bits, little endian), so any byte range is encrypted and
// decrypted on its own, whatever was written or read before it.
//
// Each object has its own key text (key and nonce in hex). The store keeps the text only
// protected for the user (ProtectKeyText), never in clear in a database.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct CryptoCipher;

namespace LocalStudies {

class ObjectCipher {
public:
    static constexpr std::size_t kKeyTextLength = 48; // 16 key bytes and 8 nonce bytes in hex

    // A fresh key text from the random generator.
    static std::string MakeKeyText();
    // The key text protected for the current user, bound to `binding` (the object's file name),
    // and back. False with the reason on failure (the user's protection key missing or not
    // private, a blob of another user or key, binding or changed byte). Without `mayMakeKey`
    // a missing protection key is a failure that ProtectionKeyIsMissing recognises, instead of
    // being made anew.
    [[nodiscard]] static bool ProtectKeyText(const std::string& keyText, const std::string& binding,
                                             std::vector<std::uint8_t>& blob, std::string& error,
                                             bool mayMakeKey = true);
    [[nodiscard]] static bool UnprotectKeyText(const std::vector<std::uint8_t>& blob, const std::string& binding,
                                               std::string& keyText, std::string& error);
    static bool ProtectionKeyIsMissing(const std::string& error);

    ObjectCipher() = default;
    ObjectCipher(const ObjectCipher&) = delete;
    ObjectCipher& operator=(const ObjectCipher&) = delete;
    ~ObjectCipher();

    // False for a text that is not a key text.
    [[nodiscard]] bool SetKeyText(const std::string& keyText);
    bool HasKey() const { return m_handle != nullptr; }

    // XORs the key stream of file offsets [fileOffset, fileOffset + length) into `bytes`; the
    // same call encrypts and decrypts. Reads of more than kParallelThreshold bytes run on
    // several threads, each with a handle of its own; smaller ones share this object's handle
    // and its last stretch of key stream under its lock, so that the many short reads of a
    // parse make key stream for many blocks at once instead of a block or two each.
    static constexpr std::size_t kParallelThreshold = 64 * 1024;
    [[nodiscard]] bool Apply(std::uint8_t* bytes, std::size_t length, std::uint64_t fileOffset);

private:
    [[nodiscard]] static bool ApplyWith(CryptoCipher* handle, const std::array<std::uint8_t, 8>& nonce,
                                        std::uint8_t* bytes, std::size_t length, std::uint64_t fileOffset);
    [[nodiscard]] CryptoCipher* MakeHandle() const;

    [[nodiscard]] bool ApplyKept(std::uint8_t* bytes, std::size_t length, std::uint64_t fileOffset);

    static constexpr std::size_t kKeptBlocks = 256;

    std::mutex m_lock; // serialises use of m_handle and of the kept key stream
    CryptoCipher* m_handle = nullptr;
    // The key stream of blocks [m_keptFirst, m_keptFirst + m_keptBlocks) of the file.
    std::array<std::uint8_t, kKeptBlocks * 16> m_kept{};
    std::uint64_t m_keptFirst = 0;
    std::size_t m_keptBlocks = 0;
    std::array<std::uint8_t, 16> m_key{};
    std::array<std::uint8_t, 8> m_nonce{};
};

}
