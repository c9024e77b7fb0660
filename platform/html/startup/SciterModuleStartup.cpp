// Registers the built-in module "sciter.dll" ahead of the default initialisation priority, so
// that a program's static objects can load it during static initialisation whatever the link
// order. The module table is made on first use, so registering this early is safe.
#include "platform/html/SciterFunctions.h"
#include "platform/resources/ResourceModule.h"

namespace {

__attribute__((constructor(1000))) void RegisterSciterModule()
{
    platform::RegisterBuiltInModule(L"sciter.dll", {{"SciterAPI", platform::html::SciterApiExport()}});
}

}
