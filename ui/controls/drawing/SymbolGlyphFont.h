#pragma once
// The font in which arrows and expand marks are drawn beside text: the symbol face "Marlett" with
// the text font's height value less one (a character height one pixel taller for the usual
// negative heights). Painting asks for it on every paint, so each thread keeps the fonts it made
// for the last few text fonts it saw.
#include "platform/base/Types.h"
#include "platform/gdi/LogFont.h"

namespace ui {

// The glyph font for the text font `text` (its escapement and orientation are kept, so a turned
// text font gives turned glyphs); null when the font cannot be made. The handle belongs to the
// calling thread's set and must not be deleted; it stays valid until that thread has asked for
// eight other text fonts, so select it for one drawing and ask again at the next.
HFONT GetSymbolGlyphFont(const LOGFONTW& text);

}
