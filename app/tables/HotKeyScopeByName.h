#pragma once
// The scopes of keyboard shortcuts (the frame or view kind in which a shortcut applies) by the
// names under which the "*.key" files store them. The keyboard-shortcut registry keeps scopes as
// bits and reads names back through this map when it imports such a file.
#include <array>
#include <cstdint>
#include <string_view>

struct HotKeyScopeName {
    std::wstring_view name;
    std::uint32_t bit = 0;
};

// The eleven scopes in ascending order of name (case-sensitive).
extern const std::array<HotKeyScopeName, 11> HotKeyScopeByName;

// The bit of the scope named exactly `name`; "Global" (1) for a name not in the map, as the
// import counts it.
std::uint32_t LookupHotKeyScope(std::wstring_view name) noexcept;
