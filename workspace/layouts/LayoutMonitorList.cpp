#include "workspace/layouts/LayoutMonitorList.h"

namespace {

class NoMonitors final : public state::Monitors {
public:
    void Load() override {}
    void Refresh() override {}
};

}

state::Monitors& GetLayoutMonitorList()
{
    static NoMonitors monitors;
    return monitors;
}
