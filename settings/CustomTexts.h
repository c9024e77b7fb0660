#pragma once
// The user's custom text fields: each subkey of "Custom Text" names one field that shows the
// value of a chosen DICOM attribute in the overlay texts. The fields are loaded once into a map
// kept until ResetCache, guarded by the settings lock.
#include <cstdint>
#include <map>
#include <string>

namespace Settings {

struct CustomText {
    std::wstring Name;
    std::uint16_t Group = 0xFFFF;
    std::uint16_t Element = 0xFFFF;
    std::wstring Format;
};

// Keyed by the subkey name.
using CustomTextMap = std::map<std::wstring, CustomText>;

// Loads the map once per cache generation; every other function here calls it first.
void LoadCustomTexts();

// The field of that subkey name; a record with empty texts and the tag (0xFFFF, 0xFFFF) when
// there is none.
CustomText GetCustomText(const std::wstring& name);
void GetCustomTexts(CustomTextMap& texts);

// True when the given fields differ from the loaded ones in number, identifier, name, tag or
// format.
bool CustomTextsDiffer(const CustomTextMap& texts);

// Makes the store and the loaded map equal to the given fields: a field that is unchanged is
// not written, a changed or new one is written whole, and the subkey of a field no longer
// given is deleted with everything in it.
void SaveCustomTexts(const CustomTextMap& texts);

}
