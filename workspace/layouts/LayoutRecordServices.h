#pragma once
// The frames' layout services: making, freeing and reading the records of the layouts the frames
// keep (the main frame's built-in layouts), applying layouts through the layout store and its
// monitor table. The store's own lists (stored layouts by name, the recent list) come later;
// until then the stand-in's answers stay.
#include "frames/neighbours/Layouts.h"

#include <memory>

[[nodiscard]] std::unique_ptr<LayoutServices> MakeLayoutRecordServices();
