/*
 * Copies a signature's type, digest word, key id and value as given, without checking them; a null
 * pointer yields an empty blob whatever the length.
 */
#include "core/security/CSignature.h"

namespace Security {

CSignature::~CSignature() = default;

void CSignature::SetType(std::int32_t type, std::int32_t digestWord)
{
    m_type = type;
    m_digestWord = digestWord;
}

void CSignature::SetKeyId(const std::uint8_t* bytes, std::uint32_t length)
{
    m_keyId.assign(bytes, bytes + (bytes == nullptr ? 0 : length));
}

void CSignature::SetValue(const std::uint8_t* bytes, std::uint32_t length)
{
    m_value.assign(bytes, bytes + (bytes == nullptr ? 0 : length));
}

}
