#pragma once
// The window class "Afx:DockPane" that dock sites and the program's own edge bars are made
// from, registered on first use.
#include "platform/base/Types.h"

// The class name; null when it cannot be registered.
LPCWSTR DockPaneWindowClass();
