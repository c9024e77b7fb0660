#pragma once
// What a reprojection computation is handed: the view it computes for, the series object of the
// view the command came from, and what it takes of the loader and the clock while it waits.
#include "core/events/intrusive_ptr.h"
#include "frames/main/VirtualImageWaitSteps.h"
#include "studies/OnDemandLoadWithProgress.h"

#include <functional>

class CReprojectionView;
class CWorkerThread;

namespace odm {
class SeriesBase_C;
}

namespace toolspanel {

struct DrrJob {
    CReprojectionView* view = nullptr;
    // The current series object of the active view when that view has one; may be null.
    utility::intrusive_ptr<odm::SeriesBase_C> seriesObject;
};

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
