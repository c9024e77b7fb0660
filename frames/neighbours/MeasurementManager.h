#pragma once
// What the frames use of the measurement manager and the mouse tools: the frame's tools handler,
// which the frame creates and owns. The subsystem registers its services at start-up; until then
// no tools handler is made and a view-mode change reaches no tool.
#include <memory>

class CGenericFrameWnd;
class CToolsHandler;

class MeasurementManagerServices {
public:
    virtual ~MeasurementManagerServices() = default;

    // The mouse-tool registry of the frame's views, owned by the frame; null when none can be
    // made.
    [[nodiscard]] virtual CToolsHandler* CreateToolsHandler(CGenericFrameWnd& frame) = 0;
    virtual void DeleteToolsHandler(CToolsHandler* handler) = 0;
};

// Null returns to the stand-in.
void SetMeasurementManagerServices(std::unique_ptr<MeasurementManagerServices> services);
[[nodiscard]] MeasurementManagerServices& GetMeasurementManagerServices();
