/*
 * Runs signature handles for RSA, DSA, Ed25519 and Ed448 on top of OpenSSL. A caller creates a
 * handle, sets key parts by parameter id, feeds the message and reads back a signature or a
 * verdict; calls on an existing handle check its tag and then dispatch to a virtual method. RSA
 * and DSA hash the message in pieces and sign or verify when the parameter is read, while the Ed
 * types do both inside the update call. m_flags and m_state carry progress between calls, and no
 * lock guards them. The self tests drive the same public calls with fixed vectors.
 */
#include "core/crypto/CryptoSignature.h"

#include "core/crypto/CryptoHash.h"
#include "core/crypto/CryptoKeys.h"
#include "core/crypto/CryptoLib.h"
#include "core/crypto/CryptoSelfTests.h"
#include "core/crypto/PkeyContext.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

// Each handle starts with this value in m_tag, and IsSignature compares against it before a handle
// is dispatched through.
constexpr std::uint32_t kSignatureTag = 0x5349474E; // 'SIGN'
// Bits of m_flags. They are kept apart from m_state because several hold at once: an RSA handle
// that has just signed has the word chosen, the digest final and a signature present, 1 | 2 | 4 =
// 7.
constexpr std::uint32_t kWordChosen = 1;
constexpr std::uint32_t kDigestFinal = 2;
constexpr std::uint32_t kSignaturePresent = 4;

// Tells what happened last on the handle. kSigned covers a signature made here as well as one
// supplied by the caller, and kVerified is reached only by the Ed class, whose result parameter
// depends on it.
enum SignatureState : std::int32_t { kFresh = -1, kDigesting = 0, kFinal = 1, kSigned = 2, kVerified = 3 };

// Ties one digest word to two lookups: hashId goes to CryptoHashCreate and fetchName to OpenSSL.
// Both have to mean the same algorithm, and size has to be its exact output length, because
// buffers and caller-supplied digests are measured against it.
struct DigestWord {
    int hashId;
    std::uint32_t size;
    const char* fetchName;
};

// The digest word is the index, so slot 0 is only a filler. Word 4, for example, gives hash id 13,
// 32 bytes and "SHA2-256". A new row also needs the bound in FindWord and the length of g_fetched
// raised.
constexpr DigestWord kWords[8] = {
    {0, 0, nullptr},       {1, 16, "MD5"},       {2, 20, "SHA1"},      {11, 36, "MD5-SHA1"},
    {13, 32, "SHA2-256"},  {14, 64, "SHA2-512"}, {15, 32, "SHA3-256"}, {16, 64, "SHA3-512"},
};

// Gives null for zero, negative numbers and anything above 7. SetParam rejects such words before
// storing them, which is why later code dereferences the result for a stored word without a test.
const DigestWord* FindWord(std::int32_t word) { return word >= 1 && word <= 7 ? &kWords[word] : nullptr; }

// Digests fetched once per process and shared read-only.
struct FetchedDigest {
    // One flag per digest word, so threads asking for different digests do not wait for each
    // other.
    std::once_flag once;
    EVP_MD* digest = nullptr;
};
FetchedDigest g_fetched[8];

// On failure only the last-error code is set and digest is left as it was, so callers must look at
// the return value first.
bool FetchDigest(std::int32_t word, const EVP_MD*& digest)
{
    const DigestWord* info = FindWord(word);
    if (!info)
        return CryptoSetLastError(CRYPTO_E_UNSUPPORTED), false;
    FetchedDigest& f = g_fetched[word];
    // The lambda returns normally even when the fetch yields null, so the flag counts as done. A
    // digest that could not be fetched once is therefore reported as unavailable for the rest of
    // the process, without another attempt.
    std::call_once(f.once, [&] { f.digest = EVP_MD_fetch(nullptr, info->fetchName, nullptr); });
    if (!f.digest)
        return CryptoSetLastError(CRYPTO_E_UNAVAILABLE), false;
    digest = f.digest;
    return true;
}

bool ReadInteger(const void* value, std::uint32_t length, std::int32_t& out)
{
    // Longer values are accepted and read from their first four bytes.
    if (!value || length < 4)
        return false;
    // Copied bytewise because the caller's pointer need not be aligned for an integer.
    std::memcpy(&out, value, 4);
    return true;
}

bool WriteInteger(std::int32_t value, void* buffer, std::uint32_t* size)
{
    // A short buffer is left untouched and the needed size is reported, so a caller can pass a
    // size of 0 to ask for the length.
    if (*size < 4) {
        *size = 4;
        return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
    }
    std::memcpy(buffer, &value, 4);
    *size = 4;
    return CryptoSucceed();
}

bool WriteBytes(const std::uint8_t* bytes, std::size_t length, void* buffer, std::uint32_t* size)
{
    // The capacity is saved before *size is overwritten, since the needed length is reported on
    // success and on failure alike. For a 64-byte signature a call with size 0 fails and sets 64;
    // a second call with 64 bytes of room succeeds.
    const std::uint32_t capacity = *size;
    *size = std::uint32_t(length);
    if (capacity < length)
        return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
    // An empty vector may hand out a null pointer, which memcpy must not receive even for zero
    // bytes.
    if (length)
        std::memcpy(buffer, bytes, length);
    return CryptoSucceed();
}

// Writes the magnitude big-endian without leading zeros. The value 65537 takes three bytes, 01 00
// 01, and zero takes none, so callers must use the returned size and not assume the width of the
// key.
bool WriteNumber(const BIGNUM* number, void* buffer, std::uint32_t* size)
{
    // A number that was never set is a state error, not an empty result.
    if (!number)
        return CryptoFail(CRYPTO_E_BAD_STATE);
    const std::uint32_t needed = std::uint32_t(BN_num_bytes(number));
    const std::uint32_t capacity = *size;
    *size = needed;
    if (capacity < needed)
        return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
    BN_bn2bin(number, static_cast<unsigned char*>(buffer));
    return CryptoSucceed();
}

void Wipe(std::vector<std::uint8_t>& bytes)
{
    // As with memcpy, memset must not get the null pointer an empty vector may return.
    if (!bytes.empty())
        std::memset(bytes.data(), 0xDD, bytes.size());
    bytes.clear();
}

// Releases the OpenSSL digest context on each early return of the Ed update path.
struct MdContextRelease {
    void operator()(EVP_MD_CTX* c) const noexcept { EVP_MD_CTX_free(c); }
};
using MdContext = std::unique_ptr<EVP_MD_CTX, MdContextRelease>;

// Follows one message digest through its life. hash is non-null only while data is being absorbed;
// bytes is first a buffer of the right length and then the finished digest. A failed hashing step
// empties bytes, and Update refuses a record in that condition.
struct DigestRecord {
    // Stored beside the hash so that SetParam can tell whether a running hash already belongs to
    // the word being chosen.
    std::int32_t word = 0;
    CryptoHash* hash = nullptr;
    std::vector<std::uint8_t> bytes;

    // Keeps the caller's last-error code: a reset on the way out of a failure must not hide
    // the code of the step that failed.
    void Reset()
    {
        const int saved = CryptoGetLastError();
        if (hash)
            CryptoHashFree(hash);
        hash = nullptr;
        Wipe(bytes);
        CryptoSetLastError(saved);
    }
    // Frees a hash still running when the record is replaced by one for a new word or the handle
    // goes away.
    ~DigestRecord() { Reset(); }
};

} // namespace

// IsSignature looks for m_tag directly behind the dispatch pointer of the derived object. The tag
// must therefore stay the first field here, and this base must stay the first base of
// CRYPTO_SIGNATURE.
class CRYPTO_SIGNATURE_MAGIC {
public:
    std::uint32_t m_tag = kSignatureTag;
    std::uint32_t m_type = 0;
};

class CRYPTO_SIGNATURE : public CRYPTO_SIGNATURE_MAGIC {
public:
    explicit CRYPTO_SIGNATURE(int type) { m_type = std::uint32_t(type); }
    virtual ~CRYPTO_SIGNATURE() { m_tag = 0; m_type = 0; }
    // A copy would free the same OpenSSL key twice, as the derived classes own theirs through raw
    // pointers.
    CRYPTO_SIGNATURE(const CRYPTO_SIGNATURE&) = delete;
    CRYPTO_SIGNATURE& operator=(const CRYPTO_SIGNATURE&) = delete;

    // Called by GetParam once the digest is final. An implementation has to fill m_signature
    // before it returns true, because the caller then marks the signature as present and copies it
    // out.
    virtual bool Sign(const EVP_MD* digest) = 0;
    // A false return means the check could not be carried out. A signature that merely does not
    // match returns true with result 0.
    virtual bool Verify(const EVP_MD* digest, std::int32_t& result) = 0;
    virtual bool GetParam(int id, void* buffer, std::uint32_t* size);
    virtual bool SetParam(int id, const void* value, std::uint32_t length);
    virtual bool Update(const void* data, std::uint32_t length);

protected:
    bool MakeFinal();

    // Stays 0 until a digest word is accepted.
    std::int32_t m_word = 0;
    std::uint32_t m_flags = 0;
    std::int32_t m_state = kFresh;
    // Null until the first digest word is set, and never null again after that. kDigestFinal is
    // only set while a record exists, so a successful MakeFinal lets callers dereference this.
    std::unique_ptr<DigestRecord> m_digest;
    // Holds either a signature computed here or one supplied for checking; its content counts only
    // while kSignaturePresent is set.
    std::vector<std::uint8_t> m_signature;
};

// Closes a running hash and stores its digest, or succeeds at once if the digest is already final.
// Reads of the digest, the signature and the result all pass through here, so asking for one after
// the other works on the same bytes.
bool CRYPTO_SIGNATURE::MakeFinal()
{
    if (m_state == kDigesting && !(m_flags & kDigestFinal)) {
        if (!m_digest)
            return CryptoFail(CRYPTO_E_BAD_STATE);
        DigestRecord& d = *m_digest;
        // A word chosen with no data since: the digest of the empty message.
        if (!d.hash && !CryptoHashCreate(FindWord(d.word)->hashId, &d.hash))
            return false;
        d.bytes.resize(FindWord(d.word)->size);
        std::uint32_t size = std::uint32_t(d.bytes.size());
        if (!CryptoHashGetParam(d.hash, kCryptoHashParamDigest, d.bytes.data(), &size)) {
            // Empties the buffer as well, so a partly written digest cannot be taken for a
            // finished one.
            d.Reset();
            return false;
        }
        CryptoHashFree(d.hash);
        // With the pointer null, a later Update starts a new hash instead of feeding the one just
        // freed.
        d.hash = nullptr;
        m_flags |= kDigestFinal;
        m_state = kFinal;
        return CryptoSucceed();
    }
    // Reached when no word has been chosen, or when the state has moved on from kDigesting without
    // a finished digest.
    if (!(m_flags & kDigestFinal))
        return CryptoFail(CRYPTO_E_BAD_STATE);
    return CryptoSucceed();
}

// Not a read-only call: depending on the id it may close the hash, sign, or verify, and it changes
// the flags and state while doing so.
bool CRYPTO_SIGNATURE::GetParam(int id, void* buffer, std::uint32_t* size)
{
    switch (id) {
    case kCryptoSignatureParamType:
        if (*size < 4) {
            *size = 4;
            return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
        }
        // Clears the whole buffer, not just the four bytes written next. A caller passing 8 bytes
        // gets the type followed by four zero bytes, and *size comes back as 4.
        std::memset(buffer, 0, *size);
        return WriteInteger(std::int32_t(m_type), buffer, size);
    case kCryptoSignatureParamDigestWord:
        if (!m_digest)
            return CryptoFail(CRYPTO_E_BAD_STATE);
        return WriteInteger(m_word, buffer, size);
    case kCryptoSignatureParamDigest:
        // Even a pure size query ends the hashing. To hash another message, the digest word has to
        // be set again, since only that returns the state to kDigesting.
        if (!MakeFinal())
            return false;
        return WriteBytes(m_digest->bytes.data(), m_digest->bytes.size(), buffer, size);
    case kCryptoSignatureParamSignature:
        // Signs on the first read and keeps the outcome, so a size query followed by the real read
        // returns one and the same signature. That matters for DSA, where each signing run can
        // give different bytes. A signature supplied through SetParam is returned as it is.
        if (!(m_flags & kSignaturePresent)) {
            const EVP_MD* digest = nullptr;
            if (!MakeFinal() || !FetchDigest(m_word, digest) || !Sign(digest))
                return false;
            m_flags |= kSignaturePresent;
            m_state = kSigned;
        }
        return WriteBytes(m_signature.data(), m_signature.size(), buffer, size);
    case kCryptoSignatureParamResult: {
        // There must be something to check, but it may be the handle's own signature as well as
        // one from the caller.
        if (!(m_flags & kSignaturePresent))
            return CryptoFail(CRYPTO_E_BAD_STATE);
        if (!MakeFinal())
            return false;
        // The room is checked before the costly verification, so a size query does not run it.
        if (*size < 4) {
            *size = 4;
            return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
        }
        const EVP_MD* digest = nullptr;
        std::int32_t result = 0;
        // The outcome is not cached; each read of the result verifies again with the key, digest
        // and signature held at that moment.
        if (!FetchDigest(m_word, digest) || !Verify(digest, result))
            return false;
        return WriteInteger(result, buffer, size);
    }
    default:
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    }
}

bool CRYPTO_SIGNATURE::SetParam(int id, const void* value, std::uint32_t length)
{
    switch (id) {
    case kCryptoSignatureParamDigestWord: {
        std::int32_t word = 0;
        if (!ReadInteger(value, length, word))
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        // DSA handles take only word 2, which is the 20-byte SHA1 row of the table.
        if (m_type == kCryptoSignatureDsa && word != 2)
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        if (!FindWord(word))
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        // A new word always brings a new digest record, so the digest and the word given to
        // OpenSSL never disagree.
        if (m_state != kDigesting || !m_digest || m_digest->word != word) {
            // Skipped when the same word is chosen again while its hash is still open: the record
            // stays, and data already absorbed still counts towards the digest.
            auto record = std::make_unique<DigestRecord>();
            record->word = word;
            // The buffer gets its length now because Update takes an empty one as the mark of a
            // failed record.
            record->bytes.resize(FindWord(word)->size);
            m_digest = std::move(record);
            m_state = kDigesting;
        }
        m_word = word;
        m_flags = (m_flags | kWordChosen) & ~kDigestFinal;
        return CryptoSucceed();
    }
    case kCryptoSignatureParamDigest:
        if (!(m_flags & kWordChosen) || !m_digest)
            return CryptoFail(CRYPTO_E_BAD_STATE);
        // The length has to match the chosen word exactly, for instance 32 bytes for word 4, so
        // the word must be set before the digest.
        if (!value || length != FindWord(m_word)->size)
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        // A digest supplied by the caller replaces any hashing in progress; the running hash is
        // freed and its data is lost.
        m_digest->Reset();
        m_digest->bytes.assign(static_cast<const std::uint8_t*>(value),
                               static_cast<const std::uint8_t*>(value) + length);
        m_flags |= kDigestFinal;
        m_state = kFinal;
        return CryptoSucceed();
    case kCryptoSignatureParamSignature:
        if (!value || length == 0)
            return CryptoFail(CRYPTO_E_BAD_STATE);
        // The state set below stops MakeFinal from closing a hash, so one that has absorbed data
        // must be closed first. For RSA and DSA this means feeding the whole message between
        // choosing the word and setting the signature.
        if (m_state == kDigesting && !(m_flags & kDigestFinal) && m_digest && m_digest->hash && !MakeFinal())
            return false;
        m_signature.assign(static_cast<const std::uint8_t*>(value), static_cast<const std::uint8_t*>(value) + length);
        m_flags |= kSignaturePresent;
        m_state = kSigned;
        return CryptoSucceed();
    default:
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    }
}

// Adds data to the running hash and creates that hash on the first piece. A call with length 0 is
// allowed and leaves a hash that has absorbed nothing.
bool CRYPTO_SIGNATURE::Update(const void* data, std::uint32_t length)
{
    if (!(m_flags & kWordChosen) || !m_digest || m_digest->bytes.empty())
        return CryptoFail(CRYPTO_E_BAD_STATE);
    if (!data && length > 0)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    // Whatever digest was stored no longer describes the message once more data arrives.
    m_flags &= ~kDigestFinal;
    DigestRecord& d = *m_digest;
    if (!d.hash) {
        // Drops the previous digest bytes before a new hash begins; the buffer is given its length
        // again after the hash has been created.
        d.Reset();
        const DigestWord* info = FindWord(d.word);
        if (!CryptoHashCreate(info->hashId, &d.hash)) {
            d.Reset();
            return false;
        }
        d.bytes.resize(info->size);
    }
    if (!CryptoHashUpdate(d.hash, data, length)) {
        d.Reset();
        return false;
    }
    return CryptoSucceed();
}

namespace {

// RSA and DSA share the number parameters and the cached key object.
class NumberKeySignature : public CRYPTO_SIGNATURE {
public:
    // firstId and count describe a run of consecutive parameter ids that map onto m_numbers by
    // subtraction. With the DSA range, the id three above the first one lands in m_numbers[3]. The
    // count must not exceed the eight slots of the array.
    NumberKeySignature(int type, int firstId, int count) : CRYPTO_SIGNATURE(type), m_firstId(firstId), m_count(count) {}
    ~NumberKeySignature() override
    {
        EVP_PKEY_free(m_key);
        for (BIGNUM*& n : m_numbers)
            BN_clear_free(n);
    }

    bool GetParam(int id, void* buffer, std::uint32_t* size) override
    {
        // Ids outside the run are left to the base class, so number ids must not overlap with the
        // common ones.
        if (id >= m_firstId && id < m_firstId + m_count)
            return WriteNumber(m_numbers[id - m_firstId], buffer, size);
        return CRYPTO_SIGNATURE::GetParam(id, buffer, size);
    }

    bool SetParam(int id, const void* value, std::uint32_t length) override
    {
        if (id >= m_firstId && id < m_firstId + m_count) {
            // A null pointer is tolerated only together with length 0.
            if (!value && length > 0)
                return CryptoFail(CRYPTO_E_BAD_PARAM);
            if (!CryptoSetNumber(&m_numbers[id - m_firstId], value, length))
                return CryptoFail(CRYPTO_E_NO_MEMORY);
            // The cached key was built from the old numbers. Dropping it makes the next signing or
            // verification build a new one; without this the handle would go on using the old key.
            EVP_PKEY_free(m_key);
            m_key = nullptr;
            return CryptoSucceed();
        }
        return CRYPTO_SIGNATURE::SetParam(id, value, length);
    }

protected:
    // Returns a key that this object then owns, or null with the error to report in code. It runs
    // only when a key is needed, so the numbers can be set in any order.
    virtual EVP_PKEY* BuildKey(int& code) = 0;

    // Builds the key on first use and keeps it until one of the numbers changes. BACKEND is the
    // error reported if BuildKey fails without choosing its own code.
    bool Key()
    {
        if (m_key)
            return true;
        int code = CRYPTO_E_BACKEND;
        m_key = BuildKey(code);
        return m_key ? true : CryptoFail(code);
    }

    // Signs the finished digest, not the message, so it relies on MakeFinal having succeeded.
    // Problems in setting up the context are reported as BACKEND, and a refusal by the signing
    // step itself as BAD_STATE.
    bool SignWith(const EVP_MD* digest, bool rsa)
    {
        if (!Key())
            return false;
        PkeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, m_key, nullptr));
        // The digest type is given to OpenSSL because PKCS#1 padding encodes it into the block
        // being signed. The padding call is made for RSA only, as DSA has none.
        if (!context || EVP_PKEY_sign_init(context.get()) != 1 ||
            (rsa && EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1) ||
            EVP_PKEY_CTX_set_signature_md(context.get(), digest) != 1)
            return CryptoFail(CRYPTO_E_BACKEND);
        const std::vector<std::uint8_t>& d = m_digest->bytes;
        size_t length = 0;
        // The first call, with a null output, only asks for the largest possible size.
        if (EVP_PKEY_sign(context.get(), nullptr, &length, d.data(), d.size()) != 1)
            return CryptoFail(CRYPTO_E_BAD_STATE);
        std::vector<std::uint8_t> signature(length);
        if (EVP_PKEY_sign(context.get(), signature.data(), &length, d.data(), d.size()) != 1)
            return CryptoFail(CRYPTO_E_BAD_STATE);
        // A DSA signature is DER encoded and may come out shorter than that maximum. With a
        // 20-byte q each of its two integers takes up to 2 + 21 bytes, so the limit is 2 + 2 * 23
        // = 48, and smaller values need less.
        signature.resize(length);
        m_signature = std::move(signature);
        return CryptoSucceed();
    }

    // Splits OpenSSL's answer three ways: 1 is a match, 0 is a mismatch delivered as a successful
    // call with result 0, and a negative value becomes BAD_DATA.
    bool VerifyWith(const EVP_MD* digest, bool rsa, std::int32_t& result)
    {
        if (!Key())
            return false;
        PkeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, m_key, nullptr));
        // For DSA neither padding nor digest type is set, and the check runs on the raw digest
        // bytes alone.
        if (!context || EVP_PKEY_verify_init(context.get()) != 1 ||
            (rsa && (EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
                     EVP_PKEY_CTX_set_signature_md(context.get(), digest) != 1)))
            return CryptoFail(CRYPTO_E_BACKEND);
        const std::vector<std::uint8_t>& d = m_digest->bytes;
        const int verified = EVP_PKEY_verify(context.get(), m_signature.data(), m_signature.size(), d.data(), d.size());
        if (verified < 0)
            return CryptoFail(CRYPTO_E_BAD_DATA);
        // A signature that does not match leaves an error queued; it is an answer, not a failure.
        ERR_clear_error();
        result = verified == 1 ? 1 : 0;
        return CryptoSucceed();
    }

    // Owned by this object; null means that it has to be built from the numbers before use.
    EVP_PKEY* m_key = nullptr;
    // Indexed by parameter id minus m_firstId. A null entry is a number not set so far, and RSA
    // uses all eight slots while DSA uses the first five.
    BIGNUM* m_numbers[8] = {};

private:
    int m_firstId;
    int m_count;
};

class CRYPTO_SIGNATURE_RSA final : public NumberKeySignature {
public:
    CRYPTO_SIGNATURE_RSA() : NumberKeySignature(kCryptoSignatureRsa, kCryptoSignatureParamRsaN, 8) {}
    bool Sign(const EVP_MD* digest) override { return SignWith(digest, true); }
    bool Verify(const EVP_MD* digest, std::int32_t& result) override { return VerifyWith(digest, true, result); }

private:
    EVP_PKEY* BuildKey(int& code) override { return CryptoBuildRsaKey(m_numbers, code); }
};

class CRYPTO_SIGNATURE_DSA final : public NumberKeySignature {
public:
    CRYPTO_SIGNATURE_DSA() : NumberKeySignature(kCryptoSignatureDsa, kCryptoSignatureParamDsaP, 5) {}
    bool Sign(const EVP_MD* digest) override { return SignWith(digest, false); }
    bool Verify(const EVP_MD* digest, std::int32_t& result) override { return VerifyWith(digest, false, result); }

private:
    // Numbers in parameter order: p, q, g, x, y.
    EVP_PKEY* BuildKey(int& code) override
    {
        // The last two are swapped on purpose: y sits at index 4 and x at index 3, but the builder
        // takes y first.
        return CryptoBuildDsaKey(m_numbers[0], m_numbers[1], m_numbers[2], m_numbers[4], m_numbers[3], code);
    }
};

// Handles the two Ed types, where one Update call takes the complete message and signs or verifies
// it on the spot. There is no separate digest, so the digest parameters are refused. Both key
// halves are kept as raw bytes, and the OpenSSL key is built from them.
class CRYPTO_SIGNATURE_EC final : public CRYPTO_SIGNATURE {
public:
    explicit CRYPTO_SIGNATURE_EC(int type) : CRYPTO_SIGNATURE(type) {}
    ~CRYPTO_SIGNATURE_EC() override
    {
        EVP_PKEY_free(m_key);
        Wipe(m_public);
        Wipe(m_private);
        Wipe(m_context);
    }

    // Sign and Verify exist to satisfy the base class. GetParam below answers the signature and
    // result ids itself, so the base code that calls them is not reached for these types.
    bool Sign(const EVP_MD*) override { return CryptoFail(CRYPTO_E_BAD_STATE); }
    bool Verify(const EVP_MD*, std::int32_t& result) override
    {
        result = -1;
        return CryptoFail(CRYPTO_E_BACKEND);
    }

    bool GetParam(int id, void* buffer, std::uint32_t* size) override
    {
        switch (id) {
        case kCryptoSignatureParamDigestWord:
        case kCryptoSignatureParamDigest:
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        case kCryptoSignatureParamSignature:
            // Reading never signs here; an Update in signing mode, or a supplied signature, must
            // come first.
            if (!(m_flags & kSignaturePresent))
                return CryptoFail(CRYPTO_E_BAD_STATE);
            return WriteBytes(m_signature.data(), m_signature.size(), buffer, size);
        case kCryptoSignatureParamResult:
            // Only a completed verification leads to kVerified. Supplying a new signature moves
            // the state to kSigned, so an older verdict cannot be read as if it belonged to the
            // new signature.
            if (m_state != kVerified)
                return CryptoFail(CRYPTO_E_BAD_STATE);
            if (*size == 0) {
                *size = 4;
                return CryptoFail(CRYPTO_E_BUFFER_TOO_SMALL);
            }
            // Any buffer of at least one byte is accepted, unlike in the base class. The result
            // goes into the first byte and the rest is filled: result 1 gives 01 00 00 00 in a
            // 4-byte buffer, and an 8-byte buffer is filled completely while *size reports 4.
            std::memset(buffer, m_result < 0 ? 0xFF : 0, *size);
            static_cast<std::uint8_t*>(buffer)[0] = std::uint8_t(m_result);
            *size = std::min<std::uint32_t>(*size, 4);
            return CryptoSucceed();
        case kCryptoSignatureParamPrivateKey:
            if (m_private.empty())
                return CryptoFail(CRYPTO_E_BAD_STATE);
            return WriteBytes(m_private.data(), m_private.size(), buffer, size);
        case kCryptoSignatureParamPublicKey:
            // An unset public key reads back as zero bytes with success, while an unset private
            // key is an error. Setting only the private half does not fill this in.
            return WriteBytes(m_public.data(), m_public.size(), buffer, size);
        case kCryptoSignatureParamContext:
            return WriteBytes(m_context.data(), m_context.size(), buffer, size);
        default:
            return CRYPTO_SIGNATURE::GetParam(id, buffer, size);
        }
    }

    bool SetParam(int id, const void* value, std::uint32_t length) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(value);
        // The range test relies on the public key id lying between the other two. It keeps a null
        // pointer with a non-zero length away from the assign calls below.
        if (!value && length > 0 && id >= kCryptoSignatureParamPrivateKey && id <= kCryptoSignatureParamContext)
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        switch (id) {
        case kCryptoSignatureParamDigestWord:
        case kCryptoSignatureParamDigest:
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        case kCryptoSignatureParamPrivateKey:
        case kCryptoSignatureParamPublicKey: {
            std::vector<std::uint8_t>& target = id == kCryptoSignatureParamPrivateKey ? m_private : m_public;
            Wipe(target);
            target.assign(bytes, bytes + length);
            // Building at once lets the caller learn from this very call whether the key bytes are
            // accepted. The first half to be set is tried on its own, and the second leads to
            // another build with both.
            return RebuildKey();
        }
        case kCryptoSignatureParamContext:
            Wipe(m_context);
            m_context.assign(bytes, bytes + length);
            // Drops the built key too, so the next Begin makes a new one from the stored bytes.
            EVP_PKEY_free(m_key);
            m_key = nullptr;
            return CryptoSucceed();
        case kCryptoSignatureParamOperation: {
            std::int32_t operation = -1;
            if (!ReadInteger(value, length, operation) || (operation != 0 && operation != 1)) {
                // A rejected value also cancels an earlier choice, so Update refuses to run until
                // a valid operation is set: 0 to sign, 1 to verify.
                m_operation = -1;
                return CryptoFail(CRYPTO_E_BAD_PARAM);
            }
            m_operation = operation;
            return CryptoSucceed();
        }
        default:
            return CRYPTO_SIGNATURE::SetParam(id, value, length);
        }
    }

    // Each call is a complete operation on its own message. Feeding a message in two calls gives a
    // signature over the second piece only, not over both joined together.
    bool Update(const void* data, std::uint32_t length) override
    {
        if (m_operation == -1)
            return CryptoFail(CRYPTO_E_BAD_STATE);
        if (!data && length > 0)
            return CryptoFail(CRYPTO_E_BAD_PARAM);
        static const std::uint8_t kEmpty = 0;
        // An empty message is valid for EdDSA, and its caller may pass null; the dummy byte gives
        // OpenSSL a real pointer with length 0.
        const auto* message = length ? static_cast<const unsigned char*>(data) : &kEmpty;
        if (m_operation == 0) {
            // Withdrawn before signing starts, so that if a step below fails the signature of the
            // previous message cannot be read as the new one.
            m_flags &= ~kSignaturePresent;
            m_state = kFresh;
            MdContext context;
            if (!Begin(context, true))
                return false;
            size_t size = 0;
            // Asks for the size first; the second call does the signing.
            if (EVP_DigestSign(context.get(), nullptr, &size, message, length) != 1)
                return CryptoFail(CRYPTO_E_BACKEND);
            std::vector<std::uint8_t> signature(size);
            if (EVP_DigestSign(context.get(), signature.data(), &size, message, length) != 1)
                return CryptoFail(CRYPTO_E_BACKEND);
            signature.resize(size);
            m_signature = std::move(signature);
            m_flags |= kSignaturePresent;
            m_state = kSigned;
            return CryptoSucceed();
        }
        // The signature has to be set before the message here, because the check happens in this
        // call. It is kept afterwards, so further messages can be tested against it.
        if (!(m_flags & kSignaturePresent))
            return CryptoFail(CRYPTO_E_BAD_STATE);
        // Makes an earlier verdict unreadable in case this verification cannot be completed.
        m_state = kFresh;
        MdContext context;
        if (!Begin(context, false))
            return false;
        // 0 is a mismatch and still a completed check, which leads to kVerified; only a negative
        // value makes the call fail.
        m_result = EVP_DigestVerify(context.get(), m_signature.data(), m_signature.size(), message, length);
        if (m_result < 0)
            return CryptoFail(CRYPTO_E_BACKEND);
        ERR_clear_error();
        m_state = kVerified;
        return CryptoSucceed();
    }

private:
    // Two spellings are needed: this one goes to CryptoBuildEdKey as the key type, while Instance
    // gives the value of OpenSSL's "instance" parameter.
    const char* Name() const { return m_type == kCryptoSignatureEd448 ? "ED448" : "ED25519"; }
    const char* Instance() const { return m_type == kCryptoSignatureEd448 ? "Ed448" : "Ed25519"; }

    // Builds from whichever halves are stored. On failure m_key ends up null but the bytes stay,
    // so setting the other half or the next Begin tries again.
    bool RebuildKey()
    {
        EVP_PKEY_free(m_key);
        int code = CRYPTO_E_BACKEND;
        m_key = CryptoBuildEdKey(Name(), m_public.data(), std::uint32_t(m_public.size()), m_private.data(),
                                 std::uint32_t(m_private.size()), code);
        return m_key ? CryptoSucceed() : CryptoFail(code);
    }

    // Prepares a fresh context for one message. The key can be missing at this point because
    // setting the context string dropped it or an earlier build failed.
    bool Begin(MdContext& context, bool sign)
    {
        if (!m_key && !RebuildKey())
            return false;
#if OPENSSL_VERSION_NUMBER < 0x30200000L
        // This OpenSSL signs without the context string; a signature that silently left it
        // out would not verify anywhere else, so refuse instead.
        if (!m_context.empty())
            return CryptoFail(CRYPTO_E_BACKEND);
#endif
        // Exactly enough for the instance, the optional context string and the end marker. The
        // entries point at the original strings instead of holding copies, so m_context must not
        // change before the init call below.
        OSSL_PARAM params[3];
        int n = 0;
        // A size of 0 makes OpenSSL measure the string itself.
        params[n++] = OSSL_PARAM_construct_utf8_string("instance", const_cast<char*>(Instance()), 0);
        if (!m_context.empty())
            params[n++] = OSSL_PARAM_construct_octet_string("context-string", m_context.data(), m_context.size());
        params[n] = OSSL_PARAM_construct_end();
        context.reset(EVP_MD_CTX_new());
        if (!context)
            return CryptoFail(CRYPTO_E_BACKEND);
        // The digest name stays null because EdDSA fixes its own hash internally and accepts no
        // other.
        const int ok = sign ? EVP_DigestSignInit_ex(context.get(), nullptr, nullptr, nullptr, nullptr, m_key, params)
                            : EVP_DigestVerifyInit_ex(context.get(), nullptr, nullptr, nullptr, nullptr, m_key, params);
        return ok == 1 ? true : CryptoFail(CRYPTO_E_BACKEND);
    }

    EVP_PKEY* m_key = nullptr;
    std::vector<std::uint8_t> m_public;
    std::vector<std::uint8_t> m_private;
    std::vector<std::uint8_t> m_context;
    // -1 means no operation has been chosen, in which case Update refuses to run.
    std::int32_t m_operation = -1;
    // Meaningful only while m_state is kVerified.
    std::int32_t m_result = 0;
};

// Checks the tag before any virtual call is made. The pointer must still refer to readable memory
// of at least a dispatch pointer plus four bytes.
bool IsSignature(const CRYPTO_SIGNATURE* handle)
{
    if (!handle)
        return false;
    // The tag follows the dispatch pointer; read it as bytes so a foreign handle is only read,
    // never dispatched through.
    std::uint32_t tag;
    std::memcpy(&tag, reinterpret_cast<const unsigned char*>(handle) + sizeof(void*), sizeof tag);
    return tag == kSignatureTag;
}

} // namespace

bool CryptoSignatureCreate(int type, CRYPTO_SIGNATURE** handle)
{
    // Empties OpenSSL's error queue, so that what is found there after a failure comes from this
    // call and not from earlier work.
    ERR_clear_error();
    if (!handle)
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    *handle = nullptr;
    CRYPTO_SIGNATURE* created = nullptr;
    switch (type) {
    // The non-throwing form turns a failed allocation into null, which is reported as NO_MEMORY
    // below.
    case kCryptoSignatureRsa: created = new (std::nothrow) CRYPTO_SIGNATURE_RSA; break;
    case kCryptoSignatureDsa: created = new (std::nothrow) CRYPTO_SIGNATURE_DSA; break;
    case kCryptoSignatureEd25519:
    case kCryptoSignatureEd448: created = new (std::nothrow) CRYPTO_SIGNATURE_EC(type); break;
    default: return CryptoFail(CRYPTO_E_UNSUPPORTED);
    }
    if (!created)
        return CryptoFail(CRYPTO_E_NO_MEMORY);
    *handle = created;
    return CryptoSucceed();
}

bool CryptoSignatureFree(CRYPTO_SIGNATURE* handle)
{
    if (!IsSignature(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    // The destructor is virtual, so the key, numbers and buffers of the concrete type are released
    // too. The handle must not be used again.
    delete handle;
    return CryptoSucceed();
}

bool CryptoSignatureGetParam(CRYPTO_SIGNATURE* handle, int id, void* buffer, std::uint32_t* size)
{
    ERR_clear_error();
    if (!IsSignature(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    // A null buffer is allowed only with a size of 0, which is the way to ask for a length. The
    // handlers rely on this and write without testing the pointer again.
    if (!size || (!buffer && *size > 0))
        return CryptoFail(CRYPTO_E_BAD_PARAM);
    return handle->GetParam(id, buffer, size);
}

bool CryptoSignatureSetParam(CRYPTO_SIGNATURE* handle, int id, const void* value, std::uint32_t length)
{
    ERR_clear_error();
    if (!IsSignature(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    // The value is passed on unchecked; each handler decides for itself whether null or an empty
    // value is acceptable.
    return handle->SetParam(id, value, length);
}

bool CryptoSignatureUpdate(CRYPTO_SIGNATURE* handle, const void* data, std::uint32_t length)
{
    ERR_clear_error();
    if (!IsSignature(handle))
        return CryptoFail(CRYPTO_E_BAD_HANDLE);
    return handle->Update(data, length);
}

// Self tests: RFC 6979 A.2.1 DSA key, a 1024-bit RSA key of the library's own, RFC 8032 EdDSA.
namespace {
constexpr std::uint8_t kDsaP[128] = {
    0x86, 0xf5, 0xca, 0x03, 0xdc, 0xfe, 0xb2, 0x25, 0x06, 0x3f, 0xf8, 0x30,
    0xa0, 0xc7, 0x69, 0xb9, 0xdd, 0x9d, 0x61, 0x53, 0xad, 0x91, 0xd7, 0xce,
    0x27, 0xf7, 0x87, 0xc4, 0x32, 0x78, 0xb4, 0x47, 0xe6, 0x53, 0x3b, 0x86,
    0xb1, 0x8b, 0xed, 0x6e, 0x8a, 0x48, 0xb7, 0x84, 0xa1, 0x4c, 0x25, 0x2c,
    0x5b, 0xe0, 0xdb, 0xf6, 0x0b, 0x86, 0xd6, 0x38, 0x5b, 0xd2, 0xf1, 0x2f,
    0xb7, 0x63, 0xed, 0x88, 0x73, 0xab, 0xfd, 0x3f, 0x5b, 0xa2, 0xe0, 0xa8,
    0xc0, 0xa5, 0x90, 0x82, 0xea, 0xc0, 0x56, 0x93, 0x5e, 0x52, 0x9d, 0xaf,
    0x7c, 0x61, 0x04, 0x67, 0x89, 0x9c, 0x77, 0xad, 0xed, 0xfc, 0x84, 0x6c,
    0x88, 0x18, 0x70, 0xb7, 0xb1, 0x9b, 0x2b, 0x58, 0xf9, 0xbe, 0x05, 0x21,
    0xa1, 0x70, 0x02, 0xe3, 0xbd, 0xd6, 0xb8, 0x66, 0x85, 0xee, 0x90, 0xb3,
    0xd9, 0xa1, 0xb0, 0x2b, 0x78, 0x2b, 0x17, 0x79,
};
constexpr std::uint8_t kDsaQ[20] = {
    0x99, 0x6f, 0x96, 0x7f, 0x6c, 0x8e, 0x38, 0x8d, 0x9e, 0x28, 0xd0, 0x1e,
    0x20, 0x5f, 0xba, 0x95, 0x7a, 0x56, 0x98, 0xb1,
};
constexpr std::uint8_t kDsaG[128] = {
    0x07, 0xb0, 0xf9, 0x25, 0x46, 0x15, 0x0b, 0x62, 0x51, 0x4b, 0xb7, 0x71,
    0xe2, 0xa0, 0xc0, 0xce, 0x38, 0x7f, 0x03, 0xbd, 0xa6, 0xc5, 0x6b, 0x50,
    0x52, 0x09, 0xff, 0x25, 0xfd, 0x3c, 0x13, 0x3d, 0x89, 0xbb, 0xcd, 0x97,
    0xe9, 0x04, 0xe0, 0x91, 0x14, 0xd9, 0xa7, 0xde, 0xfd, 0xea, 0xdf, 0xc9,
    0x07, 0x8e, 0xa5, 0x44, 0xd2, 0xe4, 0x01, 0xae, 0xec, 0xc4, 0x0b, 0xb9,
    0xfb, 0xbf, 0x78, 0xfd, 0x87, 0x99, 0x5a, 0x10, 0xa1, 0xc2, 0x7c, 0xb7,
    0x78, 0x9b, 0x59, 0x4b, 0xa7, 0xef, 0xb5, 0xc4, 0x32, 0x6a, 0x9f, 0xe5,
    0x9a, 0x07, 0x0e, 0x13, 0x6d, 0xb7, 0x71, 0x75, 0x46, 0x4a, 0xdc, 0xa4,
    0x17, 0xbe, 0x5d, 0xce, 0x2f, 0x40, 0xd1, 0x0a, 0x46, 0xa3, 0xa3, 0x94,
    0x3f, 0x26, 0xab, 0x7f, 0xd9, 0xc0, 0x39, 0x8f, 0xf8, 0xc7, 0x6e, 0xe0,
    0xa5, 0x68, 0x26, 0xa8, 0xa8, 0x8f, 0x1d, 0xbd,
};
constexpr std::uint8_t kDsaX[20] = {
    0x41, 0x16, 0x02, 0xcb, 0x19, 0xa6, 0xcc, 0xc3, 0x44, 0x94, 0xd7, 0x9d,
    0x98, 0xef, 0x1e, 0x7e, 0xd5, 0xaf, 0x25, 0xf7,
};
constexpr std::uint8_t kDsaY[128] = {
    0x5d, 0xf5, 0xe0, 0x1d, 0xed, 0x31, 0xd0, 0x29, 0x7e, 0x27, 0x4e, 0x16,
    0x91, 0xc1, 0x92, 0xfe, 0x58, 0x68, 0xfe, 0xf9, 0xe1, 0x9a, 0x84, 0x77,
    0x64, 0x54, 0xb1, 0x00, 0xcf, 0x16, 0xf6, 0x53, 0x92, 0x19, 0x5a, 0x38,
    0xb9, 0x05, 0x23, 0xe2, 0x54, 0x2e, 0xe6, 0x18, 0x71, 0xc0, 0x44, 0x0c,
    0xb8, 0x7c, 0x32, 0x2f, 0xc4, 0xb4, 0xd2, 0xec, 0x5e, 0x1e, 0x7e, 0xc7,
    0x66, 0xe1, 0xbe, 0x8d, 0x4c, 0xe9, 0x35, 0x43, 0x7d, 0xc1, 0x1c, 0x3c,
    0x8f, 0xd4, 0x26, 0x33, 0x89, 0x33, 0xeb, 0xfe, 0x73, 0x9c, 0xb3, 0x46,
    0x5f, 0x4d, 0x36, 0x68, 0xc5, 0xe4, 0x73, 0x50, 0x82, 0x53, 0xb1, 0xe6,
    0x82, 0xf6, 0x5c, 0xbd, 0xc4, 0xfa, 0xe9, 0x3c, 0x2e, 0xa2, 0x12, 0x39,
    0x0e, 0x54, 0x90, 0x5a, 0x86, 0xe2, 0x22, 0x31, 0x70, 0xb4, 0x4e, 0xaa,
    0x7d, 0xa5, 0xdd, 0x9f, 0xfc, 0xfb, 0x7f, 0x3b,
};
constexpr std::uint8_t kEd25519Secret1[32] = {
    0x9d, 0x61, 0xb1, 0x9d, 0xef, 0xfd, 0x5a, 0x60, 0xba, 0x84, 0x4a, 0xf4,
    0x92, 0xec, 0x2c, 0xc4, 0x44, 0x49, 0xc5, 0x69, 0x7b, 0x32, 0x69, 0x19,
    0x70, 0x3b, 0xac, 0x03, 0x1c, 0xae, 0x7f, 0x60,
};
constexpr std::uint8_t kEd25519Public1[32] = {
    0xd7, 0x5a, 0x98, 0x01, 0x82, 0xb1, 0x0a, 0xb7, 0xd5, 0x4b, 0xfe, 0xd3,
    0xc9, 0x64, 0x07, 0x3a, 0x0e, 0xe1, 0x72, 0xf3, 0xda, 0xa6, 0x23, 0x25,
    0xaf, 0x02, 0x1a, 0x68, 0xf7, 0x07, 0x51, 0x1a,
};
constexpr std::uint8_t kEd25519Signature1[64] = {
    0xe5, 0x56, 0x43, 0x00, 0xc3, 0x60, 0xac, 0x72, 0x90, 0x86, 0xe2, 0xcc,
    0x80, 0x6e, 0x82, 0x8a, 0x84, 0x87, 0x7f, 0x1e, 0xb8, 0xe5, 0xd9, 0x74,
    0xd8, 0x73, 0xe0, 0x65, 0x22, 0x49, 0x01, 0x55, 0x5f, 0xb8, 0x82, 0x15,
    0x90, 0xa3, 0x3b, 0xac, 0xc6, 0x1e, 0x39, 0x70, 0x1c, 0xf9, 0xb4, 0x6b,
    0xd2, 0x5b, 0xf5, 0xf0, 0x59, 0x5b, 0xbe, 0x24, 0x65, 0x51, 0x41, 0x43,
    0x8e, 0x7a, 0x10, 0x0b,
};
constexpr std::uint8_t kEd25519Secret2[32] = {
    0x83, 0x3f, 0xe6, 0x24, 0x09, 0x23, 0x7b, 0x9d, 0x62, 0xec, 0x77, 0x58,
    0x75, 0x20, 0x91, 0x1e, 0x9a, 0x75, 0x9c, 0xec, 0x1d, 0x19, 0x75, 0x5b,
    0x7d, 0xa9, 0x01, 0xb9, 0x6d, 0xca, 0x3d, 0x42,
};
constexpr std::uint8_t kEd25519Public2[32] = {
    0xec, 0x17, 0x2b, 0x93, 0xad, 0x5e, 0x56, 0x3b, 0xf4, 0x93, 0x2c, 0x70,
    0xe1, 0x24, 0x50, 0x34, 0xc3, 0x54, 0x67, 0xef, 0x2e, 0xfd, 0x4d, 0x64,
    0xeb, 0xf8, 0x19, 0x68, 0x34, 0x67, 0xe2, 0xbf,
};
constexpr std::uint8_t kEd25519Message2[64] = {
    0xdd, 0xaf, 0x35, 0xa1, 0x93, 0x61, 0x7a, 0xba, 0xcc, 0x41, 0x73, 0x49,
    0xae, 0x20, 0x41, 0x31, 0x12, 0xe6, 0xfa, 0x4e, 0x89, 0xa9, 0x7e, 0xa2,
    0x0a, 0x9e, 0xee, 0xe6, 0x4b, 0x55, 0xd3, 0x9a, 0x21, 0x92, 0x99, 0x2a,
    0x27, 0x4f, 0xc1, 0xa8, 0x36, 0xba, 0x3c, 0x23, 0xa3, 0xfe, 0xeb, 0xbd,
    0x45, 0x4d, 0x44, 0x23, 0x64, 0x3c, 0xe8, 0x0e, 0x2a, 0x9a, 0xc9, 0x4f,
    0xa5, 0x4c, 0xa4, 0x9f,
};
constexpr std::uint8_t kEd25519Signature2[64] = {
    0xdc, 0x2a, 0x44, 0x59, 0xe7, 0x36, 0x96, 0x33, 0xa5, 0x2b, 0x1b, 0xf2,
    0x77, 0x83, 0x9a, 0x00, 0x20, 0x10, 0x09, 0xa3, 0xef, 0xbf, 0x3e, 0xcb,
    0x69, 0xbe, 0xa2, 0x18, 0x6c, 0x26, 0xb5, 0x89, 0x09, 0x35, 0x1f, 0xc9,
    0xac, 0x90, 0xb3, 0xec, 0xfd, 0xfb, 0xc7, 0xc6, 0x64, 0x31, 0xe0, 0x30,
    0x3d, 0xca, 0x17, 0x9c, 0x13, 0x8a, 0xc1, 0x7a, 0xd9, 0xbe, 0xf1, 0x17,
    0x73, 0x31, 0xa7, 0x04,
};
constexpr std::uint8_t kEd448Secret[57] = {
    0xd6, 0x5d, 0xf3, 0x41, 0xad, 0x13, 0xe0, 0x08, 0x56, 0x76, 0x88, 0xba,
    0xed, 0xda, 0x8e, 0x9d, 0xcd, 0xc1, 0x7d, 0xc0, 0x24, 0x97, 0x4e, 0xa5,
    0xb4, 0x22, 0x7b, 0x65, 0x30, 0xe3, 0x39, 0xbf, 0xf2, 0x1f, 0x99, 0xe6,
    0x8c, 0xa6, 0x96, 0x8f, 0x3c, 0xca, 0x6d, 0xfe, 0x0f, 0xb9, 0xf4, 0xfa,
    0xb4, 0xfa, 0x13, 0x5d, 0x55, 0x42, 0xea, 0x3f, 0x01,
};
constexpr std::uint8_t kEd448Public[57] = {
    0xdf, 0x97, 0x05, 0xf5, 0x8e, 0xdb, 0xab, 0x80, 0x2c, 0x7f, 0x83, 0x63,
    0xcf, 0xe5, 0x56, 0x0a, 0xb1, 0xc6, 0x13, 0x2c, 0x20, 0xa9, 0xf1, 0xdd,
    0x16, 0x34, 0x83, 0xa2, 0x6f, 0x8a, 0xc5, 0x3a, 0x39, 0xd6, 0x80, 0x8b,
    0xf4, 0xa1, 0xdf, 0xbd, 0x26, 0x1b, 0x09, 0x9b, 0xb0, 0x3b, 0x3f, 0xb5,
    0x09, 0x06, 0xcb, 0x28, 0xbd, 0x8a, 0x08, 0x1f, 0x00,
};
constexpr std::uint8_t kEd448Message[64] = {
    0xbd, 0x0f, 0x6a, 0x37, 0x47, 0xcd, 0x56, 0x1b, 0xdd, 0xdf, 0x46, 0x40,
    0xa3, 0x32, 0x46, 0x1a, 0x4a, 0x30, 0xa1, 0x2a, 0x43, 0x4c, 0xd0, 0xbf,
    0x40, 0xd7, 0x66, 0xd9, 0xc6, 0xd4, 0x58, 0xe5, 0x51, 0x22, 0x04, 0xa3,
    0x0c, 0x17, 0xd1, 0xf5, 0x0b, 0x50, 0x79, 0x63, 0x1f, 0x64, 0xeb, 0x31,
    0x12, 0x18, 0x2d, 0xa3, 0x00, 0x58, 0x35, 0x46, 0x11, 0x13, 0x71, 0x8d,
    0x1a, 0x5e, 0xf9, 0x44,
};
// The longest signature among the test rows, which sets the size of the buffer in the EdDSA test.
constexpr std::uint8_t kEd448Signature[114] = {
    0x55, 0x4b, 0xc2, 0x48, 0x08, 0x60, 0xb4, 0x9e, 0xab, 0x85, 0x32, 0xd2,
    0xa5, 0x33, 0xb7, 0xd5, 0x78, 0xef, 0x47, 0x3e, 0xeb, 0x58, 0xc9, 0x8b,
    0xb2, 0xd0, 0xe1, 0xce, 0x48, 0x8a, 0x98, 0xb1, 0x8d, 0xfd, 0xe9, 0xb9,
    0xb9, 0x07, 0x75, 0xe6, 0x7f, 0x47, 0xd4, 0xa1, 0xc3, 0x48, 0x20, 0x58,
    0xef, 0xc9, 0xf4, 0x0d, 0x2c, 0xa0, 0x33, 0xa0, 0x80, 0x1b, 0x63, 0xd4,
    0x5b, 0x3b, 0x72, 0x2e, 0xf5, 0x52, 0xba, 0xd3, 0xb4, 0xcc, 0xb6, 0x67,
    0xda, 0x35, 0x01, 0x92, 0xb6, 0x1c, 0x50, 0x8c, 0xf7, 0xb6, 0xb5, 0xad,
    0xad, 0xc2, 0xc8, 0xd9, 0xa4, 0x46, 0xef, 0x00, 0x3f, 0xb0, 0x5c, 0xba,
    0x5f, 0x30, 0xe8, 0x8e, 0x36, 0xec, 0x27, 0x03, 0xb3, 0x49, 0xca, 0x22,
    0x9c, 0x26, 0x70, 0x83, 0x39, 0x00,
};
// Expected word 2 digest of the six-byte message "sample" used by the DSA test.
constexpr std::uint8_t kDsaSampleSha1[20] = {
    0x81, 0x51, 0x32, 0x5d, 0xcd, 0xba, 0xe9, 0xe0, 0xff, 0x95, 0xf9, 0xf9,
    0x65, 0x84, 0x32, 0xdb, 0xed, 0xfd, 0xb2, 0x09,
};
constexpr std::uint8_t kRsaN[128] = {
    0xf4, 0xb1, 0x26, 0x5d, 0xe6, 0xb7, 0x41, 0x02, 0x08, 0x79, 0x16, 0x34,
    0x5f, 0x85, 0x0a, 0xd3, 0x3e, 0xe9, 0x59, 0xce, 0xf8, 0xab, 0xd5, 0x3b,
    0xfc, 0x11, 0x79, 0x7f, 0xbf, 0x93, 0x77, 0xee, 0xdd, 0x57, 0x39, 0xf2,
    0xf0, 0xac, 0x1d, 0x0b, 0x4d, 0x75, 0x16, 0x26, 0x42, 0x49, 0xb1, 0x9e,
    0xe3, 0x8a, 0xd4, 0xef, 0xfc, 0x1e, 0x65, 0x2a, 0x91, 0x1c, 0x39, 0xa8,
    0x7a, 0x11, 0xc9, 0x88, 0x1a, 0x2a, 0x04, 0xd5, 0x3a, 0xe9, 0x1d, 0x03,
    0x5a, 0xc3, 0x92, 0x3e, 0x2a, 0x6f, 0x85, 0xbd, 0xf0, 0xdc, 0xf8, 0x5b,
    0xc1, 0x16, 0xa5, 0x68, 0x15, 0x09, 0x34, 0x65, 0x6e, 0x46, 0xad, 0x67,
    0x9f, 0x22, 0x58, 0x80, 0xd9, 0xc9, 0x55, 0x22, 0xe9, 0x22, 0x9d, 0x28,
    0xac, 0x1b, 0x03, 0x29, 0x33, 0xfb, 0x79, 0x1d, 0xfc, 0x70, 0x40, 0xce,
    0x7e, 0x33, 0x09, 0xab, 0x0e, 0x2f, 0xc1, 0xa7,
};
constexpr std::uint8_t kRsaD[128] = {
    0x9c, 0x27, 0xf1, 0xb4, 0x3b, 0x68, 0xf7, 0xb3, 0xb4, 0x74, 0x92, 0x17,
    0x1a, 0x5e, 0x6d, 0x6a, 0x22, 0xdc, 0x08, 0xd4, 0x6d, 0x1e, 0x3c, 0x16,
    0xeb, 0xe6, 0xbb, 0x03, 0x2b, 0xdf, 0x90, 0xca, 0x7f, 0xb7, 0x0a, 0xe4,
    0x5f, 0x73, 0x77, 0x95, 0x9e, 0xf8, 0xfa, 0x09, 0xb0, 0x84, 0x17, 0x36,
    0xaf, 0x40, 0x0a, 0x64, 0x9d, 0x21, 0x48, 0xae, 0xc1, 0xac, 0xa1, 0x9f,
    0x43, 0x47, 0xd6, 0xb4, 0x25, 0x89, 0x98, 0xed, 0x2c, 0xfe, 0xb7, 0x9e,
    0x48, 0x51, 0x89, 0xd7, 0xf3, 0x74, 0x7d, 0x56, 0x69, 0x06, 0x61, 0x42,
    0x87, 0x73, 0x9d, 0x6d, 0x8c, 0xb8, 0xfd, 0x48, 0x70, 0x1b, 0x8c, 0x33,
    0xfd, 0xa2, 0x39, 0x99, 0x0f, 0x15, 0x93, 0xb1, 0x22, 0x18, 0x90, 0x98,
    0xab, 0x16, 0x5f, 0x23, 0x91, 0x97, 0xa9, 0xa0, 0x24, 0xa8, 0x85, 0x6e,
    0x35, 0xc8, 0x74, 0xac, 0xdf, 0x4a, 0x7e, 0x01,
};
constexpr std::uint8_t kRsaMessage1[128] = {
    0x81, 0xa6, 0x65, 0x7b, 0x62, 0x3a, 0x95, 0xf3, 0x79, 0x4a, 0x01, 0x8f,
    0x0e, 0xfe, 0x58, 0x61, 0xc6, 0x5d, 0xa9, 0xa4, 0x3c, 0x2c, 0x85, 0xf0,
    0x68, 0x73, 0x62, 0x24, 0x29, 0x66, 0xe0, 0x27, 0x33, 0x6c, 0xa8, 0x2c,
    0x30, 0xec, 0x28, 0x36, 0x8b, 0xe3, 0x3e, 0xb3, 0x1c, 0xce, 0x7e, 0x70,
    0xf1, 0xce, 0x46, 0xc4, 0x06, 0x11, 0x1a, 0xfd, 0x14, 0xb7, 0xdd, 0x3c,
    0x83, 0xfa, 0x1c, 0xf1, 0x30, 0x4b, 0x98, 0x2f, 0x08, 0xf8, 0xb4, 0xd4,
    0x00, 0x1f, 0xf6, 0x4a, 0x0d, 0x04, 0x7a, 0x2d, 0xee, 0x3a, 0xc7, 0xf3,
    0x34, 0x45, 0x7a, 0x85, 0x6b, 0x2c, 0x52, 0x54, 0x4c, 0x0c, 0x19, 0x77,
    0xc2, 0xd5, 0xfa, 0x89, 0x34, 0xf1, 0xd4, 0x97, 0x8d, 0x93, 0xe8, 0x60,
    0x09, 0xf9, 0x24, 0x12, 0x09, 0x48, 0x04, 0x2e, 0x37, 0x68, 0x2a, 0xd9,
    0x54, 0x37, 0xc4, 0x91, 0xeb, 0xfa, 0xcd, 0x63,
};
// Expected digest of the first message under word 2; kRsaDigest2 belongs to the second message
// under word 5.
constexpr std::uint8_t kRsaDigest1[20] = {
    0x91, 0x31, 0x79, 0x4c, 0xbd, 0x87, 0xab, 0x2a, 0x25, 0x8c, 0x80, 0x96,
    0xa9, 0x38, 0x62, 0xc3, 0x26, 0x5f, 0x6a, 0x46,
};
constexpr std::uint8_t kRsaSignature1[128] = {
    0x12, 0x3f, 0x5e, 0xe9, 0x93, 0x3e, 0xc8, 0x17, 0xfb, 0x04, 0xca, 0xe7,
    0x7c, 0x50, 0x39, 0x42, 0xa3, 0x0d, 0x35, 0x90, 0x09, 0x54, 0xb2, 0x84,
    0x38, 0xaa, 0xdd, 0xf9, 0xbd, 0x14, 0xe1, 0x16, 0x00, 0xee, 0x83, 0xed,
    0xd6, 0x9f, 0x2c, 0x9f, 0x0f, 0x4a, 0x42, 0x05, 0x20, 0xec, 0x81, 0xf5,
    0xd5, 0x27, 0x05, 0x99, 0x13, 0xdf, 0xc5, 0xfb, 0x4d, 0x9a, 0x8b, 0x8f,
    0x84, 0xa2, 0x48, 0x56, 0x3f, 0x15, 0xe5, 0x45, 0x66, 0x3e, 0x8e, 0xba,
    0xbe, 0x41, 0xf1, 0x8b, 0x9a, 0x2f, 0xf4, 0x4a, 0xe8, 0x5c, 0x4b, 0x3c,
    0x95, 0xc9, 0x69, 0xfc, 0xad, 0x26, 0xa8, 0x46, 0x22, 0x94, 0x31, 0x45,
    0x68, 0x97, 0xb3, 0xb0, 0x3a, 0xbf, 0x19, 0x75, 0xdd, 0x0f, 0x65, 0x20,
    0xd4, 0xf4, 0xae, 0x62, 0x05, 0x3e, 0x21, 0x92, 0x22, 0x51, 0xb0, 0x21,
    0xfa, 0xe1, 0xce, 0x55, 0x2c, 0xb3, 0x5f, 0x36,
};
constexpr std::uint8_t kRsaMessage2[128] = {
    0xdb, 0x80, 0x91, 0x2c, 0xa5, 0xa1, 0x63, 0x8f, 0xbc, 0xf4, 0xc9, 0xcd,
    0x82, 0xc1, 0x9e, 0x28, 0x8c, 0x34, 0x4a, 0x46, 0xb8, 0x19, 0x6c, 0x1d,
    0x0b, 0x3d, 0x41, 0x8a, 0x52, 0xaf, 0x1e, 0xc0, 0x2c, 0x99, 0x28, 0xb8,
    0xe8, 0x02, 0x18, 0xe6, 0x4c, 0xfd, 0xcf, 0x27, 0xdc, 0x02, 0x38, 0x10,
    0xc0, 0x40, 0x13, 0x85, 0x82, 0x59, 0x2c, 0x23, 0x17, 0xc6, 0x24, 0x5b,
    0xf6, 0x68, 0xa5, 0xa6, 0xf0, 0x75, 0x61, 0xf8, 0xdf, 0xc5, 0x64, 0xcd,
    0x31, 0x6c, 0x9d, 0xa9, 0xad, 0xdb, 0x61, 0xb4, 0x6d, 0x82, 0xb5, 0x73,
    0x50, 0xb0, 0x4a, 0x87, 0xe4, 0x95, 0x9a, 0xfc, 0x7a, 0x30, 0xf5, 0x22,
    0x8e, 0x94, 0x58, 0x04, 0x97, 0xd6, 0xdd, 0xd8, 0xcc, 0x34, 0xe1, 0xb6,
    0xf2, 0xfa, 0xc3, 0x56, 0xc5, 0xc6, 0xdb, 0x85, 0x0c, 0x9c, 0x91, 0xe0,
    0xe2, 0x0a, 0x27, 0xc6, 0xa9, 0xbf, 0x88, 0x38,
};
constexpr std::uint8_t kRsaDigest2[64] = {
    0x26, 0x5d, 0x07, 0x68, 0x56, 0xc2, 0xeb, 0x35, 0x9f, 0x36, 0x7e, 0x1a,
    0xcd, 0x7c, 0xbe, 0xa5, 0x22, 0x23, 0xdb, 0xca, 0x18, 0x40, 0x8f, 0xce,
    0xa3, 0x2b, 0xba, 0x80, 0x2e, 0x7d, 0xea, 0x21, 0x4b, 0xee, 0xbb, 0xfe,
    0x05, 0x37, 0xf2, 0x70, 0xc9, 0xbe, 0x68, 0xfb, 0xa1, 0x72, 0x2c, 0x4b,
    0x6d, 0x01, 0x23, 0x89, 0x8b, 0x13, 0xc6, 0x36, 0x2d, 0x1e, 0xea, 0x5e,
    0x31, 0xbb, 0x15, 0xb0,
};
constexpr std::uint8_t kRsaSignature2[128] = {
    0xa1, 0x8a, 0x67, 0xea, 0x05, 0x6e, 0x44, 0xbb, 0x91, 0x98, 0xdd, 0x54,
    0x5b, 0x5e, 0x98, 0x37, 0xc7, 0x8f, 0x48, 0x4d, 0x72, 0xe7, 0x79, 0x7b,
    0xc1, 0xc5, 0x61, 0xf0, 0xc5, 0x66, 0xd5, 0xa4, 0x06, 0xe5, 0x49, 0xb5,
    0x48, 0x13, 0x15, 0x3b, 0x03, 0x07, 0x98, 0x6d, 0x15, 0x7c, 0xa6, 0x75,
    0xd1, 0x0e, 0x93, 0xeb, 0xab, 0x30, 0x13, 0x1f, 0x8a, 0x92, 0xe9, 0xf2,
    0x26, 0x3e, 0x7b, 0x8d, 0xc2, 0x92, 0x89, 0x7b, 0xd8, 0xb7, 0x3f, 0xed,
    0xab, 0xd9, 0xc2, 0xd6, 0xd8, 0x09, 0xfd, 0x87, 0x8d, 0x03, 0x21, 0x99,
    0xea, 0x18, 0x5f, 0x9b, 0x9c, 0xb0, 0x67, 0x37, 0xeb, 0x09, 0xa4, 0x24,
    0x0e, 0x06, 0xcc, 0x7c, 0x87, 0x17, 0x0e, 0xb8, 0x2a, 0x93, 0xe6, 0xb8,
    0x6e, 0x57, 0x8a, 0x38, 0x99, 0x4a, 0xa9, 0x16, 0xe0, 0xca, 0x6a, 0xeb,
    0xb4, 0xe8, 0x9e, 0x4e, 0x7a, 0x14, 0x67, 0xed,
};

// The public exponent 65537, which reads the same in either byte order.
constexpr std::uint8_t kRsaE[] = {0x01, 0x00, 0x01};

// The tests return pointers into these strings, so they have to outlive the call. One per test
// keeps a failure in one from overwriting the text returned by another.
std::string g_dsaFailure;
std::string g_rsaFailure;
std::string g_edFailure;

// Stores the step name, followed by the oldest queued OpenSSL error if there is one. The returned
// pointer stays valid until the same slot is written again.
const char* Failure(std::string& slot, const char* text)
{
    slot = text;
    if (const unsigned long code = ERR_get_error()) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        slot += " - OpenSSL:";
        slot += buffer;
    }
    return slot.c_str();
}

// Frees the handle on each return path. In a failing return the text is built before this
// destructor runs, so the error queue is read before the handle is torn down.
struct SignatureHolder {
    CRYPTO_SIGNATURE* handle = nullptr;
    ~SignatureHolder()
    {
        if (handle)
            CryptoSignatureFree(handle);
    }
};

bool SetInteger(CRYPTO_SIGNATURE* h, int id, std::int32_t value) { return CryptoSignatureSetParam(h, id, &value, 4); }

bool ReadResult(CRYPTO_SIGNATURE* h, std::int32_t& result)
{
    std::uint32_t size = 4;
    return CryptoSignatureGetParam(h, kCryptoSignatureParamResult, &result, &size) && size == 4;
}

} // namespace

// Returns null on success, or the name of the first step that failed.
const char* CryptoDsaSelfTest()
{
    static const char kSample[] = "sample";
    SignatureHolder s;
    if (!CryptoSignatureCreate(kCryptoSignatureDsa, &s.handle) ||
        !CryptoSignatureSetParam(s.handle, kCryptoSignatureParamDsaP, kDsaP, sizeof kDsaP) ||
        !CryptoSignatureSetParam(s.handle, kCryptoSignatureParamDsaQ, kDsaQ, sizeof kDsaQ) ||
        !CryptoSignatureSetParam(s.handle, kCryptoSignatureParamDsaG, kDsaG, sizeof kDsaG) ||
        !CryptoSignatureSetParam(s.handle, kCryptoSignatureParamDsaX, kDsaX, sizeof kDsaX) ||
        !CryptoSignatureSetParam(s.handle, kCryptoSignatureParamDsaY, kDsaY, sizeof kDsaY))
        return Failure(g_dsaFailure, "dsa::create");
    // Checking the digest first separates a hashing fault from a signing fault. Reading it also
    // closes the hash, and the signature below is made over these same 20 bytes.
    std::uint8_t digest[20];
    std::uint32_t size = sizeof digest;
    // Six bytes leave out the terminating zero of the string.
    if (!SetInteger(s.handle, kCryptoSignatureParamDigestWord, 2) ||
        !CryptoSignatureUpdate(s.handle, kSample, 6) ||
        !CryptoSignatureGetParam(s.handle, kCryptoSignatureParamDigest, digest, &size) || size != 20 ||
        std::memcmp(digest, kDsaSampleSha1, 20) != 0)
        return Failure(g_dsaFailure, "dsa::digest");
    // Leaves ample room, as a DER signature with this 20-byte q needs at most 48 bytes.
    std::uint8_t signature[128];
    size = sizeof signature;
    if (!CryptoSignatureGetParam(s.handle, kCryptoSignatureParamSignature, signature, &size))
        return Failure(g_dsaFailure, "dsa::sign");
    std::int32_t result = 0;
    // DSA signing is randomised in OpenSSL, so there is no fixed value to compare with; the
    // signature is handed back and verified instead. The digest closed earlier is still final and
    // is used again for the check.
    if (!CryptoSignatureSetParam(s.handle, kCryptoSignatureParamSignature, signature, size) ||
        !ReadResult(s.handle, result) || result != 1)
        return Failure(g_dsaFailure, "dsa::verify");
    return nullptr;
}

// Runs one SHA1 row and one SHA2-512 row, each on a new handle, so no digest or signature is
// carried over between them.
const char* CryptoRsaSelfTest()
{
    struct Row {
        std::int32_t word;
        const std::uint8_t* message;
        const std::uint8_t* digest;
        std::uint32_t digestSize;
        const std::uint8_t* signature;
    };
    const Row rows[] = {
        {2, kRsaMessage1, kRsaDigest1, 20, kRsaSignature1},
        {5, kRsaMessage2, kRsaDigest2, 64, kRsaSignature2},
    };
    for (const Row& row : rows) {
        SignatureHolder s;
        if (!CryptoSignatureCreate(kCryptoSignatureRsa, &s.handle) ||
            !CryptoSignatureSetParam(s.handle, kCryptoSignatureParamRsaN, kRsaN, sizeof kRsaN) ||
            !CryptoSignatureSetParam(s.handle, kCryptoSignatureParamRsaE, kRsaE, sizeof kRsaE) ||
            !CryptoSignatureSetParam(s.handle, kCryptoSignatureParamRsaD, kRsaD, sizeof kRsaD))
            return Failure(g_rsaFailure, "rsa::create");
        // Large enough for the longer of the two digests. size goes in as 64 and must come back as
        // 20 for the first row.
        std::uint8_t digest[64];
        std::uint32_t size = sizeof digest;
        if (!SetInteger(s.handle, kCryptoSignatureParamDigestWord, row.word) ||
            !CryptoSignatureUpdate(s.handle, row.message, 128) ||
            !CryptoSignatureGetParam(s.handle, kCryptoSignatureParamDigest, digest, &size) ||
            size != row.digestSize || std::memcmp(digest, row.digest, size) != 0)
            return Failure(g_rsaFailure, "rsa::digest");
        std::uint8_t signature[256];
        size = sizeof signature;
        if (!CryptoSignatureGetParam(s.handle, kCryptoSignatureParamSignature, signature, &size))
            return Failure(g_rsaFailure, "rsa::sign");
        // PKCS#1 v1.5 signatures are deterministic, so the bytes can be compared directly; their
        // length equals the 128-byte modulus.
        if (size != 128 || std::memcmp(signature, row.signature, 128) != 0)
            return Failure(g_rsaFailure, "rsa::signature_bad");
        std::int32_t result = 0;
        // Verifies the stored signature against the digest this handle already holds.
        if (!CryptoSignatureSetParam(s.handle, kCryptoSignatureParamSignature, row.signature, 128) ||
            !ReadResult(s.handle, result) || result != 1)
            return Failure(g_rsaFailure, "rsa::verify");
    }
    return nullptr;
}

const char* CryptoEdDsaSelfTest()
{
    struct Row {
        int type;
        const std::uint8_t* secret;
        const std::uint8_t* publicKey;
        std::uint32_t keySize;
        const std::uint8_t* message;
        std::uint32_t messageSize;
        const char* context;
        const std::uint8_t* signature;
        std::uint32_t signatureSize;
    };
    // The prehash and context rows (types 22, 23, 25) are not served by this library.
    const Row rows[] = {
        {21, kEd25519Secret1, kEd25519Public1, 32, nullptr, 0, nullptr, kEd25519Signature1, 64},
        {21, kEd25519Secret2, kEd25519Public2, 32, kEd25519Message2, 64, nullptr, kEd25519Signature2, 64},
        {23, nullptr, nullptr, 0, nullptr, 0, "foo", nullptr, 0},
        {22, nullptr, nullptr, 0, nullptr, 0, nullptr, nullptr, 0},
        {24, kEd448Secret, kEd448Public, 57, kEd448Message, 64, nullptr, kEd448Signature, 114},
        {25, nullptr, nullptr, 0, nullptr, 0, "foo", nullptr, 0},
    };
    for (const Row& row : rows) {
        // These rows carry null keys and signatures and must be skipped before any pointer in them
        // is used.
        if (row.type == 22 || row.type == 23 || row.type == 25)
            continue;
        const std::uint32_t contextSize = row.context ? std::uint32_t(std::strlen(row.context)) : 0;
        SignatureHolder signer;
        // Setting the public half first builds a key from it alone; adding the private half then
        // builds the complete key.
        if (!CryptoSignatureCreate(row.type, &signer.handle) ||
            !CryptoSignatureSetParam(signer.handle, kCryptoSignatureParamPublicKey, row.publicKey, row.keySize) ||
            !CryptoSignatureSetParam(signer.handle, kCryptoSignatureParamPrivateKey, row.secret, row.keySize) ||
            (row.context && !CryptoSignatureSetParam(signer.handle, kCryptoSignatureParamContext, row.context, contextSize)))
            return Failure(g_edFailure, "ecdsa::sign_init");
        std::uint8_t signature[114];
        std::uint32_t size = sizeof signature;
        // The signature is produced during the update call, and the read after it only copies the
        // bytes. The first row passes a null message of length 0, which covers the empty-message
        // case.
        if (!SetInteger(signer.handle, kCryptoSignatureParamOperation, 0) ||
            !CryptoSignatureUpdate(signer.handle, row.message, row.messageSize) ||
            !CryptoSignatureGetParam(signer.handle, kCryptoSignatureParamSignature, signature, &size))
            return Failure(g_edFailure, "ecdsa::sign");
        // EdDSA gives the same signature for the same key and message, so an exact comparison is
        // possible.
        if (size != row.signatureSize || std::memcmp(signature, row.signature, size) != 0)
            return Failure(g_edFailure, "ecdsa::signature_bad");
        // A second handle with only the public key shows that verification does not depend on the
        // private half.
        SignatureHolder verifier;
        if (!CryptoSignatureCreate(row.type, &verifier.handle) ||
            !CryptoSignatureSetParam(verifier.handle, kCryptoSignatureParamPublicKey, row.publicKey, row.keySize) ||
            (row.context && !CryptoSignatureSetParam(verifier.handle, kCryptoSignatureParamContext, row.context, contextSize)))
            return Failure(g_edFailure, "ecdsa::verify_init");
        std::int32_t result = 0;
        size = 4;
        // The order matters: the operation and the signature have to be in place before the
        // message, since the update call does the checking and the result can be read only after
        // it.
        if (!SetInteger(verifier.handle, kCryptoSignatureParamOperation, 1) ||
            !CryptoSignatureSetParam(verifier.handle, kCryptoSignatureParamSignature, row.signature, row.signatureSize) ||
            !CryptoSignatureUpdate(verifier.handle, row.message, row.messageSize) ||
            !CryptoSignatureGetParam(verifier.handle, kCryptoSignatureParamResult, &result, &size) || result != 1)
            return Failure(g_edFailure, "ecdsa::verify");
    }
    return nullptr;
}
