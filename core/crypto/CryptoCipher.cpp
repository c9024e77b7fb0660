/*
 * Implements cipher handles for AES (ECB, CBC, CTR) and RSA behind one set of create,
 * set-parameter, encrypt, decrypt and free calls. The four processing entry points lead to Run,
 * which checks the arguments, feeds the optional hash with plaintext and hands the data to the AES
 * modes or to OpenSSL's RSA. A handle carries its chaining block from call to call, so a long AES
 * message can be processed in pieces, and it is changed by processing. For AES the key length is
 * set before the key, and CBC and CTR also need an IV. The self test at the end drives AES through
 * the same public calls.
 */
#include "core/crypto/CryptoCipher.h"

#include "core/crypto/Aes.h"
#include "core/crypto/CryptoHash.h"
#include "core/crypto/CryptoKeys.h"
#include "core/crypto/CryptoLib.h"
#include "core/crypto/CryptoSelfTests.h"
#include "core/crypto/PkeyContext.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

constexpr std::uint32_t kCipherTag = 0x43504852; // 'CPHR'
constexpr std::uint32_t kKeySet = 1;
constexpr std::uint32_t kIvSet = 2;

} // namespace

// The state behind a handle. It owns rsaKey and the numbers in rsa, which CryptoCipherFree
// releases.
struct CryptoCipher {
    // Must stay the first member: IsCipher reads the first four bytes of whatever it is given.
    std::uint32_t tag;
    std::uint32_t type;
    std::uint32_t flags;
    std::int32_t mode;
    std::int32_t padding;
    // 16 for AES; 0 for RSA, which switches off the whole-block check in Run.
    std::uint32_t blockSize;
    std::uint32_t keyLength;
    std::uint8_t key[32];
    // The IV at first, then the last ciphertext block in CBC or the next counter value in CTR.
    std::uint8_t chain[16];
    AesKeySchedule schedule;
    // Built from the numbers below at the first RSA operation and kept until one of them changes;
    // null while there is none.
    EVP_PKEY* rsaKey;
    // Indexed by parameter id minus kCryptoCipherParamRsaN, so the order must follow the ids.
    BIGNUM* rsa[8]; // n, e, d, p, q, dP, dQ, qInv
};

namespace {

// Tells a cipher handle from null or an object with another tag. It copies the tag out instead of
// reading a member, as the pointer may not lead to a CryptoCipher; at least four bytes must be
// readable there.
bool IsCipher(const CryptoCipher* handle)
{
    if (!handle)
        return false;
    std::uint32_t tag;
    std::memcpy(&tag, handle, sizeof tag);
    return tag == kCipherTag;
}

// Accepts exactly four bytes at any alignment. On failure out keeps its value.
bool ReadInteger(const void* value, std::uint32_t length, std::int32_t& out)
{
    if (!value || length != 4)
        return false;
    std::memcpy(&out, value, 4);
    return true;
}

// Adds one, carrying on only while a byte wraps to zero: ff 00 .. becomes 00 01 .., and sixteen ff
// bytes return to zero.
void IncrementCounter(std::uint8_t counter[16])
{
    // Four 32-bit little-endian words, word 0 least significant: byte order is the same as
    // one 128-bit little-endian integer.
    for (int i = 0; i < 16; ++i)
        if (++counter[i] != 0)
            break;
}

// Expects a length that Run has found to be a multiple of 16; a remainder would be left out by the
// division. In CBC and CTR it advances c.chain, so the next call continues where this one stopped.
void ProcessAes(CryptoCipher& c, bool encrypt, const std::uint8_t* in, std::uint8_t* out, std::uint32_t length)
{
    const std::size_t blocks = length / 16;
    switch (c.mode) {
    case kCryptoModeEcb:
        if (encrypt)
            AesEncryptBlocks(c.schedule, in, out, blocks);
        else
            AesDecryptBlocks(c.schedule, in, out, blocks);
        break;
    case kCryptoModeCbc:
        if (encrypt) {
            // Each block needs the ciphertext before it, so CBC encryption cannot use the
            // multi-block call. The input is read into a local block before the output is written,
            // which permits working in place.
            for (std::size_t i = 0; i < blocks; ++i) {
                std::uint8_t block[16];
                for (int j = 0; j < 16; ++j)
                    block[j] = in[16 * i + std::size_t(j)] ^ c.chain[j];
                AesEncryptBlock(c.schedule, block, out + 16 * i);
                std::memcpy(c.chain, out + 16 * i, 16);
            }
        } else if (blocks > 0) {
            // Backwards, so that the output may be the input buffer.
            std::uint8_t lastCipher[16];
            // Saved before the loop, because in place the last ciphertext block is the first to be
            // overwritten, yet the next call needs it as its chain.
            std::memcpy(lastCipher, in + 16 * (blocks - 1), 16);
            for (std::size_t i = blocks; i-- > 0;) {
                std::uint8_t block[16];
                AesDecryptBlock(c.schedule, in + 16 * i, block);
                // Block 0 has no predecessor in this input and takes the chain from the previous
                // call or the IV.
                const std::uint8_t* previous = i ? in + 16 * (i - 1) : c.chain;
                for (int j = 0; j < 16; ++j)
                    out[16 * i + std::size_t(j)] = block[j] ^ previous[j];
            }
            std::memcpy(c.chain, lastCipher, 16);
        }
        break;
    case kCryptoModeCtr: {
        // Encrypting the counters in batches lets the block cipher work on many at once. With 100
        // blocks the loop handles 64, then 36. Both directions run this same code, since XOR with
        // the same key stream undoes itself.
        constexpr std::size_t kBatch = 64;
        std::uint8_t stream[kBatch * 16];
        for (std::size_t done = 0; done < blocks;) {
            const std::size_t n = std::min(kBatch, blocks - done);
            for (std::size_t i = 0; i < n; ++i) {
                // Each counter value is copied before it is incremented, so the first block uses
                // the IV itself and the chain ends on the first unused value.
                std::memcpy(stream + 16 * i, c.chain, 16);
                IncrementCounter(c.chain);
            }
            AesEncryptBlocks(c.schedule, stream, stream, n);
            for (std::size_t i = 0; i < 16 * n; ++i)
                out[16 * done + i] = in[16 * done + i] ^ stream[i];
            done += n;
        }
        std::memset(stream, 0, sizeof stream);
        break;
    }
    default:
        break;
    }
}

// Maps direction and key half onto four OpenSSL operations. On entry *outSize is the capacity of
// out; on success it is the number of bytes written.
bool RunRsa(CryptoCipher& c, bool encrypt, const std::uint8_t* in, std::uint32_t inLength, std::uint8_t* out,
            std::uint32_t* outSize)
{
    if (c.mode != kCryptoModeRsaPublic && c.mode != kCryptoModeRsaPrivate)
        return CryptoFail(CRYPTO_E_BAD_STATE);
    if (c.padding != RSA_PKCS1_PADDING && c.padding != RSA_NO_PADDING)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    // The key object is assembled at first use, after the components have arrived one by one
    // through CryptoCipherSetParam, and serves later calls too.
    if (!c.rsaKey) {
        int code = CRYPTO_E_BACKEND;
        c.rsaKey = CryptoBuildRsaKey(c.rsa, code);
        if (!c.rsaKey)
            return CryptoFail(code);
    }
    // A context is made for each call, so a changed mode or padding takes effect without
    // rebuilding the key.
    PkeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, c.rsaKey, nullptr));
    if (!context)
        return CryptoFail(CRYPTO_E_BACKEND);
    EVP_PKEY_CTX* ctx = context.get();
    const bool publicKey = c.mode == kCryptoModeRsaPublic;
    using Operation = int (*)(EVP_PKEY_CTX*, unsigned char*, size_t*, const unsigned char*, size_t);
    int init = 0;
    Operation operation = nullptr;
    // Encrypting with the private key is OpenSSL's sign operation, and decrypting with the public
    // key is verify-recover. No digest is set on the context, so the input is padded as it stands.
    if (encrypt && publicKey) {
        init = EVP_PKEY_encrypt_init(ctx);
        operation = EVP_PKEY_encrypt;
    } else if (encrypt) {
        init = EVP_PKEY_sign_init(ctx);
        operation = EVP_PKEY_sign;
    } else if (publicKey) {
        init = EVP_PKEY_verify_recover_init(ctx);
        operation = EVP_PKEY_verify_recover;
    } else {
        init = EVP_PKEY_decrypt_init(ctx);
        operation = EVP_PKEY_decrypt;
    }
    if (init != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx, c.padding) != 1)
        return CryptoFail(CRYPTO_E_BACKEND);
    // A failed size query counts as bad data, except in private-key decryption, where it is
    // reported as a backend error.
    const int sizeFailure = (!encrypt && !publicKey) ? CRYPTO_E_BACKEND : CRYPTO_E_BAD_DATA;
    size_t needed = 0;
    // With a null output the operation only reports the room it wants. That is an upper bound: a
    // 2048-bit key asks for 256 bytes even if the decrypted message turns out shorter.
    if (operation(ctx, nullptr, &needed, in, inLength) != 1)
        return CryptoFail(sizeFailure);
    // The size wanted is handed back, so the caller can retry with a larger buffer.
    if (*outSize < needed) {
        *outSize = std::uint32_t(needed);
        return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
    }
    // Goes in as the capacity and comes back as the actual length.
    size_t written = *outSize;
    if (operation(ctx, out, &written, in, inLength) != 1)
        return CryptoFail(CRYPTO_E_BAD_DATA);
    *outSize = std::uint32_t(written);
    return CryptoSucceed();
}

// The common path of all four processing calls. The hash, if given, sees plaintext in both
// directions: the input before encryption, the output after decryption.
bool Run(CryptoCipher* handle, CryptoHash* hash, bool encrypt, const void* input, std::uint32_t inputLength,
         void* output, std::uint32_t* outputSize)
{
    // The pointers and a nonzero capacity are required even when the input is empty.
    if (!input || !output || !outputSize || *outputSize == 0)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    if (!IsCipher(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    CryptoCipher& c = *handle;
    // The capacity has to be whole blocks as well: 32 bytes of AES input with room for 40 is
    // refused, though it would fit.
    if (c.blockSize != 0 && (inputLength % c.blockSize != 0 || *outputSize % c.blockSize != 0))
        return CryptoFail(CRYPTO_E_BAD_DATA);
    // Must come before the cipher runs, because in place the ciphertext replaces the plaintext.
    if (encrypt && hash && !CryptoHashUpdate(hash, input, inputLength))
        return false;
    // Empty input to decryption succeeds here, ahead of the key and IV checks, and leaves
    // *outputSize as it was passed.
    if (!encrypt && inputLength == 0)
        return CryptoSucceed();
    const auto* in = static_cast<const std::uint8_t*>(input);
    auto* out = static_cast<std::uint8_t*>(output);
    if (c.type == kCryptoCipherAes) {
        // ECB does not chain and is the one AES mode that runs without an IV.
        if (!(c.flags & kKeySet) || (c.mode != kCryptoModeEcb && !(c.flags & kIvSet)))
            return CryptoFail(CRYPTO_E_BAD_STATE);
        // Kept aside because *outputSize is overwritten next with the length needed, which the
        // caller then also learns when the buffer is too small.
        const std::uint32_t capacity = *outputSize;
        *outputSize = inputLength;
        if (capacity < inputLength)
            return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
        ProcessAes(c, encrypt, in, out, inputLength);
    } else if (!RunRsa(c, encrypt, in, inputLength, out, outputSize)) {
        return false;
    }
    // Uses the updated *outputSize, since RSA plaintext can be shorter than the input.
    if (!encrypt && hash && !CryptoHashUpdate(hash, output, *outputSize))
        return false;
    return CryptoSucceed();
}

// Clearing the pointer makes the next RunRsa build a new key. With no key built this does nothing,
// as EVP_PKEY_free accepts null.
void DropRsaKey(CryptoCipher& c)
{
    EVP_PKEY_free(c.rsaKey);
    c.rsaKey = nullptr;
}

} // namespace

// On success the caller owns the handle and gives it to CryptoCipherFree. After a failure *handle
// is null, provided handle itself was not. AES starts in ECB with a 16-byte key length, RSA with
// the public key and PKCS #1 padding; neither has a key yet.
bool CryptoCipherCreate(int type, CryptoCipher** handle)
{
    // Empties this thread's OpenSSL error queue, so errors left by earlier calls are not mixed
    // with those of this one.
    ERR_clear_error();
    if (!handle)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    *handle = nullptr;
    if (type != kCryptoCipherAes && type != kCryptoCipherRsa)
        return CryptoFail(CRYPTO_E_UNSUPPORTED);
    // The braces zero all members, so the flags start clear and the RSA pointers null. Without
    // nothrow, lack of memory would raise an exception instead of returning an error code.
    auto* c = new (std::nothrow) CryptoCipher{};
    if (!c)
        return CryptoFail(CRYPTO_E_NO_MEMORY);
    c->tag = kCipherTag;
    c->type = std::uint32_t(type);
    if (type == kCryptoCipherAes) {
        c->mode = kCryptoModeEcb;
        c->blockSize = 16;
        c->keyLength = 16;
    } else {
        c->mode = kCryptoModeRsaPublic;
        c->padding = RSA_PKCS1_PADDING;
    }
    *handle = c;
    return CryptoSucceed();
}

bool CryptoCipherFree(CryptoCipher* handle)
{
    if (!IsCipher(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    // The owned objects go first, because the cleanse below also wipes the pointers to them.
    // Components never set are null, which BN_clear_free accepts.
    DropRsaKey(*handle);
    for (BIGNUM*& number : handle->rsa)
        BN_clear_free(number);
    // Clears the key, the chain and the expanded schedule before the memory is given back;
    // OPENSSL_cleanse is not optimised away as a plain memset could be.
    OPENSSL_cleanse(handle, sizeof *handle);
    delete handle;
    return CryptoSucceed();
}

// Sets one parameter, with value and length checked against the id and the cipher type. Integers
// are passed as four bytes. A refused value leaves the former setting in force for the integer,
// key and IV parameters.
bool CryptoCipherSetParam(CryptoCipher* handle, int id, const void* value, std::uint32_t length)
{
    ERR_clear_error();
    if (!IsCipher(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    CryptoCipher& c = *handle;
    const bool aes = c.type == kCryptoCipherAes;
    std::int32_t integer = 0;
    switch (id) {
    case kCryptoCipherParamKeyLength:
        if (!aes || !ReadInteger(value, length, integer) || (integer != 16 && integer != 24 && integer != 32))
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        c.keyLength = std::uint32_t(integer);
        // The schedule belongs to the old length, so a key must be set again, even if the new
        // length is the same.
        c.flags &= ~kKeySet;
        return CryptoSucceed();
    case kCryptoCipherParamBlockSize:
        if (!aes || !ReadInteger(value, length, integer) || integer != 16)
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        c.blockSize = 16;
        return CryptoSucceed();
    case kCryptoCipherParamMode:
        if (!ReadInteger(value, length, integer))
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        // The range test relies on the AES mode values being consecutive from ECB to CTR. An AES
        // handle takes no RSA mode, nor the reverse.
        if (aes ? (integer < kCryptoModeEcb || integer > kCryptoModeCtr)
                : (integer != kCryptoModeRsaPublic && integer != kCryptoModeRsaPrivate))
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        // The RSA components stay: a caller that changes direction keeps its key.
        c.mode = integer;
        return CryptoSucceed();
    case kCryptoCipherParamKey:
        // The key must match the length set beforehand: a 32-byte key on a new handle is refused
        // until the key length is 32. AesSetKey comes last in the condition, so it runs only when
        // the other checks have passed.
        if (!aes || !value || length != c.keyLength || !AesSetKey(c.schedule, static_cast<const std::uint8_t*>(value), length))
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        std::memcpy(c.key, value, length);
        c.flags |= kKeySet;
        return CryptoSucceed();
    case kCryptoCipherParamIv:
        if (!aes || !value || length != 16)
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        // Restarts the chain. To decrypt in CBC or CTR what the same handle has just encrypted,
        // set the IV again first, as encryption has moved the chain on.
        std::memcpy(c.chain, value, 16);
        c.flags |= kIvSet;
        return CryptoSucceed();
    case kCryptoCipherParamPadding:
        if (aes || !ReadInteger(value, length, integer) || (integer != RSA_PKCS1_PADDING && integer != RSA_NO_PADDING))
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        c.padding = integer;
        return CryptoSucceed();
    default:
        // The remaining ids are the eight RSA numbers, which must be consecutive from n to qInv. A
        // null value is let through only with length 0.
        if (aes || id < kCryptoCipherParamRsaN || id > kCryptoCipherParamRsaQinv || (!value && length > 0))
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        if (!CryptoSetNumber(&c.rsa[id - kCryptoCipherParamRsaN], value, length))
            return CryptoFail(CRYPTO_E_NO_MEMORY);
        // A key already built still holds the old number; dropping it makes the next operation use
        // the new one.
        DropRsaKey(c);
        return CryptoSucceed();
    }
}

bool CryptoCipherEncrypt(CryptoCipher* handle, CryptoHash* hash, const void* input, std::uint32_t inputLength,
                         void* output, std::uint32_t* outputSize)
{
    return Run(handle, hash, true, input, inputLength, output, outputSize);
}

bool CryptoCipherDecrypt(CryptoCipher* handle, CryptoHash* hash, const void* input, std::uint32_t inputLength,
                         void* output, std::uint32_t* outputSize)
{
    return Run(handle, hash, false, input, inputLength, output, outputSize);
}

// The length serves as both input size and capacity, so length 0 fails as a zero capacity. An RSA
// buffer must be as large as the modulus: 20 bytes to encrypt under a 2048-bit key are refused as
// too small.
bool CryptoCipherEncryptInPlace(CryptoCipher* handle, CryptoHash* hash, void* buffer, std::uint32_t length)
{
    std::uint32_t size = length;
    return Run(handle, hash, true, buffer, length, buffer, &size);
}

bool CryptoCipherDecryptInPlace(CryptoCipher* handle, CryptoHash* hash, void* buffer, std::uint32_t length)
{
    // The resulting size stays in this local. A caller that needs the length of an RSA plaintext
    // has to use CryptoCipherDecrypt.
    std::uint32_t size = length;
    return Run(handle, hash, false, buffer, length, buffer, &size);
}

// Self test: FIPS 197 AES of a fixed plaintext in each mode and key length, the CTR rows
// with the little-endian counter.
namespace {
// One array serves all key lengths: the rows use its first 16, 24 or 32 bytes.
constexpr std::uint8_t kAesKey[32] = {
    0xe5, 0x91, 0x5e, 0x5d, 0x82, 0xc2, 0x15, 0x54, 0x32, 0x03, 0xab, 0x4c,
    0x92, 0x35, 0xa7, 0xfe, 0xbd, 0xb0, 0x81, 0xbf, 0x6f, 0x47, 0xc8, 0xb3,
    0x50, 0x89, 0x05, 0xf7, 0xa2, 0xcc, 0x23, 0x7c,
};
// The CBC chain start and the first CTR counter. Counting is little-endian, so the four blocks
// step the first byte from cd to d0; a big-endian counter would step the last byte and differ from
// the second block on.
constexpr std::uint8_t kAesIv[16] = {
    0xcd, 0xdd, 0x87, 0x94, 0x91, 0x55, 0xef, 0xf7, 0xec, 0xb7, 0xa5, 0x9e,
    0x05, 0x3d, 0x24, 0x01,
};
// Four blocks, so that chaining and counting between blocks are exercised too.
constexpr std::uint8_t kAesPlain[64] = {
    0x56, 0x03, 0xd6, 0x04, 0x9a, 0xce, 0x5b, 0x8a, 0x98, 0x2e, 0x54, 0x0f,
    0x3e, 0xe7, 0x18, 0x26, 0xb4, 0x44, 0x76, 0xf2, 0xa3, 0x48, 0x26, 0xfd,
    0x96, 0x35, 0xcf, 0xe4, 0xac, 0xfa, 0x26, 0xfe, 0xf3, 0xb9, 0xfd, 0x30,
    0xed, 0x03, 0xb3, 0x67, 0xec, 0x9c, 0xaf, 0xb1, 0xa3, 0x4f, 0x55, 0xed,
    0xe6, 0x61, 0xe3, 0xb3, 0xc5, 0x57, 0x78, 0xf5, 0x45, 0x58, 0x97, 0x04,
    0x69, 0x4f, 0x15, 0xea,
};
// Expected ciphertexts start here, one table per mode and key length. Each is 64 bytes like the
// plaintext, as no mode adds padding.
constexpr std::uint8_t kAesEcb128[64] = {
    0xcf, 0x52, 0x10, 0x7b, 0x58, 0xc5, 0x55, 0xa2, 0xc5, 0xdd, 0x14, 0xd6,
    0xb0, 0x1d, 0x1b, 0xe8, 0x5c, 0xe7, 0x1f, 0xa6, 0x39, 0x99, 0x0b, 0x94,
    0x7f, 0x8b, 0xb1, 0x5f, 0xa7, 0x56, 0x05, 0x0f, 0x52, 0x8d, 0xaf, 0xf0,
    0xae, 0x45, 0xb3, 0xfe, 0x2f, 0x73, 0xb8, 0x2c, 0x64, 0xd9, 0x8f, 0x3a,
    0xec, 0x79, 0xf5, 0xe6, 0x8b, 0x56, 0x71, 0x5f, 0x92, 0x94, 0x81, 0xa7,
    0xf1, 0x37, 0x26, 0x5b,
};
constexpr std::uint8_t kAesEcb192[64] = {
    0x85, 0x84, 0x5c, 0x03, 0x51, 0x7f, 0xdb, 0xf9, 0xf2, 0x14, 0x1f, 0x13,
    0x37, 0x39, 0x67, 0x80, 0x53, 0xf7, 0xd8, 0x97, 0x1b, 0x89, 0xc2, 0x48,
    0xef, 0xa9, 0xb5, 0xb4, 0xc2, 0x51, 0xbe, 0x49, 0x3a, 0x98, 0x82, 0xa0,
    0x04, 0xe7, 0x75, 0xa9, 0x61, 0x0f, 0xc0, 0xc5, 0x05, 0xda, 0xb6, 0xfe,
    0xbc, 0x4d, 0x0f, 0xc6, 0x59, 0x84, 0x48, 0x02, 0x0d, 0x4e, 0x5f, 0xe8,
    0x48, 0x31, 0x05, 0x64,
};
constexpr std::uint8_t kAesEcb256[64] = {
    0x37, 0x0b, 0x3d, 0x09, 0x11, 0x42, 0x2c, 0x2c, 0xf6, 0x8d, 0x65, 0xe6,
    0x33, 0x40, 0xea, 0x52, 0x2d, 0xa0, 0xdb, 0x58, 0xf2, 0x5e, 0x5e, 0x59,
    0xd4, 0xc7, 0xdb, 0x04, 0x12, 0x68, 0xb4, 0xe1, 0x58, 0xc7, 0xf8, 0x60,
    0x72, 0xe9, 0x5c, 0xdf, 0xc5, 0xe6, 0xc5, 0x61, 0x2c, 0xbc, 0xea, 0xc3,
    0x6b, 0xd8, 0x8e, 0xf4, 0x28, 0xcf, 0x8b, 0x93, 0x02, 0x1f, 0x67, 0x55,
    0xc8, 0xd3, 0xcf, 0x08,
};
constexpr std::uint8_t kAesCtr128[64] = {
    0x44, 0xee, 0x9a, 0x8c, 0x4c, 0xa1, 0x3f, 0x52, 0x89, 0x7c, 0xe6, 0x15,
    0xb1, 0xed, 0xa4, 0x51, 0x7d, 0xec, 0x73, 0xb5, 0x2c, 0x9e, 0x85, 0x3f,
    0x54, 0x7d, 0x66, 0x12, 0x8f, 0xbd, 0x28, 0x0e, 0x1b, 0x2c, 0x67, 0x27,
    0xd0, 0xcf, 0x0d, 0x36, 0x32, 0x63, 0xb7, 0x2f, 0xbe, 0xc9, 0x1f, 0xa9,
    0x54, 0x26, 0x6c, 0x4c, 0x40, 0x48, 0x5d, 0xfa, 0xa5, 0xb3, 0x4d, 0xb4,
    0xb5, 0xb2, 0x61, 0x84,
};
constexpr std::uint8_t kAesCtr192[64] = {
    0x99, 0xc9, 0x8e, 0x44, 0xe5, 0xa0, 0xe5, 0x28, 0x06, 0x6d, 0x80, 0x0c,
    0xcd, 0x4a, 0xab, 0xa9, 0x7e, 0x9f, 0x04, 0x5d, 0xda, 0x1f, 0xa6, 0xb5,
    0xce, 0x2e, 0x48, 0x60, 0x2b, 0xe8, 0xdd, 0xab, 0xd9, 0xec, 0xe2, 0x48,
    0x60, 0x41, 0x90, 0x73, 0xc8, 0xb8, 0xa6, 0x85, 0x75, 0x4f, 0x9a, 0xda,
    0x51, 0x1a, 0x10, 0xa9, 0x5c, 0x58, 0xfc, 0x19, 0x8e, 0x39, 0x36, 0x80,
    0xcc, 0x5f, 0x50, 0xc8,
};
constexpr std::uint8_t kAesCtr256[64] = {
    0x9b, 0x03, 0xb8, 0xcf, 0x98, 0xae, 0x72, 0x2d, 0x62, 0xed, 0xb0, 0x70,
    0x38, 0xba, 0x33, 0x27, 0x7a, 0xba, 0x01, 0x44, 0x95, 0xd1, 0x5b, 0x51,
    0x6c, 0x6a, 0x9c, 0x9c, 0xea, 0x09, 0xf9, 0xa1, 0xad, 0x6a, 0x12, 0xb3,
    0x0e, 0x40, 0x24, 0x51, 0xb1, 0xe6, 0x71, 0x38, 0x94, 0xe0, 0xeb, 0xc8,
    0x79, 0xe6, 0x56, 0xcf, 0xe3, 0x47, 0x6c, 0xf1, 0x30, 0x01, 0x26, 0xf0,
    0x48, 0x54, 0x36, 0x64,
};
constexpr std::uint8_t kAesCbc128[64] = {
    0x36, 0x0c, 0x12, 0xba, 0x8d, 0x3e, 0x0a, 0xb7, 0x19, 0x02, 0xc9, 0x13,
    0xd6, 0x57, 0xa2, 0x29, 0xa5, 0x4a, 0xd7, 0x9d, 0x90, 0x0e, 0xa4, 0xd1,
    0x94, 0xf4, 0x09, 0x3a, 0x89, 0x1f, 0x0f, 0x23, 0x37, 0x11, 0x4e, 0xaa,
    0x26, 0xfe, 0xf5, 0x86, 0x3b, 0x21, 0xd6, 0xa3, 0x11, 0x47, 0x0a, 0xcf,
    0xe0, 0x9b, 0x37, 0x94, 0x14, 0x3d, 0x95, 0xca, 0xb0, 0x4e, 0x8f, 0x7b,
    0x61, 0xbf, 0xf6, 0x19,
};
constexpr std::uint8_t kAesCbc192[64] = {
    0x1c, 0x5c, 0x14, 0x55, 0xc5, 0x6c, 0x5f, 0x15, 0x9c, 0xa3, 0xc7, 0x01,
    0x57, 0xb2, 0xf7, 0xdf, 0x9b, 0xe2, 0x00, 0xdf, 0xd6, 0xbd, 0xb8, 0x39,
    0x60, 0x24, 0x76, 0x16, 0x31, 0x81, 0x30, 0x43, 0x04, 0x62, 0x2a, 0x06,
    0x0b, 0x87, 0xb0, 0xba, 0x2f, 0xcb, 0xc4, 0x02, 0xfb, 0xd7, 0x7a, 0xdf,
    0x2d, 0xee, 0x14, 0xf0, 0x44, 0x1c, 0xe7, 0x68, 0x6c, 0x63, 0x4b, 0x5d,
    0xed, 0xf1, 0x69, 0x7a,
};
constexpr std::uint8_t kAesCbc256[64] = {
    0x38, 0x2a, 0xa5, 0x6f, 0xa5, 0x06, 0x78, 0xb6, 0x7b, 0xab, 0xc7, 0x51,
    0x9b, 0xd8, 0xd8, 0xf5, 0x16, 0xec, 0x4c, 0x6b, 0xa3, 0x46, 0x1b, 0x3d,
    0x12, 0x27, 0xc9, 0x17, 0x6f, 0xf4, 0x36, 0x97, 0x59, 0xbc, 0x96, 0x7f,
    0x4e, 0x51, 0x07, 0x09, 0x29, 0xe1, 0x1b, 0xa8, 0xdd, 0x57, 0xf8, 0xfc,
    0x92, 0x82, 0x06, 0x7a, 0x08, 0x9e, 0xf1, 0x0d, 0x54, 0xda, 0x07, 0x8f,
    0x9c, 0x2a, 0xbf, 0xe8,
};

// Holds the text that CryptoAesSelfTest returns, which must outlive the call. The next failure
// overwrites it, and nothing guards it against concurrent runs.
std::string g_aesFailure;

// One combination to test. The mode and key length, the latter in bytes, are 32-bit because SetUp
// passes their addresses as four-byte parameters.
struct AesRow {
    const char* name;
    std::int32_t mode;
    std::int32_t keyLength;
    const std::uint8_t* expected;
};

// Sets up a handle for one row; returns the failing step's suffix or null.
const char* SetUp(CryptoCipher*& c, const AesRow& row, const char* prefix, std::string& step)
{
    // The returned pointer leads into the caller's step string, so it is valid only while that
    // string lives unchanged. Prefix "encrypt" with "_mode" gives "encrypt_mode".
    auto failed = [&](const char* what) {
        step = std::string(prefix) + what;
        return step.c_str();
    };
    if (!CryptoCipherCreate(kCryptoCipherAes, &c))
        return failed("_create");
    if (!CryptoCipherSetParam(c, kCryptoCipherParamMode, &row.mode, 4))
        return failed("_mode");
    // Has to precede the key, whose length is compared with this setting. On failure at this or a
    // later step the handle stays in c for the caller to free.
    if (!CryptoCipherSetParam(c, kCryptoCipherParamKeyLength, &row.keyLength, 4))
        return failed("_key_len");
    if (!CryptoCipherSetParam(c, kCryptoCipherParamKey, kAesKey, std::uint32_t(row.keyLength)))
        return failed("_key");
    if (!CryptoCipherSetParam(c, kCryptoCipherParamIv, kAesIv, 16))
        return failed("_iv");
    return nullptr;
}

} // namespace

// Returns null when all rows pass, otherwise the first failure as a path such as
// "cipher::AES-ECB-128::encrypt_data". Each row is run in both directions against the fixed
// tables, so an error that cancels out in a round trip still shows.
const char* CryptoAesSelfTest()
{
    const AesRow rows[] = {
        {"AES-ECB-128", 1, 16, kAesEcb128}, {"AES-ECB-192", 1, 24, kAesEcb192}, {"AES-ECB-256", 1, 32, kAesEcb256},
        {"AES-CTR-128", 3, 16, kAesCtr128}, {"AES-CTR-192", 3, 24, kAesCtr192}, {"AES-CTR-256", 3, 32, kAesCtr256},
        {"AES-CBC-128", 2, 16, kAesCbc128}, {"AES-CBC-192", 2, 24, kAesCbc192}, {"AES-CBC-256", 2, 32, kAesCbc256},
    };
    for (const AesRow& row : rows) {
        std::string step;
        auto fail = [&](const std::string& what) {
            g_aesFailure = std::string("cipher::") + row.name + "::" + what;
            return g_aesFailure.c_str();
        };
        // Each direction gets its own handle, because the first pass moves the chain away from the
        // IV.
        for (int pass = 0; pass < 2; ++pass) {
            const bool encrypt = pass == 0;
            CryptoCipher* c = nullptr;
            const char* failed = SetUp(c, row, encrypt ? "encrypt" : "decrypt", step);
            std::uint8_t out[64] = {};
            std::uint32_t size = sizeof out;
            if (!failed) {
                const bool ok = encrypt ? CryptoCipherEncrypt(c, nullptr, kAesPlain, 64, out, &size)
                                        : CryptoCipherDecrypt(c, nullptr, row.expected, 64, out, &size);
                // The decrypting pass starts from the expected ciphertext, not from the first
                // pass's output, and so is tested independently.
                const std::uint8_t* want = encrypt ? row.expected : kAesPlain;
                if (!ok)
                    failed = encrypt ? "encrypt" : "decrypt";
                else if (size != 64 || std::memcmp(out, want, 64) != 0)
                    failed = encrypt ? "encrypt_data" : "decrypt_data";
            }
            // The handle is freed before any failure is reported, so a failing row leaks nothing.
            // c is null only if creation failed. An earlier failure takes precedence over
            // "destroy".
            const bool freed = !c || CryptoCipherFree(c);
            if (failed)
                return fail(failed);
            if (!freed)
                return fail("destroy");
        }
    }
    return nullptr;
}
