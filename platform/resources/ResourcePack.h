#pragma once
// The resource pack: one file (or one ELF section) holding a module's resources, addressed by
// type and name. The layout is described in docs/resource-pack-format.md. Packs are outside
// input: the reader checks every offset and length before anything is read, and refuses a pack
// that fails any check.
#include "platform/base/Types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr std::uint32_t kResourcePackMagic = 0x50525651; // "QVRP" in file order
inline constexpr std::uint32_t kResourcePackFormat = 1;
inline constexpr std::size_t kResourcePackHeaderSize = 32;
inline constexpr std::size_t kResourcePackEntrySize = 32;
inline constexpr char kResourceSectionName[] = ".qv_resources";

// A type or a name: a number from 1 to 0xFFFF, or a non-empty text.
struct ResourceKey {
    WORD number = 0;
    std::wstring text;

    static ResourceKey Number(WORD value) { return {value, {}}; }
    static ResourceKey Text(std::wstring value) { return {0, std::move(value)}; }
    bool IsNumber() const { return text.empty(); }
};

// Orders keys as the directory does: numbers first, ascending, then texts by their upper-case
// form. Negative, zero or positive, like a three-way comparison. Texts that differ only in case
// compare equal.
int CompareResourceKeys(WORD numberA, std::wstring_view textA, WORD numberB, std::wstring_view textB);

struct PackResource {
    ResourceKey type;
    ResourceKey name;
    std::vector<std::uint8_t> data;
};

// The pack holding `resources` and the version block `versionBlock` (may be empty). Resources
// are sorted here, so the output depends only on the set given. Fails (nullopt, with `error`
// set) when two resources share a type and name, or a key is malformed.
std::optional<std::vector<std::uint8_t>> EncodeResourcePack(std::vector<PackResource> resources,
                                                            std::span<const std::uint8_t> versionBlock,
                                                            std::string& error);

// A checked view of a pack lying in memory the caller keeps (4-byte aligned).
class ResourcePackView {
public:
    struct Entry {
        WORD typeNumber = 0;
        std::wstring_view typeText;
        WORD nameNumber = 0;
        std::wstring_view nameText;
        std::span<const std::uint8_t> data;
    };

    // A view of `bytes` when they hold a valid pack; nullopt otherwise. Bytes past the pack's
    // stated length (section padding) are ignored.
    static std::optional<ResourcePackView> Open(std::span<const std::uint8_t> bytes);

    // The entry of `type` and `name` (each a number when its text is empty), or null.
    const Entry* Find(WORD typeNumber, std::wstring_view typeText, WORD nameNumber, std::wstring_view nameText) const;
    // True when the pack has a resource of the type.
    bool HasType(WORD typeNumber, std::wstring_view typeText) const;

    std::span<const Entry> Entries() const { return m_entries; }
    std::span<const std::uint8_t> VersionBlock() const { return m_versionBlock; }
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::span<const std::uint8_t> m_versionBlock;
    std::vector<Entry> m_entries;
};

}
