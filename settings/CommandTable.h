#pragma once
// The symbolic names of the program's commands ("ID_OPEN_STUDY"), through which stored toolbar
// lists name their buttons. The viewer registers the program's table of command symbols during
// start-up; until a table is registered no name is known, so stored lists read as unknown
// commands.
#include "platform/base/Types.h"

#include <string>

namespace Settings {

class ICommandTable {
public:
    virtual ~ICommandTable() = default;
    // The identifier of the bindable command of that name; 0 for an unknown name.
    virtual UINT FindCommandId(const std::string& name) const = 0;
    // The name of a command; false when the identifier has none.
    virtual bool GetCommandName(UINT command, std::string& name) const = 0;
};

// The table outlives every use of the settings; null unregisters it.
void SetCommandTable(const ICommandTable* table);
UINT FindCommandId(const std::string& name);
bool GetCommandName(UINT command, std::string& name);

}
