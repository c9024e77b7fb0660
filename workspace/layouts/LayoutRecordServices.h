#pragma once
// The frames' layout services: making, freeing and reading the records of the layouts the frames
// keep (the main frame's built-in layouts), the layout store's stored layouts and recent list,
// loading them at the main frame's first show and saving them on its close, and applying layouts
// through the store and its monitor table.
#include "frames/neighbours/Layouts.h"

#include <memory>

std::unique_ptr<LayoutServices> MakeLayoutRecordServices();
