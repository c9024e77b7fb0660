#pragma once
// The monitor list the layout code reads: the application state's own when a subsystem made it
// and it knows the displays (it answers at least one active record), else a list of the displays
// the host reports now, all active and used, numbered from 1, whose changes are not stored.
#include "app/state/StateMembers.h"

state::Monitors& GetLayoutMonitorList();
