#include "browser/explorer/ControlNameReply.h"

#include "platform/registry/RegistryText.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace browser {

LRESULT ReplyControlName(std::wstring_view name, WPARAM capacity, LPARAM buffer)
{
    const std::vector<BYTE> units = platform::WideToUtf16Le(name);
    // Half a unit would hand the caller a broken character: an odd capacity drops its last byte.
    const std::size_t fits = std::min<std::size_t>(units.size(), static_cast<std::size_t>(capacity) & ~std::size_t{1});
    if (buffer != 0 && fits != 0)
        std::memcpy(reinterpret_cast<BYTE*>(buffer), units.data(), fits);
    return static_cast<LRESULT>(units.size());
}

}
