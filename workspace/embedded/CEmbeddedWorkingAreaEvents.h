#pragma once
// The two events an embedded working area raises with itself as the argument: its window was
// shown over its frame's working area, or hidden again. Each handler runs on its own thread.
#include "core/events/Event.h"

class CEmbeddedWorkingAreaWnd;

class CEmbeddedWorkingAreaEvents {
public:
    struct ShownTag {};
    struct HiddenTag {};

    CEmbeddedWorkingAreaEvents() = default;
    virtual ~CEmbeddedWorkingAreaEvents() = default;
    CEmbeddedWorkingAreaEvents(const CEmbeddedWorkingAreaEvents&) = delete;
    CEmbeddedWorkingAreaEvents& operator=(const CEmbeddedWorkingAreaEvents&) = delete;

    events::event<ShownTag, CEmbeddedWorkingAreaWnd*> event_EmbeddedWorkingAreaShown;
    events::event<HiddenTag, CEmbeddedWorkingAreaWnd*> event_EmbeddedWorkingAreaHidden;
};
