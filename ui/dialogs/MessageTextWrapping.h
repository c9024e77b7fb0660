#pragma once
// Breaking a message box's text into lines no wider than a limit.
#include <functional>
#include <string>
#include <string_view>

// The width in pixels of a single line of text (no line feeds).
using LineWidthMeasure = std::function<int(std::wstring_view line)>;

// The text with line feeds added so that no line is wider than `limit`: lines are broken at white
// space (the blanks stay at the end of the broken line), a word wider than the limit is cut into
// the longest pieces that fit, and every line keeps at least one character. Lines that fit and
// the text's own line feeds stay as they are.
std::wstring WrapMessageText(std::wstring_view text, int limit, const LineWidthMeasure& measure);
