#pragma once
// Text compared without regard to case, as sorted lists keep their items and type-ahead finds
// them: each character is lowered on its own (towlower, the thread's locale).
#include <string>

namespace platform {

// Negative, 0 or positive as `a` sorts before, with or after `b`; a text sorts after its prefixes.
int CompareFolded(const std::wstring& a, const std::wstring& b);
// Whether `text` starts with `prefix`; every text starts with the empty one.
bool StartsWithFolded(const std::wstring& text, const std::wstring& prefix);
}
