#pragma once
// The PACS authentication state of one association: the key and IV that decode the object
// access tokens the peer sends. Both are secrets: never logged, wiped when released.
#include <array>
#include <cstdint>

class CPACSAuthentication {
public:
    static constexpr std::size_t kKeySize = 16;

    CPACSAuthentication() = default;
    ~CPACSAuthentication() { Wipe(); }
    CPACSAuthentication(const CPACSAuthentication&) = delete;
    CPACSAuthentication& operator=(const CPACSAuthentication&) = delete;

    // Overwrites key and IV with zeros and forgets that they were set.
    void Wipe() noexcept;

    std::array<std::uint8_t, kKeySize> key{};
    std::array<std::uint8_t, kKeySize> iv{};
    bool isSet = false;
};
