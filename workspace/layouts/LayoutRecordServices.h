#pragma once
// The frames' layout services as far as the layout records go: making, freeing and reading the
// records of the layouts the frames keep (the main frame's built-in layouts). The layout store
// answers the rest later; until then the stand-in's answers stay.
#include "frames/neighbours/Layouts.h"

#include <memory>

[[nodiscard]] std::unique_ptr<LayoutServices> MakeLayoutRecordServices();
