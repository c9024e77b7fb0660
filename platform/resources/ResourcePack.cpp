/*
 * Builds a resource pack as bytes, and opens such bytes as a view that answers lookups by type and
 * name. Encoding sorts the resources, refuses duplicates, writes header, version block and
 * directory, then appends the texts and data the directory points to. Open follows the same layout
 * back, checks it, and records entries that point into the caller's bytes instead of copying them.
 * Both sides order keys through CompareResourceKeys, and the binary searches in Find and HasType
 * rest on the order Open has verified.
 */
#include "platform/resources/ResourcePack.h"

#include "platform/resources/PackBytes.h"
#include "platform/resources/VersionBlock.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <tuple>

namespace platform {

namespace {

// Offsets within the header.
constexpr std::size_t kTotalLength = 8;
constexpr std::size_t kVersionOffset = 12;
constexpr std::size_t kVersionLength = 16;
constexpr std::size_t kDirectoryOffset = 20;
constexpr std::size_t kEntryCount = 24;

void SetU32(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Appends by size and copy (GCC 12 warns wrongly about inserting a span into a vector here).
void Append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes)
{
    // An empty span may carry a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (bytes.empty())
        return;
    const std::size_t at = out.size();
    out.resize(at + bytes.size());
    std::memcpy(out.data() + at, bytes.data(), bytes.size());
}

// Counts from the start of the vector, so whatever is appended next gets an offset divisible by 4,
// as Open demands: 69 bytes grow to 72.
void PadTo4(std::vector<std::uint8_t>& out)
{
    while (out.size() % 4 != 0)
        out.push_back(0);
}

wint_t Fold(wchar_t c)
{
    return std::towupper(static_cast<wint_t>(c));
}

bool ValidKey(const ResourceKey& key)
{
    // An empty text makes the key a number, so an empty name with number 0 is refused here too. A
    // null inside a text is refused because Open accepts no zero code point before the terminator.
    if (key.IsNumber())
        return key.number != 0;
    return key.text.find(L'\0') == std::wstring::npos;
}

}

int CompareResourceKeys(WORD numberA, std::wstring_view textA, WORD numberB, std::wstring_view textB)
{
    const bool isNumberA = textA.empty();
    const bool isNumberB = textB.empty();
    if (isNumberA != isNumberB)
        return isNumberA ? -1 : 1;
    if (isNumberA)
        return numberA < numberB ? -1 : numberA > numberB ? 1 : 0;
    // The first differing folded character decides; without one, the shorter text comes first.
    // "abc" sorts before "ABD" because C is below D, and "ab" before "ABC".
    const std::size_t common = std::min(textA.size(), textB.size());
    for (std::size_t i = 0; i < common; ++i) {
        const wint_t a = Fold(textA[i]);
        const wint_t b = Fold(textB[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return textA.size() < textB.size() ? -1 : textA.size() > textB.size() ? 1 : 0;
}

std::optional<std::vector<std::uint8_t>> EncodeResourcePack(std::vector<PackResource> resources,
                                                            std::span<const std::uint8_t> versionBlock,
                                                            std::string& error)
{
    for (const PackResource& resource : resources) {
        if (!ValidKey(resource.type) || !ValidKey(resource.name)) {
            error = "a resource type or name is 0 or holds a null character";
            return std::nullopt;
        }
    }
    auto compare = [](const PackResource& a, const PackResource& b) {
        const int byType = CompareResourceKeys(a.type.number, a.type.text, b.type.number, b.type.text);
        if (byType != 0)
            return byType;
        return CompareResourceKeys(a.name.number, a.name.text, b.name.number, b.name.text);
    };
    // Texts equal but for case sort by their exact form, so the output does not depend on the
    // order given; such pairs are refused below anyway.
    std::sort(resources.begin(), resources.end(), [&](const PackResource& a, const PackResource& b) {
        const int order = compare(a, b);
        if (order != 0)
            return order < 0;
        return std::tie(a.type.text, a.name.text) < std::tie(b.type.text, b.name.text);
    });
    // The sort has made equal keys neighbours, so comparing adjacent pairs finds the duplicates.
    for (std::size_t i = 1; i < resources.size(); ++i) {
        if (compare(resources[i - 1], resources[i]) == 0) {
            error = "two resources share one type and name";
            return std::nullopt;
        }
    }

    std::vector<std::uint8_t> out(kResourcePackHeaderSize, 0);
    SetU32(out, 0, kResourcePackMagic);
    SetU32(out, 4, kResourcePackFormat);
    // Without a version block its offset and length both stay 0; Open refuses an offset that comes
    // with length 0. The length stored is the one before padding.
    if (!versionBlock.empty()) {
        SetU32(out, kVersionOffset, static_cast<std::uint32_t>(out.size()));
        SetU32(out, kVersionLength, static_cast<std::uint32_t>(versionBlock.size()));
        Append(out, versionBlock);
        PadTo4(out);
    }
    const std::size_t directory = out.size();
    SetU32(out, kDirectoryOffset, static_cast<std::uint32_t>(directory));
    SetU32(out, kEntryCount, static_cast<std::uint32_t>(resources.size()));
    // Space for the whole directory is taken before any text or data, so entry positions stay
    // fixed while the pack grows behind it. The zero fill also leaves number keys with text offset
    // and length 0, which Open requires of them. With no version block and one resource, the
    // directory sits at 32 and the first payload at 64.
    out.resize(directory + resources.size() * kResourcePackEntrySize, 0);

    auto putText = [&out](const std::wstring& text) {
        const auto offset = static_cast<std::uint32_t>(out.size());
        PutText(out, text);
        return offset;
    };
    for (std::size_t i = 0; i < resources.size(); ++i) {
        const PackResource& resource = resources[i];
        const std::size_t entry = directory + i * kResourcePackEntrySize;
        SetU32(out, entry, resource.type.number);
        if (!resource.type.IsNumber()) {
            // putText may make the vector reallocate; SetU32 works by reference and index, so no
            // pointer into the old storage is used.
            SetU32(out, entry + 4, putText(resource.type.text));
            SetU32(out, entry + 8, static_cast<std::uint32_t>(resource.type.text.size()));
        }
        SetU32(out, entry + 12, resource.name.number);
        if (!resource.name.IsNumber()) {
            SetU32(out, entry + 16, putText(resource.name.text));
            SetU32(out, entry + 20, static_cast<std::uint32_t>(resource.name.text.size()));
        }
        // Must follow the key texts, since the current size is where the data will start. The
        // length excludes padding: 5 bytes at 64 are recorded as 64 and 5, and the next item
        // starts at 72.
        SetU32(out, entry + 24, static_cast<std::uint32_t>(out.size()));
        SetU32(out, entry + 28, static_cast<std::uint32_t>(resource.data.size()));
        Append(out, resource.data);
        PadTo4(out);
    }
    // Offsets and lengths were narrowed to 32 bits as they were written above. In a pack that
    // passes this test they all fitted, so none was cut.
    if (out.size() > 0xFFFFFFFFu) {
        error = "the pack is larger than 4 GB";
        return std::nullopt;
    }
    SetU32(out, kTotalLength, static_cast<std::uint32_t>(out.size()));
    return out;
}

// Checks run from the outside in: header, version block, directory, each entry, and last the
// overlap of the regions collected on the way. The view and its entries refer to `bytes`, which
// must outlive them.
std::optional<ResourcePackView> ResourcePackView::Open(std::span<const std::uint8_t> bytes)
{
    // The size comes first because the reads below need a full header. The alignment matters
    // because key texts are handed out in place as wchar_t pointers.
    if (bytes.size() < kResourcePackHeaderSize || reinterpret_cast<std::uintptr_t>(bytes.data()) % 4 != 0)
        return std::nullopt;
    if (GetU32(bytes, 0) != kResourcePackMagic || GetU32(bytes, 4) != kResourcePackFormat)
        return std::nullopt;
    const std::uint64_t total = GetU32(bytes, kTotalLength);
    if (total > bytes.size() || total < kResourcePackHeaderSize || total % 4 != 0)
        return std::nullopt;
    for (std::size_t reserved = 28; reserved < kResourcePackHeaderSize; reserved += 4) {
        if (GetU32(bytes, reserved) != 0)
            return std::nullopt;
    }
    const std::span<const std::uint8_t> pack = bytes.first(total);

    // Every part of the pack is a region; each must lie inside the pack, start on a 4-byte
    // boundary, and overlap no other.
    struct Region {
        std::uint64_t begin;
        std::uint64_t end;
    };
    std::vector<Region> regions{{0, kResourcePackHeaderSize}};
    auto addRegion = [&](std::uint64_t offset, std::uint64_t length) {
        // Testing the offset against `total` first keeps `total - offset` from wrapping. With
        // total 96, offset 64 and length 40 fail, as only 32 bytes remain. A zero length is
        // accepted, even at the very end.
        if (offset % 4 != 0 || offset > total || length > total - offset)
            return false;
        regions.push_back({offset, offset + length});
        return true;
    };

    ResourcePackView view;
    view.m_bytes = pack;
    const std::uint64_t versionOffset = GetU32(pack, kVersionOffset);
    const std::uint64_t versionLength = GetU32(pack, kVersionLength);
    if (versionLength != 0) {
        if (!addRegion(versionOffset, versionLength))
            return std::nullopt;
        std::uint32_t stated = 0;
        const auto block = pack.subspan(versionOffset, versionLength);
        // CheckVersionBlock tolerates bytes after the block's own total; here the two lengths must
        // agree exactly.
        if (!CheckVersionBlock(block, stated) || stated != versionLength)
            return std::nullopt;
        view.m_versionBlock = block;
    } else if (versionOffset != 0) {
        return std::nullopt;
    }

    const std::uint64_t directory = GetU32(pack, kDirectoryOffset);
    const std::uint64_t count = GetU32(pack, kEntryCount);
    if (!addRegion(directory, count * kResourcePackEntrySize))
        return std::nullopt;

    // A key's text: its code points and a terminator, none of them null or beyond Unicode.
    auto readKey = [&](std::uint64_t entry, WORD& number, std::wstring_view& text) {
        const std::uint32_t value = GetU32(pack, entry);
        const std::uint64_t textOffset = GetU32(pack, entry + 4);
        const std::uint64_t textLength = GetU32(pack, entry + 8);
        // A zero text length marks a number key; `text` then stays empty, which is how
        // CompareResourceKeys recognises a number.
        if (textLength == 0) {
            if (value == 0 || value > 0xFFFF || textOffset != 0)
                return false;
            number = static_cast<WORD>(value);
            return true;
        }
        // The region includes the terminator: 4 code points take 20 bytes. addRegion is also the
        // bounds check for the reads below, so it has to come before them.
        if (value != 0 || !addRegion(textOffset, (textLength + 1) * 4))
            return false;
        for (std::uint64_t i = 0; i < textLength; ++i) {
            const std::uint32_t c = GetU32(pack, textOffset + i * 4);
            if (c == 0 || c > 0x10FFFF)
                return false;
        }
        if (GetU32(pack, textOffset + textLength * 4) != 0)
            return false;
        text = {reinterpret_cast<const wchar_t*>(pack.data() + textOffset), static_cast<std::size_t>(textLength)};
        return true;
    };

    // The directory is known to fit by now, so `count` is at most total / 32 and the reservation
    // stays in proportion to the pack's size.
    view.m_entries.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t entry = directory + i * kResourcePackEntrySize;
        Entry decoded;
        if (!readKey(entry, decoded.typeNumber, decoded.typeText) ||
            !readKey(entry + 12, decoded.nameNumber, decoded.nameText))
            return std::nullopt;
        const std::uint64_t dataOffset = GetU32(pack, entry + 24);
        const std::uint64_t dataLength = GetU32(pack, entry + 28);
        if (!addRegion(dataOffset, dataLength))
            return std::nullopt;
        decoded.data = pack.subspan(dataOffset, dataLength);
        // Strictly rising neighbours prove the whole list sorted and free of duplicates, which the
        // binary searches need.
        if (!view.m_entries.empty()) {
            const Entry& previous = view.m_entries.back();
            int order = CompareResourceKeys(previous.typeNumber, previous.typeText, decoded.typeNumber, decoded.typeText);
            if (order == 0)
                order = CompareResourceKeys(previous.nameNumber, previous.nameText, decoded.nameNumber, decoded.nameText);
            if (order >= 0) // out of order, or a second resource of one type and name
                return std::nullopt;
        }
        view.m_entries.push_back(decoded);
    }

    // Once sorted, comparing neighbours is enough. Ordering by end as well puts an empty region
    // before a longer one at the same offset: {64, 64} then {64, 69} passes, while the reverse
    // would be refused. Two entries therefore cannot share the same non-empty data.
    std::sort(regions.begin(), regions.end(),
              [](const Region& a, const Region& b) { return std::tie(a.begin, a.end) < std::tie(b.begin, b.end); });
    for (std::size_t i = 1; i < regions.size(); ++i) {
        if (regions[i].begin < regions[i - 1].end)
            return std::nullopt;
    }
    return view;
}

// The wanted keys reach the comparison through the lambda's captures; the 0 given to lower_bound
// is only a placeholder. The result points into m_entries, so it must not be used after the view
// is gone.
const ResourcePackView::Entry* ResourcePackView::Find(WORD typeNumber, std::wstring_view typeText, WORD nameNumber,
                                                      std::wstring_view nameText) const
{
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), 0, [&](const Entry& entry, int) {
        int order = CompareResourceKeys(entry.typeNumber, entry.typeText, typeNumber, typeText);
        if (order == 0)
            order = CompareResourceKeys(entry.nameNumber, entry.nameText, nameNumber, nameText);
        return order < 0;
    });
    if (found == m_entries.end() ||
        CompareResourceKeys(found->typeNumber, found->typeText, typeNumber, typeText) != 0 ||
        CompareResourceKeys(found->nameNumber, found->nameText, nameNumber, nameText) != 0)
        return nullptr;
    return &*found;
}

bool ResourcePackView::HasType(WORD typeNumber, std::wstring_view typeText) const
{
    // Type is the first sort criterion, so entries of one type are adjacent and a comparison by
    // type alone still suits the sorted list.
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), 0, [&](const Entry& entry, int) {
        return CompareResourceKeys(entry.typeNumber, entry.typeText, typeNumber, typeText) < 0;
    });
    return found != m_entries.end() &&
           CompareResourceKeys(found->typeNumber, found->typeText, typeNumber, typeText) == 0;
}

}
