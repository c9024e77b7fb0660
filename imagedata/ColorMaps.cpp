/*
 * Builds the built-in colour tables from knots or per-entry formulas, pairs each with its reversed
 * table and keeps the resulting map objects for the whole run. The rows of kBuiltIns drive this:
 * row k describes the object at maps[k], and a look-up by identifier returns a ColorMap that
 * refers to that object and selects a form. The list functions only choose identifiers and their
 * order, so equal selections compare equal wherever they came from. CreateColorMap stands apart:
 * it makes a new, unpinned map on each call.
 */
#include "imagedata/ColorMaps.h"

#include <cstddef>
#include <initializer_list>
#include <map>
#include <utility>

namespace ColorMaps {
namespace {

// A point the channel passes through exactly. Indexes must rise from knot to knot, because Channel
// divides by their distance.
struct Knot {
    int index;
    int value;
};

// The choice shows only between knots; at a knot the division is exact and both give the knot's
// value.
enum class Rounding { Down, Nearest };

// Each channel must already lie in 0 to 255; a larger value would spill into the channel above it.
std::uint32_t Rgb(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red) << 16 | static_cast<std::uint32_t>(green) << 8 |
           static_cast<std::uint32_t>(blue);
}

// Integer division truncates towards zero, which would round falling segments up. In the green
// channel of PetTable, from {63, 128} to {128, 0}, grey 64 has rise -128 over span 65: the
// quotient is -1, corrected to -2, so the entry is 126.
int FloorDivide(int numerator, int denominator)
{
    const int quotient = numerator / denominator;
    return (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) ? quotient - 1 : quotient;
}

// One channel, linear between consecutive knots; the knots span 0 to 255.
std::array<int, 256> Channel(std::initializer_list<Knot> knots, Rounding rounding)
{
    std::array<int, 256> values{};
    const Knot* previous = knots.begin();
    for (const Knot* next = previous + 1; next != knots.end(); previous = next++) {
        const int span = next->index - previous->index;
        // Both ends are included, so an inner knot is written twice with the same value. Between
        // {85, 0} and {102, 50}, grey 86 has rise 50 over span 17: Down gives 2, while Nearest
        // gives floor(117 / 34) = 3.
        for (int i = previous->index; i <= next->index; ++i) {
            const int rise = (next->value - previous->value) * (i - previous->index);
            // Rounding to nearest with halves up is floor(x + 1/2) = floor((2 rise + span) / 2 span).
            values[static_cast<std::size_t>(i)] =
                previous->value + (rounding == Rounding::Down ? FloorDivide(rise, span)
                                                              : FloorDivide(2 * rise + span, 2 * span));
        }
    }
    return values;
}

ColorTable Stored(std::initializer_list<Knot> red, std::initializer_list<Knot> green,
                  std::initializer_list<Knot> blue, Rounding rounding)
{
    const auto r = Channel(red, rounding);
    const auto g = Channel(green, rounding);
    const auto b = Channel(blue, rounding);
    ColorTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = Rgb(r[i], g[i], b[i]);
    return table;
}

template <class Entry>
ColorTable Generated(Entry entry)
{
    ColorTable table{};
    for (int i = 0; i < 256; ++i)
        table[static_cast<std::size_t>(i)] = entry(i);
    return table;
}

// Grey i takes the colour of grey 255 - i, which is how the built-in maps get their inverted form.
ColorTable Reversed(const ColorTable& table)
{
    ColorTable reversed{};
    for (std::size_t i = 0; i < table.size(); ++i)
        reversed[i] = table[table.size() - 1 - i];
    return reversed;
}

ColorTable GreyTable()
{
    // The rise is 255 × i over a span of 255, so each channel is exactly i.
    return Stored({{0, 0}, {255, 255}}, {{0, 0}, {255, 255}}, {{0, 0}, {255, 255}}, Rounding::Down);
}

ColorTable HotIronTable()
{
    // The neighbouring red knots at 127 and 128 keep the slope at exactly 2. With {128, 255}
    // alone, grey 1 would be 255 / 128 rounded down, that is 1 instead of 2.
    return Stored({{0, 0}, {127, 254}, {128, 255}, {255, 255}}, {{0, 0}, {128, 0}, {255, 255}},
                  {{0, 0}, {191, 0}, {254, 252}, {255, 255}}, Rounding::Down);
}

ColorTable PetTable()
{
    return Stored({{0, 0}, {64, 1}, {106, 85}, {192, 255}, {255, 255}}, {{0, 0}, {63, 128}, {128, 0}, {255, 255}},
                  {{0, 0}, {128, 255}, {129, 252}, {192, 0}, {255, 255}}, Rounding::Down);
}

ColorTable Pet2Table()
{
    return Stored({{0, 0},
                   {15, 170},
                   {31, 85},
                   {63, 255},
                   {79, 255},
                   {95, 170},
                   {111, 170},
                   {127, 0},
                   {143, 85},
                   {159, 0},
                   {255, 0}},
                  {{0, 0}, {63, 0}, {111, 255}, {159, 255}, {191, 85}, {217, 0}, {255, 0}},
                  {{0, 0}, {15, 85}, {31, 0}, {127, 0}, {143, 85}, {159, 255}, {217, 255}, {255, 170}},
                  Rounding::Down);
}

ColorTable HotMetalTable()
{
    return Stored({{0, 0}, {85, 0}, {102, 50}, {119, 90}, {153, 190}, {170, 255}, {255, 255}},
                  {{0, 0}, {119, 0}, {238, 224}, {255, 255}},
                  {{0, 0},
                   {17, 33},
                   {42, 83},
                   {43, 84},
                   {76, 149},
                   {93, 183},
                   {94, 184},
                   {102, 200},
                   {119, 150},
                   {136, 50},
                   {153, 0},
                   {170, 0},
                   {238, 200},
                   {255, 255}},
                  Rounding::Nearest);
}

ColorTable RainbowTable()
{
    return Generated([](int i) {
        // Five sectors of 51 greys, with `a` running from 0 to 250 inside each. Grey 60 is in
        // sector 1 at offset 9, so a = 2304 / 51 = 45 and the colour is (210, 255, 0). Grey 255
        // starts a sixth sector and takes the default case.
        const int a = (256 * (i % 51)) / 51;
        switch (i / 51) {
        case 0: return Rgb(255, a, 0);
        case 1: return Rgb(255 - a, 255, 0);
        case 2: return Rgb(0, 255, a);
        case 3: return Rgb(0, 255 - a, 255);
        case 4: return Rgb(a, 0, 255);
        default: return Rgb(255, 0, 255);
        }
    });
}

ColorTable Rainbow2Table()
{
    // The ranges are tested in rising order, so each test needs only its upper end, and each
    // formula counts from the first grey of its range. Grey 76 is 20 steps into the range from 56:
    // green is 200 + 1100 / 40 = 227 and blue 255 - 5100 / 40 = 128.
    return Generated([](int i) {
        if (i <= 15)
            return Rgb(0, 0, (255 * i) / 16);
        if (i <= 55)
            return Rgb(0, 5 * (i - 16), 255);
        if (i <= 95)
            return Rgb(0, 200 + (55 * (i - 56)) / 40, 255 - (255 * (i - 56)) / 40);
        if (i <= 115)
            return Rgb((176 * (i - 96)) / 20, 255, 0);
        if (i <= 139)
            return Rgb(176 + (80 * (i - 116)) / 24, 255, 0);
        if (i <= 183)
            return Rgb(255, 255 - (128 * (i - 140)) / 44, 0);
        if (i <= 215)
            return Rgb(255, 128 - 4 * (i - 184), 0);
        if (i <= 223)
            return Rgb(255, 0, (63 * (i - 216)) / 8);
        if (i <= 254)
            return Rgb(255, 8 * (i - 224), 63 + 6 * (i - 224));
        // Grey 254 comes out as (255, 240, 243), so pure white needs its own entry.
        return Rgb(255, 255, 255);
    });
}

// The lower half runs from light blue down to black, the upper half up the hot iron reds.
std::uint32_t SubFusionEntry(int i)
{
    // The formula below would give blue 256 here, which does not fit in a channel.
    if (i == 0)
        return Rgb(0, 128, 255);
    if (i < 128)
        return Rgb(0, 128 - i, 256 - 2 * i);
    // Grey 128 is black, and doubling reaches only 254 at grey 255, so the last entry is set to
    // full red.
    return i == 255 ? Rgb(255, 0, 0) : Rgb(2 * (i - 128), 0, 0);
}

// A map of the program's own, alive for the whole run.
class Persistent final : public detail::InvertibleColorMap {
public:
    Persistent(ColorMapForm normal, ColorMapForm inverted)
        : InvertibleColorMap(std::move(normal), std::move(inverted))
    {
        // Pinned during construction, before any ColorMap can take and release a reference.
        KeepForever();
    }
};

// `displayName` becomes a std::string and so must not be null, whereas `identifierText` is kept as
// a pointer and must outlive the map, as the string literals in kBuiltIns do.
ColorMapForm Form(ColorTable table, std::int32_t identifier, const char* identifierText, const char* displayName)
{
    return ColorMapForm{table, displayName, identifierText, identifier};
}

// With `inverted` at -1 both inverted texts are null, so Form must not be called with them.
struct BuiltInMap {
    std::int32_t normal;
    const char* normalText;
    const char* normalName;
    std::int32_t inverted; // -1: the map has one form only
    const char* invertedText;
    const char* invertedName;
    // Builds the normal form's table; the inverted one is derived from it.
    ColorTable (*table)();
};

// The A and B maps of a pair complement each other: added at the same grey they give a near
// neutral grey. For i = 101, (101, 50, 0) plus (0, 50, 101) is (101, 100, 101).
ColorTable Fusion1A() { return Generated([](int i) { return Rgb(i, i / 2, 0); }); }
ColorTable Fusion1B() { return Generated([](int i) { return Rgb(0, i / 2, i); }); }
ColorTable Fusion2A() { return Generated([](int i) { return Rgb(i, 0, i / 2); }); }
ColorTable Fusion2B() { return Generated([](int i) { return Rgb(0, i, i / 2); }); }
ColorTable Fusion3A() { return Generated([](int i) { return Rgb(i / 2, i, 0); }); }
ColorTable Fusion3B() { return Generated([](int i) { return Rgb(i / 2, 0, i); }); }
ColorTable SubFusion1() { return Generated(SubFusionEntry); }
// Keeps the lower half of SubFusion1 and makes the upper half black; SubFusion3 does the reverse.
ColorTable SubFusion2() { return Generated([](int i) { return i < 128 ? SubFusionEntry(i) : 0u; }); }
ColorTable SubFusion3() { return Generated([](int i) { return i < 128 ? 0u : SubFusionEntry(i); }); }
ColorTable SubFusion4()
{
    return Generated([](int i) {
        if (i < 128)
            return 0u;
        // Runs from 0 at grey 128 to 254 at grey 255, where green is raised to 255; red and blue
        // follow at a quarter, up to 63.
        const int t = 2 * (i - 128);
        return Rgb(t / 4, i == 255 ? 255 : t, t / 4);
    });
}

// In the order of the maps' lookup positions below.
constexpr BuiltInMap kBuiltIns[] = {
    {0, "GRAY", "Gray", 3, "GRAYInv", "Gray (inv.)", GreyTable},
    {1, "PET2", "PET 2", 4, "PET2Inv", "PET 2 (inv.)", Pet2Table},
    {2, "HotIron", "Hot iron", 5, "HotIronInv", "Hot iron (inv.)", HotIronTable},
    {6, "RAINBOW", "Rainbow", 7, "RAINBOWInv", "Rainbow (inv.)", RainbowTable},
    {8, "HotMetalBlue", "Hot metal", 9, "HotMetalBlueInv", "Hot metal (inv.)", HotMetalTable},
    {10, "RAINBOW2", "Rainbow 2", 11, "RAINBOW2Inv", "Rainbow 2 (inv.)", Rainbow2Table},
    {14, "PET", "PET", 15, "PETInv", "PET (inv.)", PetTable},
    {16, "SUB_FUSION1", "", -1, nullptr, nullptr, SubFusion1},
    {17, "SUB_FUSION2", "", -1, nullptr, nullptr, SubFusion2},
    {18, "SUB_FUSION3", "", -1, nullptr, nullptr, SubFusion3},
    {19, "SUB_FUSION4", "", -1, nullptr, nullptr, SubFusion4},
    {66, "FUSION1A", "", 67, "FUSION1AInv", "", Fusion1A},
    {68, "FUSION1B", "", 69, "FUSION1BInv", "", Fusion1B},
    {70, "FUSION2A", "", 71, "FUSION2AInv", "", Fusion2A},
    {72, "FUSION2B", "", 73, "FUSION2BInv", "", Fusion2B},
    {74, "FUSION3A", "", 75, "FUSION3AInv", "", Fusion3A},
    {76, "FUSION3B", "", 77, "FUSION3BInv", "", Fusion3B},
};
// Also sizes the array of map objects, so a new row needs no second count. Its identifiers must be
// unused, since both look-ups keep the first row for a repeated one.
constexpr std::size_t kBuiltInCount = std::size(kBuiltIns);

struct BuiltInMaps {
    BuiltInMaps()
    {
        for (std::size_t k = 0; k < kBuiltInCount; ++k) {
            const BuiltInMap& m = kBuiltIns[k];
            const ColorTable table = m.table();
            ColorMapForm normal = Form(table, m.normal, m.normalText, m.normalName);
            // A sub-fusion map carries one form twice.
            ColorMapForm inverted = m.inverted < 0 ? normal
                                                   : Form(Reversed(table), m.inverted, m.invertedText, m.invertedName);
            maps[k] = new Persistent(std::move(normal), std::move(inverted));
        }
    }
    // Never deleted: the maps are pinned, and handing them out after exit began must stay safe.
    std::array<Persistent*, kBuiltInCount> maps{};
};

// The local static is built once, by whichever comes first: the initialiser below or a call from
// another static initialiser. Later callers on any thread get the same object.
const BuiltInMaps& GetBuiltIns()
{
    static const BuiltInMaps* const builtIns = new BuiltInMaps();
    return *builtIns;
}

// Made while the program starts, before any window exists.
[[maybe_unused]] const BuiltInMaps& g_builtInsAtStart = GetBuiltIns();

// Searches normal identifiers only: 8 finds row 4, but 9, its inverted form, gives an empty value.
// The inverted form is chosen with the flag.
ColorMap BuiltIn(std::int32_t normalIdentifier, bool inverted = false)
{
    for (std::size_t k = 0; k < kBuiltInCount; ++k) {
        if (kBuiltIns[k].normal == normalIdentifier)
            return ColorMap{GetBuiltIns().maps[k], inverted};
    }
    return {};
}

// Keeps the given order. An identifier that is no row's normal one would yield an empty entry, not
// a shorter list.
std::vector<ColorMap> MapsOf(std::initializer_list<std::pair<std::int32_t, bool>> forms)
{
    std::vector<ColorMap> list;
    list.reserve(forms.size());
    for (const auto& [identifier, inverted] : forms)
        list.push_back(BuiltIn(identifier, inverted));
    return list;
}

}

// Accepts identifiers of either form: 9 gives the map of row 4 with the inverted form selected,
// and 12, which no row uses, gives an empty value. The look-up map is built on the first call and
// is constant afterwards, so concurrent searches need no lock.
ColorMap GetColorMap(std::int32_t identifier)
{
    // Thirty entries: both forms of the thirteen two-form maps, the normal form of the four
    // sub-fusion maps.
    static const std::map<std::int32_t, ColorMap> lookup = [] {
        std::map<std::int32_t, ColorMap> entries;
        for (std::size_t k = 0; k < kBuiltInCount; ++k) {
            const BuiltInMap& m = kBuiltIns[k];
            entries.emplace(m.normal, ColorMap{GetBuiltIns().maps[k], false});
            if (m.inverted >= 0)
                entries.emplace(m.inverted, ColorMap{GetBuiltIns().maps[k], true});
        }
        return entries;
    }();
    const auto found = lookup.find(identifier);
    return found != lookup.end() ? found->second : ColorMap{};
}

// Each normal form is followed directly by its inverted form.
std::vector<ColorMap> GetColorMapList()
{
    return MapsOf({{0, false},
                   {0, true},
                   {2, false},
                   {2, true},
                   {14, false},
                   {14, true},
                   {8, false},
                   {8, true},
                   {1, false},
                   {1, true},
                   {6, false},
                   {6, true},
                   {10, false},
                   {10, true}});
}

std::vector<ColorMap> GetFusionColorMapList()
{
    return MapsOf({{66, false}, {68, false}, {70, false}, {72, false}, {74, false}, {76, false}});
}

// Position by position this is the partner of GetFusionColorMapList: 66 there, 68 here. The two
// orders and the pairs in GetPartnerColorMap must change together.
std::vector<ColorMap> GetFusedColorMapList()
{
    // The fused series takes the partner of the base series' map.
    return MapsOf({{68, false}, {66, false}, {72, false}, {70, false}, {76, false}, {74, false}});
}

// The default comes first even when it is empty or also occurs in the list, so the positions of
// the other entries are one higher than in GetColorMapList.
std::vector<ColorMap> WithDefaultEntry(const ColorMap& defaultMap)
{
    std::vector<ColorMap> maps{defaultMap};
    for (const ColorMap& map : GetColorMapList())
        maps.push_back(map);
    return maps;
}

std::vector<ColorMap> GetSubFusionColorMapList()
{
    return MapsOf({{16, false}, {17, false}, {18, false}, {19, false}});
}

// Knows only the normal identifiers of the fusion maps. An inverted one such as 67 gives an empty
// value, so pass the map through NormalizeFusionColorMap first.
ColorMap GetPartnerColorMap(std::int32_t identifier)
{
    switch (identifier) {
    case 66: return BuiltIn(68);
    case 68: return BuiltIn(66);
    case 70: return BuiltIn(72);
    case 72: return BuiltIn(70);
    case 74: return BuiltIn(76);
    case 76: return BuiltIn(74);
    default: return {};
    }
}

// The odd identifiers 67 to 77 are the inverted fusion forms, so flipping 67 selects 66. Any other
// value, including an inverted grey map or an empty one, comes back unchanged.
ColorMap NormalizeFusionColorMap(const ColorMap& map)
{
    switch (map.GetIdentifier()) {
    case 67:
    case 69:
    case 71:
    case 73:
    case 75:
    case 77: return map.Flipped();
    default: return map;
    }
}

// `entries` must hold at least `count` colours; they are copied, so the caller keeps its array.
// The map is deleted with its last reference, and two calls with the same colours give maps that
// compare unequal.
ColorMap CreateColorMap(std::uint32_t count, const std::uint32_t* entries)
{
    // The spreading below reads entry 0 at least; with no entries there is nothing to spread.
    if (count == 0 || entries == nullptr)
        return {};
    // Stretches or thins the entries over 256 greys, rounding to the nearest one. With 16 entries
    // the step is 15 / 255, so grey 8 (0.47) takes entry 0 and grey 9 (0.53) entry 1. One entry
    // gives step 0 and a uniform map; 256 entries are taken one to one.
    const double step = (static_cast<double>(count) - 1.0) / 255.0;
    ColorTable normal{};
    ColorTable inverted{};
    for (std::size_t i = 0; i < normal.size(); ++i) {
        // Grey 255 lands on count - 1, so the index stays inside the array.
        const auto k = static_cast<std::size_t>(static_cast<double>(i) * step + 0.5);
        normal[i] = entries[k];
        inverted[normal.size() - 1 - i] = entries[k];
    }
    // Both forms carry -1, the same as an empty value's identifier; test the ColorMap itself to
    // tell them apart.
    return ColorMap{new detail::InvertibleColorMap(ColorMapForm{normal, {}, nullptr, -1},
                                                   ColorMapForm{inverted, {}, nullptr, -1}),
                    false};
}

}
