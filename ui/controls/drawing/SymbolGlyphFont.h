#pragma once
// The font in which arrows and expand marks are drawn beside text: the symbol face "Marlett" at
// the text font's size less one unit, so that the glyph sits inside the text's line. Painting
// asks for it on every paint, so each thread keeps the fonts it made for the text fonts it saw.
#include "platform/base/Types.h"
#include "platform/gdi/LogFont.h"

namespace ui {

// The glyph font for the text font `text` (its escapement and orientation are kept, so a turned
// text font gives turned glyphs); null when the font cannot be made. The handle stays valid on
// the calling thread until that thread ends; it must not be deleted.
HFONT GetSymbolGlyphFont(const LOGFONTW& text);

}
