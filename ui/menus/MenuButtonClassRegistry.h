#pragma once
// The process-wide registry through which a menu text carries a custom item: a text that
// contains a registered marker is created as the class registered for that marker. Owners of
// item classes register their markers before they build menus carrying their items; any
// interface thread may register and look up.
#include "platform/mfc/core/CObject.h"

#include <string_view>

// Sets (or replaces) the class for `marker`. A null class, an empty marker, or a class not
// derived from CQuenryCustomMenuButton is not stored.
void RegisterMenuButtonClass(std::wstring_view marker, const CRuntimeClass* runtimeClass);

// The class of the first registered marker, in registration order, that occurs anywhere in
// `text`; null when none occurs.
const CRuntimeClass* FindMenuButtonClass(std::wstring_view text);
