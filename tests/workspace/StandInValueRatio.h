#pragma once
// A value-ratio measurement that measures nothing, for the services' stand-ins to hand out.
#include "tests/workspace/WorkspaceNeighbourFakes.h"

#include <memory>

namespace workspacetest {

class StandInValueRatio : public IValueRatio {
public:
    explicit StandInValueRatio(bool closed = false) : m_closed(closed) {}
    bool IsClosed() const override { return m_closed; }
    Side GetSide(int) const override { return {}; }
    void SetSide(const std::shared_ptr<IMeasuredRegion>&, ISegmentView*) override {}

private:
    bool m_closed;
};

}
