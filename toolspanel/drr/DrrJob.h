#pragma once
// What a reprojection computation is handed: the view it computes for and the series object of
// the view the command came from.
#include "core/events/intrusive_ptr.h"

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
}
