/*
 * Finds a toolbar resource, checks its header against its real size and copies the commands out,
 * so the result does not depend on the resource staying loaded.
 */
#include "platform/mfc/bars/ToolBarResource.h"

#include "platform/resources/ResourceModule.h"

#include <cstdint>

namespace platform {

std::optional<ToolBarResource> ReadToolBarResource(HINSTANCE module, UINT id)
{
    // MAKEINTRESOURCEW carries 16 bits, so a larger id would be cut down to another resource's
    // number: 0x10005 would become 5.
    if (id == 0 || id > 0xFFFF)
        return std::nullopt;
    if (module == nullptr)
        module = AfxGetResourceHandle();
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(static_cast<WORD>(id)), RT_TOOLBAR);
    if (found == nullptr)
        return std::nullopt;
    const HGLOBAL loaded = LoadResource(module, found);
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(loaded));
    const DWORD size = SizeofResource(module, found);
    if (bytes == nullptr || size < 8)
        return std::nullopt;
    const auto word = [bytes](std::size_t index) {
        return static_cast<UINT>(bytes[index * 2] | (bytes[index * 2 + 1] << 8));
    };
    if (word(0) != 1)
        return std::nullopt;
    ToolBarResource resource;
    resource.imageWidth = static_cast<int>(word(1));
    resource.imageHeight = static_cast<int>(word(2));
    const std::size_t count = word(3);
    // The four header words take 8 bytes and each item 2, so 3 items need 14 bytes. A longer
    // resource passes, and its extra bytes are ignored.
    if (resource.imageWidth == 0 || resource.imageHeight == 0 || 8 + count * 2 > size)
        return std::nullopt;
    resource.items.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        resource.items.push_back(word(4 + i));
    return resource;
}

}
