#pragma once
// A colour map turns grey values 0 to 255 into colours. Every map has a normal and an inverted
// form; a ColorMap value names a map and the form it selects, and is what views, stages, the
// settings and the images pass around. An empty value stands for "the modality's default".
#include "core/events/counted_base.h"
#include "core/events/intrusive_ptr.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>

namespace ColorMaps {

// Entry i is the colour of grey i. Each 32-bit entry holds 0x00RRGGBB, so that its bytes in
// memory read blue, green, red, 0: the pixel layout of 32-bit bitmaps and their colour tables,
// which painters copy the entries into unchanged.
static_assert(std::endian::native == std::endian::little, "colour entries assume a little-endian target");
using ColorTable = std::array<std::uint32_t, 256>;

struct ColorMapForm {
    ColorTable table{};
    std::string displayName;              // empty for fusion maps and maps made from a colour table
    const char* identifierText = nullptr; // for example "GRAYInv"; null for maps made from a table
    std::int32_t identifier = -1;         // -1 for maps made from a colour table
};

namespace detail {

// The two forms of one map. Tables and names never change after construction, so any thread
// reads them without a lock.
class InvertibleColorMap : public counted_base<InvertibleColorMap> {
public:
    InvertibleColorMap(ColorMapForm normal, ColorMapForm inverted);
    ~InvertibleColorMap() override;

    const ColorMapForm& GetForm(bool inverted) const { return inverted ? m_inverted : m_normal; }

protected:
    // Built-in maps live as long as the program: no release ever deletes them.
    void KeepForever() const { pin_forever(); }

private:
    ColorMapForm m_normal;
    ColorMapForm m_inverted;
};

}

struct ColorMap {
    utility::intrusive_ptr<detail::InvertibleColorMap> map; // may be empty
    bool inverted = false;                                  // selects the inverted form

    explicit operator bool() const { return map != nullptr; }
    // The selected form; null for an empty value.
    const ColorMapForm* GetForm() const { return map ? &map->GetForm(inverted) : nullptr; }
    // The selected form's identifier; -1 for an empty value.
    std::int32_t GetIdentifier() const;
    // The selected form's display name; empty for an empty value.
    std::string GetDisplayName() const;
    // The same map with the other form selected; an empty value stays empty.
    ColorMap Flipped() const { return ColorMap{map, !inverted}; }

    // Same map object and same form selection.
    friend bool operator==(const ColorMap& a, const ColorMap& b)
    {
        return a.map.get() == b.map.get() && a.inverted == b.inverted;
    }
};

}
