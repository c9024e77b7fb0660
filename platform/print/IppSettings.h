#pragma once
// The one table between printer settings and IPP job attributes, read both ways: the settings of
// a job handed to the scheduler, and a queue's defaults read into settings. Internal to the print
// module.
#include "platform/print/DevMode.h"
#include "platform/print/PrinterDescription.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An IPP option for each field `settings.dmFields` names and the table knows; a paper that has
// no code of its own goes by its name in dmFormName.
std::vector<IppOption> IppOptionsFromDevMode(const DEVMODEW& settings);
// Writes what one IPP option says into `settings` and adds its fields to dmFields; false, and
// nothing written, for an option or value the table does not know.
[[nodiscard]] bool ApplyIppOption(DEVMODEW& settings, std::string_view name, std::string_view value);

}
