#pragma once
// The font and colour of the texts drawn over images ("Dynamic Text\Font"), and the built-in
// defaults the options dialog restores: two default fonts and the default corner texts of each
// view kind.
#include "settings/CachedGetters.h"
#include "settings/LogFont.h"

#include <string>

namespace Settings {

// The stored font, read once until ResetCache; a stored value that is not exactly 92 bytes long
// gives the default (Arial, height -11, weight 400). False only when `font` is null.
bool GetDynamicTextFont(LOGFONTW* font);
// Replaces the cached font and writes it as "LogFont".
bool SetDynamicTextFont(const LOGFONTW& font);

// "Color", white by default; cached until ResetCache. Always true.
bool GetDynamicTextFontColor(Colour& colour);

// The fonts the options dialog restores: Arial of height -12 for the overlay texts and of
// height -10 for the mammography texts, character set 1, weight 400. False only when `font`
// is null.
bool GetDefaultDynamicTextFont(LOGFONTW* font);
bool GetDefaultMammographyFont(LOGFONTW* font);

// The built-in corner text of a view kind at a column and row (0 to 2 each); empty when the
// view kind or the place has none.
std::wstring GetDefaultDynamicTextLine(const std::wstring& viewKind, int column, int row);

}
