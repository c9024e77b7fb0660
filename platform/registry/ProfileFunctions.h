#pragma once
// The system profile: the initialisation file of the whole system, its sections of named values.
// There is no such profile here, so every value reads as absent and each call answers its default.
#include "platform/base/Types.h"

// The integer of `key` in `section`; `defaultValue` when the value is absent, which here it
// always is.
UINT GetProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue);
