#include "platform/resources/StringTable.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {

struct StringEntry {
    UINT id;
    const wchar_t* text;
};

// Ordered by identifier.
constexpr StringEntry kStrings[] = {
    // A count of images, formatted with the count as its only argument.
    {IDS__X_SLICES_, L"%d slices"},
    // The name of a new structure, formatted with its number as the only argument.
    {IDS_NEW_VOI_XX, L"New VOI %d"},
    {IDS_SRC_PACS_STUDIES, L"PACS Studies"},
    {IDS_SRC_LOCAL_STUDIES, L"Local Studies"},
    {IDS_SRC_DICOMDIR, L"DICOMDIR"},
    {IDS_SRC_PRIOR_STUDIES, L"Prior Studies"},
    {IDS_STUDIES_WORKLIST, L"Worklist"},
    // The studies an external application sends, formatted with that application's name.
    {IDS_SRC_EXTERNAL_STUDIES, L"%s Studies"},
};
static_assert(std::ranges::is_sorted(kStrings, {}, &StringEntry::id), "the look-up bisects the table");

const wchar_t* FindString(UINT id)
{
    const auto* const end = std::end(kStrings);
    const auto* const found = std::lower_bound(std::begin(kStrings), end, id,
                                               [](const StringEntry& entry, UINT key) { return entry.id < key; });
    return found != end && found->id == id ? found->text : nullptr;
}

}

int LoadStringW(HINSTANCE /*instance*/, UINT id, LPWSTR buffer, int max)
{
    if (buffer == nullptr || max < 0)
        return 0;
    const wchar_t* const text = FindString(id);
    if (max == 0) {
        if (text == nullptr)
            return 0;
        *reinterpret_cast<const wchar_t**>(buffer) = text;
        return static_cast<int>(std::wcslen(text));
    }
    if (text == nullptr) {
        buffer[0] = L'\0';
        return 0;
    }
    const std::size_t length = std::min(std::wcslen(text), static_cast<std::size_t>(max - 1));
    std::copy_n(text, length, buffer);
    buffer[length] = L'\0';
    return static_cast<int>(length);
}

std::wstring LoadStringText(UINT id)
{
    const wchar_t* const text = FindString(id);
    return text != nullptr ? std::wstring(text) : std::wstring();
}
