#include "app/core/HotKeyDispatcher.h"

#include <algorithm>

// The stored form of a command: the kind byte, then the command's name as text ended by a zero
// byte, then what the kind needs. A layout command holds its layout's UID as ASCII text ended by
// a zero byte.

std::uint8_t CHotKeyCMD::GetType() const
{
    return m_stored.empty() ? 0 : m_stored.front();
}

const char* CHotKeyCMD::GetLayoutUid() const
{
    if (GetType() != kLayoutCommand)
        return nullptr;
    const auto nameEnd = std::find(m_stored.begin() + 1, m_stored.end(), std::uint8_t{0});
    if (nameEnd == m_stored.end())
        return nullptr;
    // A UID without its terminator would be read past the command.
    const auto uidStart = nameEnd + 1;
    if (std::find(uidStart, m_stored.end(), std::uint8_t{0}) == m_stored.end())
        return nullptr;
    return reinterpret_cast<const char*>(&*uidStart);
}
