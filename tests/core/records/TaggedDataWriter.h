#pragma once
// An encoder of tagged data buffers written for the tests, independently of the reader, with
// the smallest forms of every field.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace recordstest {

using Bytes = std::vector<std::uint8_t>;

inline void PutLittle(Bytes& out, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// One item: elements by tag, each raw bytes or a sequence of encoded items.
struct TdbItem {
    struct Element {
        bool sequence = false;
        Bytes data;                   // Data elements.
        std::vector<TdbItem> items;   // Sequences.
    };
    std::map<std::uint32_t, Element> elements;

    TdbItem& Data(std::uint32_t tag, Bytes bytes)
    {
        elements[tag] = Element{false, std::move(bytes), {}};
        return *this;
    }
    TdbItem& Int32(std::uint32_t tag, std::int32_t value)
    {
        Bytes b;
        PutLittle(b, static_cast<std::uint32_t>(value), 4);
        return Data(tag, b);
    }
    TdbItem& Text(std::uint32_t tag, const std::string& text) { return Data(tag, Bytes(text.begin(), text.end())); }
    TdbItem& Sequence(std::uint32_t tag, std::vector<TdbItem> items)
    {
        elements[tag] = Element{true, {}, std::move(items)};
        return *this;
    }

    Bytes Encode() const;
};

inline Bytes EncodeItemWithPrefix(const TdbItem& item)
{
    const Bytes content = item.Encode();
    Bytes out;
    const auto n = static_cast<std::uint32_t>(content.size());
    if (n <= 252)
        out.push_back(static_cast<std::uint8_t>(n));
    else if (n <= 0xFFFF) {
        out.push_back(253);
        PutLittle(out, n, 2);
    } else if (n <= 0xFFFFFF) {
        out.push_back(254);
        PutLittle(out, n, 3);
    } else {
        out.push_back(255);
        PutLittle(out, n, 4);
    }
    out.insert(out.end(), content.begin(), content.end());
    return out;
}

inline Bytes TdbItem::Encode() const
{
    Bytes out;
    std::uint32_t previous = 0;
    for (const auto& [tag, element] : elements) {
        Bytes data = element.data;
        if (element.sequence) {
            data.clear();
            for (const TdbItem& item : element.items) {
                const Bytes encoded = EncodeItemWithPrefix(item);
                data.insert(data.end(), encoded.begin(), encoded.end());
            }
        }
        const std::uint32_t delta = tag - previous;
        previous = tag;
        const int deltaWidth = delta <= 0xFF ? 1 : delta <= 0xFFFF ? 2 : delta <= 0xFFFFFF ? 3 : 4;
        const auto length = static_cast<std::uint32_t>(data.size());
        int code = 0;
        int lengthWidth = 0;
        if (length >= 1 && length <= 28)
            code = static_cast<int>(length) - 1;
        else if (length <= 0xFF) {
            code = 28;
            lengthWidth = 1;
        } else if (length <= 0xFFFF) {
            code = 29;
            lengthWidth = 2;
        } else if (length <= 0xFFFFFF) {
            code = 30;
            lengthWidth = 3;
        } else {
            code = 31;
            lengthWidth = 4;
        }
        out.push_back(static_cast<std::uint8_t>((element.sequence ? 0x80 : 0) | ((deltaWidth - 1) << 5) | code));
        PutLittle(out, delta, deltaWidth);
        PutLittle(out, length, lengthWidth);
        out.insert(out.end(), data.begin(), data.end());
    }
    return out;
}

// Fixed-seed generator for the damaged-input loops, so a failure can be reproduced.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : m_state(seed) {}
    std::uint32_t Next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    std::uint32_t Below(std::uint32_t bound) { return bound == 0 ? 0 : Next() % bound; }

private:
    std::uint32_t m_state;
};

// What a reader made of the variants of one sweep: the lengths of the strict prefixes of the
// input it took, and how many of the bit-flipped variants it took and refused.
struct SweepOutcome {
    std::vector<std::size_t> acceptedCuts;
    int acceptedFlips = 0;
    int refusedFlips = 0;
};

// Every strict prefix (truncation) of `valid`, then `flips` bit-flipped variants (some also cut),
// each in a block of its own exact size so that the sanitizer sees any read past its end.
// `load` answers whether the reader took the variant.
template <typename Load>
SweepOutcome SweepDamagedVariants(const Bytes& valid, std::uint32_t seed, int flips, Load load)
{
    SweepOutcome outcome;
    for (std::size_t cut = 0; cut < valid.size(); ++cut) {
        const Bytes variant(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(cut));
        if (load(variant))
            outcome.acceptedCuts.push_back(cut);
    }
    Lcg random(seed);
    for (int i = 0; i < flips; ++i) {
        Bytes variant = valid;
        const std::uint32_t count = 1 + random.Below(3);
        for (std::uint32_t k = 0; k < count && !variant.empty(); ++k)
            variant[random.Below(static_cast<std::uint32_t>(variant.size()))] ^= static_cast<std::uint8_t>(1u << random.Below(8));
        if (random.Below(4) == 0)
            variant.resize(random.Below(static_cast<std::uint32_t>(variant.size()) + 1));
        ++(load(variant) ? outcome.acceptedFlips : outcome.refusedFlips);
    }
    return outcome;
}

// The same sweep for a reader that only has to stay within the bytes.
template <typename Check>
void ForEachDamagedVariant(const Bytes& valid, std::uint32_t seed, int flips, Check check)
{
    SweepDamagedVariants(valid, seed, flips, [&check](const Bytes& variant) {
        check(variant);
        return true;
    });
}

}
