/*
 * Turns a stored scope name into its bit by a binary search over a constant table whose order is
 * checked at compile time.
 */
#include "app/tables/HotKeyScopeByName.h"

#include <algorithm>

// Capitals sort before small letters, so "Fusion on MPR view" precedes "Fusion on image view" and
// "MPR view" precedes "Main application window".
constexpr std::array<HotKeyScopeName, 11> HotKeyScopeByName = {{
    {L"3D view", 128},
    {L"DRR view", 256},
    {L"Fusion on MPR view", 1024},
    {L"Fusion on image view", 512},
    {L"Global", 1},
    {L"Image view", 32},
    {L"MPR view", 64},
    {L"Main application window", 2},
    {L"Mammography", 4},
    {L"Print", 16},
    {L"Touch screen mode", 8},
}};

// The look-up bisects.
static_assert(std::is_sorted(HotKeyScopeByName.begin(), HotKeyScopeByName.end(),
                             [](const HotKeyScopeName& a, const HotKeyScopeName& b) { return a.name < b.name; }));

std::uint32_t LookupHotKeyScope(std::wstring_view name) noexcept
{
    constexpr std::uint32_t kGlobal = 1;
    const auto found = std::lower_bound(HotKeyScopeByName.begin(), HotKeyScopeByName.end(), name,
                                        [](const HotKeyScopeName& entry, std::wstring_view key) { return entry.name < key; });
    // The search yields the first name not less than the key, so equality must be checked: "Image"
    // lands on "Image view" and gives 1.
    return found != HotKeyScopeByName.end() && found->name == name ? found->bit : kGlobal;
}
