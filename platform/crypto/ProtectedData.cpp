/*
 * Encrypts and decrypts byte buffers with AES-256-GCM through OpenSSL's EVP calls, under one key
 * kept in a file in the user's data folder. Protecting finds or makes that key, encrypts and then
 * assembles the blob; unprotecting checks the blob's frame, reads the key without ever creating
 * one, and hands out plaintext only once the tag has matched. The key is read from disk on each
 * call and nothing is cached in between. KeyIsMissing recognises a failure by the start of its
 * message, so that wording is part of the behaviour.
 */
#include "platform/crypto/ProtectedData.h"

#include "platform/base/KnownFolders.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// AES-256 takes exactly this many key bytes, and ReadKey demands the same file size. The nonce and
// tag sizes are also offsets within the blob, so changing either makes stored blobs unreadable.
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr char kMagic[4] = {'Q', 'V', 'P', '1'};

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const noexcept { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Owns a descriptor until the scope ends; a negative one stands for a failed open and is not
// closed. Copying is deleted because two owners would close the same number twice.
class UniqueFd {
public:
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// With `create`, an empty path means failure and `error` is set. Without it the path is only
// composed and `error` stays untouched, so an absent folder shows up later as ENOENT in ReadKey.
std::filesystem::path KeyFile(bool create, std::string& error)
{
    std::error_code failure;
    std::filesystem::path folder;
    if (create) {
        folder = EnsureUserDataFolder("Morvask Software", failure);
        if (folder.empty()) {
            error = "cannot create the key folder: " + failure.message();
            return {};
        }
    } else {
        folder = UserDataRoot() / "Morvask Software";
    }
    return folder / "protection.key";
}

// Reads the key; a file that is not the user's own, private, 32-byte key is refused.
constexpr char kMissingKey[] = "the protection key file is missing: ";

bool ReadKey(const std::filesystem::path& file, std::vector<BYTE>& key, std::string& error)
{
    // O_NOFOLLOW makes the open fail when the key's name is a symbolic link.
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.Get() < 0) {
        // Only ENOENT gets the prefix KeyIsMissing looks for; a key that exists but cannot be
        // opened does not count as missing.
        error = errno == ENOENT ? kMissingKey + file.string()
                                : "cannot open the protection key " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    // The checks use the open descriptor, not the path, so they describe the very file read below.
    // The mask finds any group or other permission: 0600 & 0077 is 0 and passes, 0640 & 0077 is
    // 0040 and is refused.
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 0077) != 0
        || info.st_size != static_cast<off_t>(kKeySize)) {
        error = "the protection key file " + file.string() + " is not a private key of this user";
        return false;
    }
    key.assign(kKeySize, 0);
    if (::read(fd.Get(), key.data(), kKeySize) != static_cast<ssize_t>(kKeySize)) {
        error = "cannot read the key";
        return false;
    }
    return true;
}

// Makes the key when there is none; two processes racing both end up with the same key,
// because the new key enters under its final name only by link(), which never replaces.
bool EnsureKey(std::vector<BYTE>& key, std::string& error, KeyCreation creation)
{
    const std::filesystem::path file = KeyFile(true, error);
    if (file.empty())
        return false;
    if (creation == KeyCreation::Refused)
        return ReadKey(file, key, error);
    if (::access(file.c_str(), F_OK) != 0) {
        std::vector<BYTE> fresh(kKeySize);
        if (RAND_bytes(fresh.data(), static_cast<int>(fresh.size())) != 1) {
            ERR_clear_error();
            error = "no random bytes for the key";
            return false;
        }
        // The process id keeps racing processes' temporaries apart, and sharing the key's folder
        // keeps both names on one file system, as link() requires.
        const std::filesystem::path temporary = file.string() + "." + std::to_string(::getpid());
        {
            // Mode 0600 from the start satisfies ReadKey's permission test. fsync() comes before
            // link(), so the final name does not appear ahead of the key's bytes reaching the
            // disk.
            UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
            if (fd.Get() < 0 || ::write(fd.Get(), fresh.data(), fresh.size()) != static_cast<ssize_t>(fresh.size())
                || ::fsync(fd.Get()) != 0) {
                error = std::string("cannot write the key: ") + std::strerror(errno);
                ::unlink(temporary.c_str());
                return false;
            }
        }
        ::link(temporary.c_str(), file.c_str());
        ::unlink(temporary.c_str());
    }
    // The key comes from the file, not from `fresh`: a process whose link() lost the race thus
    // uses the winner's key.
    return ReadKey(file, key, error);
}

}

// `blob` is emptied first and filled only at the end, so it is empty after a failure. It must not
// be the same vector as `plain` or `entropy`.
bool ProtectData(const std::vector<BYTE>& plain, const std::vector<BYTE>& entropy, std::vector<BYTE>& blob, std::string& error,
                 KeyCreation creation)
{
    blob.clear();
    std::vector<BYTE> key;
    if (!EnsureKey(key, error, creation))
        return false;
    // Every call draws a new nonce, since GCM loses its protection when one repeats under the same
    // key.
    BYTE nonce[kNonceSize];
    if (RAND_bytes(nonce, kNonceSize) != 1) {
        ERR_clear_error();
        error = "no random bytes for the nonce";
        return false;
    }
    CipherContext context(EVP_CIPHER_CTX_new());
    std::vector<BYTE> cipher(plain.size() + 16);
    int length = 0;
    int total = 0;
    // The order matters: the cipher first, then the nonce length, and only then the key and nonce
    // that depend on both.
    bool ok = context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
              && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
              && EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) == 1;
    // A null output pointer feeds the entropy in as authenticated data, which must precede the
    // plaintext. It produces no ciphertext, so `total` is left alone.
    if (ok && !entropy.empty())
        ok = EVP_EncryptUpdate(context.get(), nullptr, &length, entropy.data(), static_cast<int>(entropy.size())) == 1;
    if (ok && !plain.empty()) {
        ok = EVP_EncryptUpdate(context.get(), cipher.data(), &length, plain.data(), static_cast<int>(plain.size())) == 1;
        total = length;
    }
    if (ok) {
        // Finalising completes the tag, which can be fetched only afterwards.
        ok = EVP_EncryptFinal_ex(context.get(), cipher.data() + total, &length) == 1;
        total += length;
    }
    BYTE tag[kTagSize];
    if (ok)
        ok = EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1;
    std::fill(key.begin(), key.end(), 0);
    if (!ok) {
        ERR_clear_error();
        error = "encryption failed";
        return false;
    }
    // Five bytes of plaintext give 4 + 12 + 5 + 16 = 37 bytes of blob.
    blob.assign(kMagic, kMagic + 4);
    blob.insert(blob.end(), nonce, nonce + kNonceSize);
    blob.insert(blob.end(), cipher.begin(), cipher.begin() + total);
    blob.insert(blob.end(), tag, tag + kTagSize);
    return true;
}

bool UnprotectData(const std::vector<BYTE>& blob, const std::vector<BYTE>& entropy, std::vector<BYTE>& plain)
{
    std::string error;
    return UnprotectData(blob, entropy, plain, error);
}

// Searching backwards from position 0 can match only at the start, making this a prefix test.
bool KeyIsMissing(const std::string& error) { return error.rfind(kMissingKey, 0) == 0; }

bool UnprotectData(const std::vector<BYTE>& blob, const std::vector<BYTE>& entropy, std::vector<BYTE>& plain,
                   std::string& error)
{
    plain.clear();
    // The minimum, 4 + 12 + 16 = 32 bytes, is a blob of empty plaintext. Testing the size first
    // keeps memcmp within the data and the subtraction for `cipherSize` from wrapping.
    if (blob.size() < 4 + kNonceSize + kTagSize || std::memcmp(blob.data(), kMagic, 4) != 0) {
        error = "the protected data are damaged";
        return false;
    }
    const std::filesystem::path file = KeyFile(false, error);
    std::vector<BYTE> key;
    if (!ReadKey(file, key, error))
        return false;
    const BYTE* nonce = blob.data() + 4;
    const BYTE* cipher = nonce + kNonceSize;
    const std::size_t cipherSize = blob.size() - 4 - kNonceSize - kTagSize;
    // Copied because the control call takes a non-const pointer; it must receive the expected tag
    // before finalising.
    std::vector<BYTE> tag(blob.end() - kTagSize, blob.end());
    CipherContext context(EVP_CIPHER_CTX_new());
    std::vector<BYTE> output(cipherSize + 16);
    int length = 0;
    int total = 0;
    bool ok = context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
              && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
              && EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.data(), nonce) == 1;
    if (ok && !entropy.empty())
        ok = EVP_DecryptUpdate(context.get(), nullptr, &length, entropy.data(), static_cast<int>(entropy.size())) == 1;
    if (ok && cipherSize > 0) {
        ok = EVP_DecryptUpdate(context.get(), output.data(), &length, cipher, static_cast<int>(cipherSize)) == 1;
        total = length;
    }
    if (ok)
        ok = EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1;
    // The tag is checked here: a changed byte anywhere, another key or another entropy fails.
    if (ok) {
        ok = EVP_DecryptFinal_ex(context.get(), output.data() + total, &length) == 1;
        total += length;
    }
    std::fill(key.begin(), key.end(), 0);
    if (!ok) {
        ERR_clear_error();
        // The bytes decrypted so far failed authentication, so they are overwritten and never
        // reach `plain`.
        std::fill(output.begin(), output.end(), 0);
        error = "the data were protected with another key than " + file.string() + ", or changed";
        return false;
    }
    plain.assign(output.begin(), output.begin() + total);
    return true;
}

}
