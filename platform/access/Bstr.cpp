#include "platform/access/Bstr.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <new>

namespace {

// The count sits in a header whose size keeps the text aligned for wide characters.
struct alignas(std::max_align_t) BstrHeader {
    UINT length;
};

BstrHeader* HeaderOf(BSTR text)
{
    return reinterpret_cast<BstrHeader*>(reinterpret_cast<unsigned char*>(text) - sizeof(BstrHeader));
}

}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    constexpr std::size_t kMaximum = (std::numeric_limits<std::size_t>::max() - sizeof(BstrHeader)) / sizeof(OLECHAR) - 1;
    if (length > kMaximum)
        return nullptr;
    void* block = std::malloc(sizeof(BstrHeader) + (static_cast<std::size_t>(length) + 1) * sizeof(OLECHAR));
    if (!block)
        return nullptr;
    auto* header = new (block) BstrHeader{length};
    auto* result = reinterpret_cast<BSTR>(reinterpret_cast<unsigned char*>(header) + sizeof(BstrHeader));
    if (text)
        std::memcpy(result, text, static_cast<std::size_t>(length) * sizeof(OLECHAR));
    else
        std::memset(result, 0, static_cast<std::size_t>(length) * sizeof(OLECHAR));
    result[length] = L'\0';
    return result;
}

BSTR SysAllocString(const OLECHAR* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::wcslen(text);
    if (length > std::numeric_limits<UINT>::max())
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(length));
}

UINT SysStringLen(BSTR text)
{
    return text ? HeaderOf(text)->length : 0;
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(HeaderOf(text));
}
