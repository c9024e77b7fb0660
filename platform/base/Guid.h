#pragma once
// The platform's 128-bit identifier, with its field layout, for the records that name media
// types and interfaces by identifier.
#include <cstdint>

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};

// A class identifier is a GUID that names an implementation (an image encoder, say).
using CLSID = GUID;

inline constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
