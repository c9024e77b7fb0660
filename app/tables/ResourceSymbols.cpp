#include "app/tables/ResourceSymbols.h"

#include "app/tables/ResourceSymbolData.h"

namespace data = resource_symbol_data;

// The generator sorts the indexes; here the compiler proves them right.
static_assert(AreResourceSymbolIndexesValid(data::kCommandRecords, data::kCommandIndexes));
static_assert(AreResourceSymbolIndexesValid(data::kDialogRecords, data::kDialogIndexes));
static_assert(AreResourceSymbolIndexesValid(data::kStringRecords, data::kStringIndexes));

constinit const ResourceSymbolTable CommandSymbols(data::kCommandRecords, data::kCommandIndexes);
constinit const ResourceSymbolTable DialogSymbols(data::kDialogRecords, data::kDialogIndexes);
constinit const ResourceSymbolTable StringSymbols(data::kStringRecords, data::kStringIndexes);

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
