#include "app/tables/ResourceSymbols.h"

#include "app/tables/ResourceSymbolData.h"

namespace symbol_data = resource_symbol_data;

// The generator sorts the indexes; here the compiler proves them right.
static_assert(AreResourceSymbolIndexesValid(symbol_data::kCommandRecords, symbol_data::kCommandIndexes));
static_assert(AreResourceSymbolIndexesValid(symbol_data::kDialogRecords, symbol_data::kDialogIndexes));
static_assert(AreResourceSymbolIndexesValid(symbol_data::kStringRecords, symbol_data::kStringIndexes));

constinit const ResourceSymbolTable CommandSymbols(symbol_data::kCommandRecords, symbol_data::kCommandIndexes);
constinit const ResourceSymbolTable DialogSymbols(symbol_data::kDialogRecords, symbol_data::kDialogIndexes);
constinit const ResourceSymbolTable StringSymbols(symbol_data::kStringRecords, symbol_data::kStringIndexes);

std::int32_t LookupCommandId(const char* name) noexcept
{
    return CommandSymbols.FindNumber(name);
}

const char* LookupCommandName(std::int32_t number) noexcept
{
    return CommandSymbols.FindName(number);
}

const char* LookupDialogName(std::int32_t number) noexcept
{
    return DialogSymbols.FindName(number);
}

std::int32_t LookupStringId(const char* name) noexcept
{
    return StringSymbols.FindNumber(name);
}
