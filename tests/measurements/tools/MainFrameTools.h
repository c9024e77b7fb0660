#pragma once
// The application's measurement services registered and a main frame made the calling thread's
// frame: its tools handler is the one the views of a scene find. The frame goes before the
// services that made its handler.
#include "frames/generic/CGenericFrameWnd.h"
#include "measurements/tools/CToolsHandler.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/workspace/ThreadFrame.h"

#include <memory>

namespace toolstest {

struct MainFrameTools {
    MainFrameTools()
        : registered(std::make_unique<managertest::RegisteredMeasurements>()),
          frame(std::make_unique<workspacetest::KindFrame>(frames::kMainFrameKind)),
          asMain(std::make_unique<workspacetest::ThreadFrame>(frame.get())),
          handler(frame->GetToolsHandler())
    {
    }
    MainFrameTools(const MainFrameTools&) = delete;
    MainFrameTools& operator=(const MainFrameTools&) = delete;

    // Destroyed in the reverse order: the thread forgets the frame, the frame goes with its
    // handler, then the services.
    std::unique_ptr<managertest::RegisteredMeasurements> registered;
    std::unique_ptr<workspacetest::KindFrame> frame;
    std::unique_ptr<workspacetest::ThreadFrame> asMain;
    CToolsHandler* handler = nullptr;
};

}
