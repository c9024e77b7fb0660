#pragma once
// The maker of the display-shutter factory whose shapes know how to draw themselves. The
// drawing side registers it while the program starts; the application installs its factory.
#include "objectmodel/CShutter.h"

#include <memory>

using ShutterFactoryMaker = std::unique_ptr<odm::shutter::factory::Interface> (*)();
// Null removes the maker.
void RegisterShutterFactoryMaker(ShutterFactoryMaker maker);
// Installs a new factory from the registered maker, replacing the one installed before; nothing
// without a maker.
void InstallRegisteredShutterFactory();
