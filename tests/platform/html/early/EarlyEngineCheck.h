#pragma once
// The engine check of a program's start: load "sciter.dll" by name, call its "SciterAPI",
// unload it. Null when any step fails.
#include "platform/html/SciterFunctions.h"

namespace htmltest {

const platform::html::SciterFunctions* CheckEngine();
// What the check answered while the test program's static objects were constructed.
extern const platform::html::SciterFunctions* const g_tableAtStartup;

}
