#pragma once
// A signature as a certificate carries it: the algorithm, the digest it was made over, who
// made it and its value.
#include "core/security/Forward.h"

#include <cstdint>

namespace Security {

class CSignature {
public:
    virtual ~CSignature();
    // Type 6 RSA or 7 DSA, with the digest word of the signature handle.
    void SetType(std::int32_t type, std::int32_t digestWord);
    void SetKeyId(const std::uint8_t* bytes, std::uint32_t length);
    void SetValue(const std::uint8_t* bytes, std::uint32_t length);

    std::int32_t GetType() const { return m_type; }
    std::int32_t GetDigestWord() const { return m_digestWord; }
    const ByteBlob& GetKeyId() const { return m_keyId; }
    const ByteBlob& GetValue() const { return m_value; }

private:
    std::int32_t m_type = -1;
    std::int32_t m_digestWord = 0;
    ByteBlob m_keyId;
    ByteBlob m_value;
};

}
