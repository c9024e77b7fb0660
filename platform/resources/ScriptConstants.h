#pragma once
// The platform constants a resource script may name in its expressions (window, dialog and
// control styles, virtual keys), taken from their declarations, so script and code agree.
#include "platform/base/Types.h"

#include <optional>
#include <string_view>

namespace platform {

// The value of the constant `name`; none for a name that is no such constant.
std::optional<DWORD> FindScriptConstant(std::string_view name);

}
