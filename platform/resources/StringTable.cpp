#include "platform/resources/StringTable.h"

#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourcePack.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <optional>
#include <span>
#include <string_view>

namespace {

// The text of `id` in `module`: a string resource holds UTF-32 code points and a terminator,
// so the answer points into the pack.
std::optional<std::wstring_view> FindString(HMODULE module, UINT id)
{
    if (id == 0 || id > 0xFFFF)
        return std::nullopt;
    const std::optional<std::span<const std::uint8_t>> bytes =
        platform::FindResourceBytes(module, 6, {}, static_cast<WORD>(id), {});
    if (!bytes)
        return std::nullopt;
    // The pack's reader checked the bounds; a string must also be whole code points, ending in
    // a terminator.
    if (bytes->size() < 4 || bytes->size() % 4 != 0)
        return std::nullopt;
    const auto* text = reinterpret_cast<const wchar_t*>(bytes->data());
    const std::size_t units = bytes->size() / 4;
    if (text[units - 1] != L'\0')
        return std::nullopt;
    return std::wstring_view(text, std::wcslen(text));
}

}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int max)
{
    if (buffer == nullptr || max < 0)
        return 0;
    const std::optional<std::wstring_view> text = FindString(instance, id);
    if (max == 0) {
        if (!text)
            return 0;
        *reinterpret_cast<const wchar_t**>(buffer) = text->data();
        return static_cast<int>(text->size());
    }
    if (!text) {
        buffer[0] = L'\0';
        return 0;
    }
    const std::size_t length = std::min(text->size(), static_cast<std::size_t>(max - 1));
    std::copy_n(text->data(), length, buffer);
    buffer[length] = L'\0';
    return static_cast<int>(length);
}

std::wstring LoadStringText(UINT id)
{
    const std::optional<std::wstring_view> text = FindString(AfxGetResourceHandle(), id);
    return text ? std::wstring(*text) : std::wstring();
}
