/*
 * Turns a REG_MULTI_SZ value read through Profile into a vector of texts, and a vector back into
 * the zero-separated form, dropping empty texts both ways.
 */
#include "settings/MultiStringList.h"

#include "settings/Profile.h"

#include <algorithm>

namespace Settings {

bool ReadMultiStringList(ProfileRoute route, const wchar_t* section, const wchar_t* entry,
                         std::vector<std::wstring>& texts)
{
    const auto read = route == ProfileRoute::Profile ? &Profile::ReadMultiString : &Profile::ReadRegistryMultiString;
    DWORD length = 0;
    // A null buffer asks for the length alone, in characters, which then sizes the buffer of the
    // real read.
    if (!read(section, entry, nullptr, length) || length == 0)
        return false;
    std::vector<wchar_t> buffer(length, L'\0');
    if (!read(section, entry, buffer.data(), length))
        return false;
    texts.clear();
    const wchar_t* const end = buffer.data() + std::min<std::size_t>(length, buffer.size());
    for (const wchar_t* text = buffer.data(); text < end;) {
        const wchar_t* stop = std::find(text, end, L'\0');
        if (stop != text)
            texts.emplace_back(text, stop);
        text = stop + 1;
    }
    return true;
}

std::wstring JoinMultiString(const std::vector<std::wstring>& texts)
{
    std::wstring list;
    for (const std::wstring& text : texts) {
        if (text.empty())
            continue;
        list += text;
        list += L'\0';
    }
    // For "A" and "BC" the list becomes A 0 B C 0 0, six characters.
    if (!list.empty())
        list += L'\0';
    return list;
}

}
