/*
 * Passes name and identifier queries to one registered, unowned table; each call loads the pointer
 * once, so the null test and the query use the same table even if another thread swaps it.
 */
#include "settings/CommandTable.h"

#include <atomic>

namespace Settings {
namespace {

constinit std::atomic<const ICommandTable*> g_table{nullptr};

}

void SetCommandTable(const ICommandTable* table)
{
    g_table.store(table);
}

UINT FindCommandId(const std::string& name)
{
    const ICommandTable* table = g_table.load();
    return table != nullptr ? table->FindCommandId(name) : 0;
}

bool GetCommandName(UINT command, std::string& name)
{
    const ICommandTable* table = g_table.load();
    return table != nullptr && table->GetCommandName(command, name);
}

}
