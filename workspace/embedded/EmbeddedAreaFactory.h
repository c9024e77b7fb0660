#pragma once
// The factory of one kind of embedded working area: it makes a new area of that class and knows
// an area of it by its class.
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

template <class Area>
class EmbeddedAreaFactory final : public CEmbeddedWorkingAreaWnd::Factory {
public:
    bool IsKindOf(const CEmbeddedWorkingAreaWnd& area) const override
    {
        return dynamic_cast<const Area*>(&area) != nullptr;
    }
    [[nodiscard]] CEmbeddedWorkingAreaWnd* Create() const override { return new Area(); }
};
