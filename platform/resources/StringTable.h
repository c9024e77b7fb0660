#pragma once
// Texts the program loads by identifier. Until the language packs exist, they come from one
// built-in table of English texts keyed by the identifiers the program's resources use.
#include "platform/base/Types.h"
#include "platform/resources/ResourceIdentifiers.h"

#include <string>

// A text the program loads that no resource symbol names, so its number is this program's own
// choice (kept clear of every listed string): the description of the studies that an external
// application sends, formatted with that application's display name.
inline constexpr UINT IDS_SRC_EXTERNAL_STUDIES = 13900;

// Copies the text of `id` into `buffer` (at most `max` - 1 characters, then a terminator) and
// returns the characters copied, without the terminator. With `max` 0 `buffer` receives a
// pointer to the table's own read-only text (terminated here) and the text's length is
// returned. 0 for an unknown identifier (with an empty `buffer` when `max` > 0) or a null
// buffer. The table is the same for every module, so `instance` may be any module or null.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int max);

// The text of `id`; empty for an unknown identifier.
std::wstring LoadStringText(UINT id);
