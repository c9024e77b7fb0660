#pragma once
// The program's three resource-symbol tables, which pair every command, dialog and string number
// with its symbolic name, and the four look-ups the program uses them through. The tables are
// complete before any code runs and never change; a returned name lives as long as the process.
// Each look-up sees its own table only: a number may stand in two tables (212 is the command
// ID_RESET and the string IDS_ZODCM_CAPACITYEXCEEDED). No symbol has the number 0, so 0 from a
// name look-up always means the name is unknown.
#include "app/tables/ResourceSymbolTable.h"

#include <cstdint>

// Commands: the dialog results IDOK to IDCONTINUE, the class library's ID_EDIT_COPY,
// ID_APP_ABOUT, ID_APP_EXIT and ID_HELP_INDEX, then the program's commands by number.
extern const ResourceSymbolTable CommandSymbols;
// Dialog templates, by number.
extern const ResourceSymbolTable DialogSymbols;
// Strings, by number.
extern const ResourceSymbolTable StringSymbols;

// The number of the command named exactly `name` (case-sensitive); 0 when there is none.
std::int32_t LookupCommandId(const char* name) noexcept;
// The name of the command numbered `number`; null when there is none.
const char* LookupCommandName(std::int32_t number) noexcept;
// The name of the dialog template numbered `number`; null when there is none.
const char* LookupDialogName(std::int32_t number) noexcept;
// The number of the string named exactly `name` (case-sensitive); 0 when there is none.
std::int32_t LookupStringId(const char* name) noexcept;
