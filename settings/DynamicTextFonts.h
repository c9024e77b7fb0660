#pragma once
// The font and colour of the texts drawn over images ("Dynamic Text\Font"). The built-in
// defaults the options dialog restores are in DynamicTextDefaults.h.
#include "settings/CachedGetters.h"
#include "settings/DynamicTextDefaults.h"
#include "settings/LogFont.h"

#include <string>

namespace Settings {

// The stored font, read once until ResetCache; a stored value that is not exactly 92 bytes long
// gives the default (Arial, height -11, weight 400). False only when `font` is null.
bool GetDynamicTextFont(LOGFONTW* font);
// Replaces the cached font and writes it as "LogFont"; a null font changes nothing.
bool SetDynamicTextFont(const LOGFONTW& font);
void SetDynamicTextFont(const LOGFONTW* font);

// "Color", white by default; cached until ResetCache. Always true.
bool GetDynamicTextFontColor(Colour& colour);
// Caches the colour and writes it as 4 bytes.
void SetDynamicTextFontColor(Colour colour);

}
