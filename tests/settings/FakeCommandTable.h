#pragma once
// Command names standing in for the keyboard-shortcut registry's: the real identifiers of the
// toolbar's commands and three made-up commands A, B and C.
#include "settings/CommandTable.h"

#include <map>
#include <string>

namespace qvtest {

class FakeCommandTable final : public Settings::ICommandTable {
public:
    UINT FindCommandId(const std::string& name) const override
    {
        for (const auto& [command, commandName] : kNames) {
            if (commandName == name)
                return command;
        }
        return 0;
    }
    bool GetCommandName(UINT command, std::string& name) const override
    {
        const auto found = kNames.find(command);
        if (found == kNames.end())
            return false;
        name = found->second;
        return true;
    }

    static inline const std::map<UINT, std::string> kNames = {
        {1001, "A"},
        {1002, "B"},
        {1003, "C"},
        {32987, "ID_OPEN_STUDY"},
        {33012, "ID_CLOSE_PAT"},
        {32905, "ID_SELECT_VIEWS_LAYOUT"},
        {33335, "ID_HANGING_PROTOCOL"},
        {32906, "ID_ENLARGE_VIEW"},
        {32907, "ID_REDUCE_VIEW"},
        {32939, "ID_PATIENT_PRINT"},
        {33645, "ID_OPEN_PRIOR_STUDIES"},
        {32988, "ID_SAVE_STUDIES"},
    };
};

// Registers the table for the life of a test.
class CommandTableScope {
public:
    CommandTableScope() { Settings::SetCommandTable(&m_table); }
    ~CommandTableScope() { Settings::SetCommandTable(nullptr); }

private:
    FakeCommandTable m_table;
};

}
