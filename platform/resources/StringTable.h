#pragma once
// Texts the program loads by identifier from a module's string table.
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
// buffer. A null `instance` is the program's module. The pointer stays valid while the module
// stays loaded.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int max);

// The text of `id` in the current resource module; empty for an unknown identifier.
std::wstring LoadStringText(UINT id);
