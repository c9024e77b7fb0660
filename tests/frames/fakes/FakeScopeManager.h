#pragma once
// A scope manager for the frames' tests: it keeps the scope it was given and every scope set.
#include "frames/roles/IFrameScopeManager.h"

#include <vector>

namespace framefakes {

class FakeScopeManager : public IFrameScopeManager {
public:
    ScopeType scopeType = ScopeType::Segment;
    std::vector<ScopeType> scopesSet;
    // Its frame's life: made by the services and given back to them.
    int handedOut = 0;
    int givenBack = 0;

    ScopeType GetScopeType() const override { return scopeType; }
    bool SetScopeType(ScopeType type) override
    {
        scopesSet.push_back(type);
        scopeType = type;
        return true;
    }
};

}
