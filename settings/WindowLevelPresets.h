#pragma once
// The stored form of window/level presets: one subkey per preset below
// "Modality Settings\<modality>\Presets", holding the texts "Window", "Level" (both "%.15g"),
// "Shape" (whole number), "WLType" (type name) and "Key" ("F<n>", empty for none).
#include <string>

namespace Settings {

struct StoredWindowLevelPreset {
    std::wstring name;
    double window = 0;
    double level = 0;
    double shape = 0; // stored truncated toward zero
    int key = 0;      // n of the function key Fn; 0 for none
    int functionType = 1; // 0 to 5: "", "WL", "LU", "LU_%", "WL_SUV", "LU_SUV"
};

enum class KeyScan { ClearDuplicates, Skip };

// Stores the preset below the modality ("???" for an empty one) and, when the modality's record
// is cached, puts it into the record under its name. Unless skipped, another stored preset of
// the modality that holds the same function key loses its stored key (its cached copy keeps it
// until the record is read again). A function type outside 0 to 5 is refused: nothing is cached
// or written and the result is false.
bool SaveWindowLevelPreset(const std::string& modality, const StoredWindowLevelPreset& preset, KeyScan keyScan);

// The type of a stored "WLType" text: 1 for an empty or unknown text.
int WindowLevelTypeFromText(const std::wstring& text);

// The shape as a whole number, the form it is stored in: truncated toward zero, a value past the
// integer range at its bound, NaN as 0.
int TruncatedShape(double shape);
}
