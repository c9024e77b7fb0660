#pragma once
// The frames' tools handler for the scenes whose views ask theirs: every frame made while a
// ToolsHandlerStandIn lives gets the one handler. Its type belongs to a later folder, so an
// address that is never read through stands for it. A scene takes it as a base listed before its
// frame's, so that it is made before the frame asks for it and kept until the frame is gone.
#include "frames/neighbours/MeasurementManager.h"
#include "tests/views/StandInHandle.h"

namespace viewstest {

class ToolsHandlerStandIn {
protected:
    class Handler final : public MeasurementManagerStandIn {
    public:
        CToolsHandler* CreateToolsHandler(CGenericFrameWnd&) override
        {
            return StandInHandle<CToolsHandler>(&m_handler);
        }
        void DeleteToolsHandler(CToolsHandler*) override {}

    private:
        int m_handler = 0;
    };

    Handler toolsHandler;
    const app::ServiceOverride<MeasurementManagerServices> toolsHandlerOverride{
        OverrideMeasurementManagerServices(toolsHandler)};
};

}
