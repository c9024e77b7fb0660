#pragma once
// The names that stored toolbar lists give their buttons, answered from the program's command
// symbols ("ID_OPEN_STUDY" is 32987). The viewer registers the one table with the settings store
// before any list is read, so that a stored list reads back as the commands it was saved from.
#include "settings/CommandTable.h"

class ProgramCommandTable final : public Settings::ICommandTable {
public:
    UINT FindCommandId(const std::string& name) const override;
    bool GetCommandName(UINT command, std::string& name) const override;

    // The table the settings store is given; it lives as long as the process.
    static const ProgramCommandTable& Get();
};
