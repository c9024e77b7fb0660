#pragma once
// A table of resource symbols with an index by number and an index by name, both made at compile
// time: the records stay in their table order, and each index lists record positions in
// ascending order of its key (numbers as signed integers, names byte by byte, a name before every
// longer name that begins with it, upper and lower case apart). An index holds at most one record
// per key: when two records share a key, the one earlier in table order keeps it, and the later
// one is found by its other key only. Tables are constant data, read from any thread without a
// lock; nothing is allocated to make or read them.
#include "app/tables/ResourceSymbol.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// < 0, 0 or > 0 as `a` sorts before, with or after `b`, comparing unsigned bytes.
constexpr int CompareResourceSymbolNames(const char* a, const char* b) noexcept
{
    for (;; ++a, ++b) {
        const auto left = static_cast<unsigned char>(*a);
        const auto right = static_cast<unsigned char>(*b);
        if (left != right)
            return left < right ? -1 : 1;
        if (left == 0)
            return 0;
    }
}

// The two indexes of a table of N records: positions into the records, the first `...Count`
// of each array in use.
template <std::size_t N>
struct ResourceSymbolIndexes {
    std::array<std::uint16_t, N> byNumber{};
    std::size_t numberCount = 0;
    std::array<std::uint16_t, N> byName{};
    std::size_t nameCount = 0;
};

// Makes the indexes of `records`. Sorting at compile time is slow in the compiler, so the
// program's large tables come with indexes made by the generator instead, checked against
// this rule by AreResourceSymbolIndexesValid; small tables may use this at compile time.
template <std::size_t N>
constexpr ResourceSymbolIndexes<N> IndexResourceSymbols(const std::array<ResourceSymbol, N>& records)
{
    static_assert(N <= 0x10000, "positions are 16-bit");
    ResourceSymbolIndexes<N> indexes;
    for (std::size_t i = 0; i < N; ++i)
        indexes.byNumber[i] = indexes.byName[i] = static_cast<std::uint16_t>(i);
    // Equal keys keep table order, so the unique pass keeps the earlier record.
    const auto numberLess = [&](std::uint16_t a, std::uint16_t b) {
        return records[a].number != records[b].number ? records[a].number < records[b].number : a < b;
    };
    const auto nameLess = [&](std::uint16_t a, std::uint16_t b) {
        const int order = CompareResourceSymbolNames(records[a].name, records[b].name);
        return order != 0 ? order < 0 : a < b;
    };
    std::sort(indexes.byNumber.begin(), indexes.byNumber.end(), numberLess);
    std::sort(indexes.byName.begin(), indexes.byName.end(), nameLess);
    const auto sameNumber = [&](std::uint16_t a, std::uint16_t b) { return records[a].number == records[b].number; };
    const auto sameName = [&](std::uint16_t a, std::uint16_t b) {
        return CompareResourceSymbolNames(records[a].name, records[b].name) == 0;
    };
    indexes.numberCount = static_cast<std::size_t>(
        std::unique(indexes.byNumber.begin(), indexes.byNumber.end(), sameNumber) - indexes.byNumber.begin());
    indexes.nameCount = static_cast<std::size_t>(
        std::unique(indexes.byName.begin(), indexes.byName.end(), sameName) - indexes.byName.begin());
    return indexes;
}

namespace resource_symbol_detail {

// True when `index` lists each key of `records` exactly once, in ascending order, with the
// position of the first record in table order that carries it. `Compare` gives < 0, 0 or > 0.
template <std::size_t N, typename Compare>
constexpr bool IsIndexValid(const std::array<ResourceSymbol, N>& records, const std::array<std::uint16_t, N>& index,
                            std::size_t count, Compare compare)
{
    if (count > N)
        return false;
    std::array<bool, N> listed{};
    for (std::size_t i = 0; i < count; ++i) {
        if (index[i] >= N || listed[index[i]])
            return false;
        listed[index[i]] = true;
        if (i > 0 && compare(records[index[i - 1]], records[index[i]]) >= 0)
            return false;
    }
    // Every record left out shares its key with a listed record that comes before it.
    for (std::size_t position = 0; position < N; ++position) {
        if (listed[position])
            continue;
        const auto* const end = index.data() + count;
        const auto* const found = std::lower_bound(index.data(), end, position, [&](std::uint16_t entry, std::size_t key) {
            return compare(records[entry], records[key]) < 0;
        });
        if (found == end || compare(records[*found], records[position]) != 0 || *found > position)
            return false;
    }
    return true;
}

}

// True when `indexes` are what IndexResourceSymbols makes of `records`.
template <std::size_t N>
constexpr bool AreResourceSymbolIndexesValid(const std::array<ResourceSymbol, N>& records,
                                             const ResourceSymbolIndexes<N>& indexes)
{
    const auto byNumber = [](const ResourceSymbol& a, const ResourceSymbol& b) {
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    };
    const auto byName = [](const ResourceSymbol& a, const ResourceSymbol& b) {
        return CompareResourceSymbolNames(a.name, b.name);
    };
    return resource_symbol_detail::IsIndexValid(records, indexes.byNumber, indexes.numberCount, byNumber)
        && resource_symbol_detail::IsIndexValid(records, indexes.byName, indexes.nameCount, byName);
}

class ResourceSymbolTable {
public:
    // `records` and `indexes` must outlive the table (static data).
    template <std::size_t N>
    constexpr ResourceSymbolTable(const std::array<ResourceSymbol, N>& records, const ResourceSymbolIndexes<N>& indexes)
        : m_records(records)
        , m_byNumber(indexes.byNumber.data(), indexes.numberCount)
        , m_byName(indexes.byName.data(), indexes.nameCount)
    {
    }

    // The number of the symbol named `name`, exactly; 0 when none is (or for a null name).
    std::int32_t FindNumber(const char* name) const noexcept;
    // The name of the symbol numbered `number`; null when none is.
    const char* FindName(std::int32_t number) const noexcept;

    // The records in table order, including any left out of an index.
    constexpr std::span<const ResourceSymbol> Records() const noexcept { return m_records; }

private:
    std::span<const ResourceSymbol> m_records;
    std::span<const std::uint16_t> m_byNumber;
    std::span<const std::uint16_t> m_byName;
};
