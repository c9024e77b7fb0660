#include "app/tables/ProgramCommandTable.h"

#include "app/tables/ResourceSymbols.h"

#include <cstdint>

UINT ProgramCommandTable::FindCommandId(const std::string& name) const
{
    // No command is numbered 0, so 0 stays the answer for an unknown name. A name holding a
    // zero byte is none of the symbols, though its first part may be.
    if (name.find('\0') != std::string::npos)
        return 0;
    return static_cast<UINT>(LookupCommandId(name.c_str()));
}

bool ProgramCommandTable::GetCommandName(UINT command, std::string& name) const
{
    const char* symbol = LookupCommandName(static_cast<std::int32_t>(command));
    if (symbol == nullptr)
        return false;
    name = symbol;
    return true;
}

const ProgramCommandTable& ProgramCommandTable::Get()
{
    static const ProgramCommandTable table;
    return table;
}
