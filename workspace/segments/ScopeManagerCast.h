#pragma once
// The scope manager behind the one a frame holds: every frame's scope manager is made by this
// folder's screen-segment services.
#include "workspace/segments/CScopeManager.h"

// Null stays null.
inline CScopeManager* AsScopeManager(IFrameScopeManager* manager)
{
    return static_cast<CScopeManager*>(manager);
}
