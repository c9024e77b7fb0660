#pragma once
// Texts the program loads by identifier. Until the language packs exist, they come from one
// built-in table of English texts keyed by the identifiers the program's resources use.
#include "platform/base/Types.h"

#include <string>

// The name of a new structure, formatted with its number as the only argument.
inline constexpr UINT IDS_NEW_VOI_XX = 12309;
inline constexpr UINT IDS_SRC_PACS_STUDIES = 12538;
// A count of images, formatted with the count as its only argument.
inline constexpr UINT IDS__X_SLICES_ = 12550;

// Copies the text of `id` into `buffer` (at most `max` - 1 characters, then a terminator) and
// returns the characters copied, without the terminator. With `max` 0 `buffer` receives a
// pointer to the table's own read-only text (terminated here) and the text's length is
// returned. 0 for an unknown identifier (with an empty `buffer` when `max` > 0) or a null
// buffer. The table is the same for every module, so `instance` may be any module or null.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int max);

// The text of `id`; empty for an unknown identifier.
std::wstring LoadStringText(UINT id);
