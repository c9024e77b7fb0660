#pragma once
// Bytes as text and back: lower-case hex, standard Base64 (RFC 4648, padded) and the
// library's compact Base64 (its own alphabet, little-endian bit order, no padding). Text
// written in one form is read back only in that form.
//
// `size` holds the buffer's capacity on entry and the needed size on return; a null buffer
// only asks for the size. Sizes of text include the terminating NUL.
#include <cstdint>

enum class Base64Form { Compact, Standard };

bool CryptoBinToHex(const void* data, std::uint32_t length, char* buffer, std::uint32_t* size);
bool CryptoHexToBin(const char* text, void* buffer, std::uint32_t* size);
bool CryptoBinToBase64(const void* data, std::uint32_t length, char* buffer, std::uint32_t* size, Base64Form form);
bool CryptoBase64ToBin(const char* text, void* buffer, std::uint32_t* size, Base64Form form);
