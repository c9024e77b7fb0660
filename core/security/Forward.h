#pragma once
// Types of the security classes that other folders pass around.
#include <cstdint>
#include <vector>

namespace Security {
// An owned byte block: key identifiers, key data, signature values. Ordered bytewise, a
// shorter prefix first.
using ByteBlob = std::vector<std::uint8_t>;

class CKey;
class CPublicKey;
class CPrivateKey;
class CExchangeKey;
class CSignature;
class CKeyRing;
class CSignaturesContainer;
class CCertificate;
}
