#pragma once
// The explorer's windows answer the registered message "WM_GETCONTROLNAME" with their name as
// UTF-16 code units, whole units only.
#include "platform/base/Types.h"

#include <string_view>

namespace browser {

// Copies as many whole UTF-16 units of `name` as `capacity` bytes hold into the buffer at
// `buffer` (nothing for a null buffer or a capacity below one unit), without a terminating NUL,
// and answers the name's full length in bytes.
LRESULT ReplyControlName(std::wstring_view name, WPARAM capacity, LPARAM buffer);

}
