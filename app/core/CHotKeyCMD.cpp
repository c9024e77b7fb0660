#include "app/core/HotKeyDispatcher.h"

std::uint8_t CHotKeyCMD::GetType() const
{
    return m_stored.empty() ? 0 : m_stored.front();
}

const char* CHotKeyCMD::GetLayoutUid() const
{
    return nullptr;
}
