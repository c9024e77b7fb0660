#pragma once
// A window/level preset of the modality settings in the form the views apply it, shared by the
// preset menus and the function keys so that both apply a stored preset alike.
#include "imagedata/WindowLevelPreset.h"
#include "settings/ModalitySettings.h"

#include <optional>
#include <string>

namespace frames {

// The stored name, window values (width, then centre) and kind; the stored shape number
// truncated as the store keeps it (a value past the integer range at its bound); the modality's grey-scale curve; the user kind for the plain or the subtracted
// display. Nothing when a stored window value is not a finite number: the user's settings may
// hold one, and no view could display it.
std::optional<ImageData::WindowLevelPreset> MakeStoredWindowLevelPreset(const Settings::ModalityPreset& stored,
                                                                        int curve, bool subtracted);
// The first stored preset of the modality, in list order, bound to function key `key`, and its
// grey-scale curve; false when none is.
bool FindFunctionKeyPreset(const std::string& modality, int key, Settings::ModalityPreset& found, int& curve);
}
