#pragma once
// A toolbar resource (RT_TOOLBAR) read and checked: u16 version (1), u16 image width, u16 image
// height, u16 item count, then that many u16 commands (0: a separator). Resources come from
// language packs, so every field is checked against the resource's size.
#include "platform/base/Types.h"

#include <optional>
#include <vector>

namespace platform {

struct ToolBarResource {
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<UINT> items;
};

// The resource `id` of `module` (null: the current resource module); nothing when it is
// missing, of another version, has a zero image side or lists more items than it holds.
[[nodiscard]] std::optional<ToolBarResource> ReadToolBarResource(HINSTANCE module, UINT id);

}
