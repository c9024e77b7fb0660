#include "app/tables/ResourceSymbolTable.h"

std::int32_t ResourceSymbolTable::FindNumber(const char* name) const noexcept
{
    if (name == nullptr)
        return 0;
    const auto found = std::lower_bound(m_byName.begin(), m_byName.end(), name, [this](std::uint16_t entry, const char* key) {
        return CompareResourceSymbolNames(m_records[entry].name, key) < 0;
    });
    if (found == m_byName.end() || CompareResourceSymbolNames(m_records[*found].name, name) != 0)
        return 0;
    return m_records[*found].number;
}

const char* ResourceSymbolTable::FindName(std::int32_t number) const noexcept
{
    const auto found = std::lower_bound(m_byNumber.begin(), m_byNumber.end(), number,
                                        [this](std::uint16_t entry, std::int32_t key) { return m_records[entry].number < key; });
    if (found == m_byNumber.end() || m_records[*found].number != number)
        return nullptr;
    return m_records[*found].name;
}
