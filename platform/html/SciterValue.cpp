/*
 * Implements value records whose data word either holds a number in place or is the address of a
 * heap-allocated string or entry list. Two private helpers carry the ownership: Free releases what
 * a record owns, with everything nested in it, and Copy builds an independent duplicate. The
 * public functions check their arguments, then use these two so that no two records ever share a
 * string or list. A setter replaces the old content of its record, so the record must have been
 * initialised first.
 */
#include "platform/html/SciterValue.h"

#include <wchar.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::html {

namespace {

using MapEntries = std::vector<std::pair<SciterValue, SciterValue>>;

// A string record may carry a zero word: it owns nothing and reads as the empty text. The word is
// therefore tested along with the type before it is used as an address.
bool OwnsText(const SciterValue& value)
{
    return value.t == kValueString && value.d != 0;
}

bool OwnsMap(const SciterValue& value)
{
    return value.t == kValueMap && value.d != 0;
}

std::wstring& Text(const SciterValue& value)
{
    return *reinterpret_cast<std::wstring*>(static_cast<std::uintptr_t>(value.d));
}

MapEntries& Entries(const SciterValue& value)
{
    return *reinterpret_cast<MapEntries*>(static_cast<std::uintptr_t>(value.d));
}

std::uint64_t Word(const void* owned)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owned));
}

// Keys and items are freed recursively before the list that holds them. The final reset zeroes the
// word, so freeing the same record again does nothing.
void Free(SciterValue& value)
{
    if (OwnsText(value)) {
        delete &Text(value);
    } else if (OwnsMap(value)) {
        MapEntries* entries = &Entries(value);
        for (auto& [key, item] : *entries) {
            Free(key);
            Free(item);
        }
        delete entries;
    }
    value = SciterValue{kValueUndefined, 0, 0};
}

SciterValue Copy(const SciterValue& source)
{
    // For a string or map the word copied here is still the source's address; the branches below
    // replace it with that of a new object. For the other types the plain copy is complete.
    SciterValue made{source.t, source.u, source.d};
    if (OwnsText(source)) {
        made.d = Word(new std::wstring(Text(source)));
    } else if (OwnsMap(source)) {
        auto entries = std::make_unique<MapEntries>();
        entries->reserve(Entries(source).size());
        for (const auto& [key, item] : Entries(source))
            entries->emplace_back(Copy(key), Copy(item));
        made.d = Word(entries.release());
    }
    return made;
}

// Units take part in the comparison, so a plain "a" and a symbol "a" are two different keys.
bool SameKey(const SciterValue& a, const SciterValue& b)
{
    const std::wstring empty;
    const std::wstring& left = OwnsText(a) ? Text(a) : empty;
    const std::wstring& right = OwnsText(b) ? Text(b) : empty;
    return a.u == b.u && left == right;
}

}

// The old content is overwritten without being freed, because a record that was never initialised
// holds arbitrary bits. A record already in use goes through ValueClear instead.
UINT ValueInit(SciterValue* value)
{
    if (value == nullptr)
        return kValueBadParameter;
    *value = SciterValue{kValueUndefined, 0, 0};
    return kValueOk;
}

UINT ValueClear(SciterValue* value)
{
    if (value == nullptr)
        return kValueBadParameter;
    Free(*value);
    return kValueOk;
}

UINT ValueCopy(SciterValue* destination, const SciterValue* source)
{
    if (destination == nullptr || source == nullptr)
        return kValueBadParameter;
    if (destination == source)
        return kValueOk;
    // The copy is made before the destination is freed, since the source may be an entry inside
    // the destination's own map.
    SciterValue made = Copy(*source);
    Free(*destination);
    *destination = made;
    return kValueOk;
}

UINT ValueStringData(const SciterValue* value, LPCWSTR* chars, UINT* length)
{
    if (value == nullptr || chars == nullptr)
        return kValueBadParameter;
    if (value->t != kValueString)
        return kValueBadType;
    static const wchar_t kEmpty[] = L"";
    *chars = OwnsText(*value) ? Text(*value).c_str() : kEmpty;
    if (length != nullptr)
        *length = OwnsText(*value) ? static_cast<UINT>(Text(*value).size()) : 0;
    return kValueOk;
}

UINT ValueStringDataSet(SciterValue* value, LPCWSTR chars, UINT length, UINT units)
{
    if (value == nullptr || (chars == nullptr && length > 0))
        return kValueBadParameter;
    if (units != kStringPlain && units != kStringError && units != kStringSymbol)
        return kValueBadParameter;
    // A length past the text's end would read beyond it.
    if (chars != nullptr && ::wcsnlen(chars, length) < length)
        return kValueBadParameter;
    // The new text is built before the old one is freed, so `chars` may point into this value's
    // own text.
    auto* text = new std::wstring(chars != nullptr ? chars : L"", length);
    Free(*value);
    *value = SciterValue{kValueString, units, Word(text)};
    return kValueOk;
}

UINT ValueIntData(const SciterValue* value, INT* data)
{
    if (value == nullptr || data == nullptr)
        return kValueBadParameter;
    if (value->t != kValueInteger && value->t != kValueBool)
        return kValueBadType;
    *data = static_cast<INT>(static_cast<std::int32_t>(value->d & 0xFFFFFFFFu));
    return kValueOk;
}

UINT ValueIntDataSet(SciterValue* value, INT data, UINT type, UINT units)
{
    if (value == nullptr || (type != kValueInteger && type != kValueBool))
        return kValueBadParameter;
    Free(*value);
    // A bool is stored as 0 or 1. The cast to 32 unsigned bits leaves the upper half of the word
    // zero: -1 is kept as 0x00000000FFFFFFFF, and ValueIntData turns the low half back into -1.
    const INT stored = type == kValueBool ? (data != 0 ? 1 : 0) : data;
    *value = SciterValue{type, units, static_cast<std::uint32_t>(stored)};
    return kValueOk;
}

UINT ValueSetValueToKey(SciterValue* value, const SciterValue* key, const SciterValue* item)
{
    if (value == nullptr || key == nullptr || item == nullptr || key->t != kValueString)
        return kValueBadParameter;
    if (value->t == kValueUndefined)
        *value = SciterValue{kValueMap, 0, Word(new MapEntries)};
    else if (value->t != kValueMap)
        return kValueBadParameter;
    if (value->d == 0)
        value->d = Word(new MapEntries);
    MapEntries& entries = Entries(*value);
    for (auto& [present, stored] : entries) {
        if (SameKey(present, *key)) {
            // Copied before the stored item is freed, as `item` may lie within it.
            SciterValue made = Copy(*item);
            Free(stored);
            stored = made;
            return kValueOk;
        }
    }
    entries.emplace_back(Copy(*key), Copy(*item));
    return kValueOk;
}

UINT ValueMapSize(const SciterValue* value)
{
    return value != nullptr && OwnsMap(*value) ? static_cast<UINT>(Entries(*value).size()) : 0;
}

// The size is zero for null and for anything but a map, so the index test alone covers those
// cases. The pointer leads into the entry list, and adding a new key may move the entries and
// leave it dangling.
const SciterValue* ValueMapKey(const SciterValue* value, UINT index)
{
    return index < ValueMapSize(value) ? &Entries(*value)[index].first : nullptr;
}

const SciterValue* ValueMapItem(const SciterValue* value, UINT index)
{
    return index < ValueMapSize(value) ? &Entries(*value)[index].second : nullptr;
}

}
