#pragma once
// What the frames ask of a frame's scope manager: the scope its view operations spread over.
#include "frames/roles/ScopeType.h"

class IFrameScopeManager {
public:
    virtual ScopeType GetScopeType() const = 0;
    // A changed scope is stored and told; setting the scope it has does nothing. Always true.
    virtual bool SetScopeType(ScopeType type) = 0;

protected:
    // The frame gives its manager back to the services that made it.
    virtual ~IFrameScopeManager() = default;
};
