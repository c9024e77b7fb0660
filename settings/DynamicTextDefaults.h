#pragma once
// The built-in corner texts of every view kind and the two built-in overlay fonts, which the
// options dialog restores and the corner-text loader writes into an empty profile. The table is
// built on first use in each cache generation (ResetCache drops it) under the settings lock.
#include "settings/LogFont.h"

#include <string>

namespace Settings {

// Arial of that height, weight 400 and character set 1, every other field 0.
LOGFONTW MakeArialFont(LONG height);

// Fills the table once per cache generation; every function below calls it first. Marks the
// table built before it enters anything, so that the entries it makes through
// AddDefaultDynamicTextLine do not start it again.
void BuildDefaultDynamicTexts();

// The built-in corner text of a view kind at a column and row (0 to 2 each); empty when the
// view kind or the place has none.
std::wstring GetDefaultDynamicTextLine(const std::wstring& viewKind, int column, int row);

// Arial of height -12 for the overlay texts and of height -10 for the mammography texts,
// character set 1, weight 400, every other field 0. False only when `font` is null.
bool GetDefaultDynamicTextFont(LOGFONTW* font);
bool GetDefaultMammographyFont(LOGFONTW* font);
inline bool GetDefaultDynamicTextMammographyFont(LOGFONTW* font) { return GetDefaultMammographyFont(font); }

// Change the table of this cache generation; nothing is written to the store. A place outside
// the 3 x 3 grid is ignored; a null font changes nothing.
void AddDefaultDynamicTextLine(const std::wstring& viewKind, int column, int row, const std::wstring& text);
void SetDefaultDynamicTextFont(const LOGFONTW* font);
void SetDefaultDynamicTextMammographyFont(const LOGFONTW* font);

}
