#pragma once
// The process hooks of a reprojection computation: where it meets the process's loader and clock
// while it waits. The program uses ProcessDrrLoading; tests put in waits that answer at once.
#include "frames/main/VirtualImageWaitSteps.h"
#include "studies/OnDemandLoadWithProgress.h"

#include <functional>

class CWorkerThread;

namespace toolspanel {

// The waits of a computation: for the placeholders of the series, for the images of the list
// (true when every image ended loaded and the worker was not cancelled), and the pause between
// two looks for the progress window.
struct DrrLoading {
    frames::VirtualImageWaitSteps virtualImages;
    std::function<bool(OnDemandLoad::ImageRange images, CWorkerThread& worker)> loadImages;
    std::function<void()> pause;
};

// The process loader's waits and a pause of 100 ms.
DrrLoading ProcessDrrLoading();

}
