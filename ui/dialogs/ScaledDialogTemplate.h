#pragma once
// The rewriting of one stored dialog template to the interface's dialog font, and the point size
// that font has at an interface scale.
#include "platform/base/Types.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// What a new font block takes from the default interface font besides its size.
struct DialogFontTraits {
    WORD weight = 400;
    BYTE italic = 0;
    BYTE charset = 1; // DEFAULT_CHARSET
};

// The traits of the default GUI font, read from the stock object.
DialogFontTraits DefaultGuiFontTraits();

// The point size of the dialog font: 8 without an explicit interface scale (0), otherwise 8 at
// the scale and 96 dots per inch, shrunk by the screen's own dots per inch. A screen that
// answers no resolution counts as the standard one.
double DialogPointSize(double explicitScale, int dotsPerInch);
// The point size of the dialog font now: the interface's explicit scale on the screen's own dots
// per inch, which is read only when an explicit scale is set.
double CurrentDialogPointSize();

// The template's font as "MS Shell Dlg" at `pointSize` (rounded up unless within 0.001 above a
// whole number), with DS_SHELLFONT. A template already in that face keeps its bytes but for the
// style and the size; any other gets a new font block before its unchanged items. None when
// `stored` is no template that can be read within its bytes, or the copy would not be one.
std::optional<std::vector<std::uint8_t>> ScaleDialogTemplate(std::span<const std::uint8_t> stored, double pointSize,
                                                             const DialogFontTraits& traits);
