#include "frames/main/MaskOperationMode.h"

#include <atomic>

namespace {

// Atomic because the frames of other monitors and the touch-mode frame run their own interface
// threads and read it too.
constinit std::atomic<int> g_maskOperationMode{frames::kMaskOperationSubtract};

}

namespace frames {

int GetMaskOperationMode()
{
    return g_maskOperationMode.load();
}

void SetMaskOperationMode(int mode)
{
    if (mode == kMaskOperationAdd || mode == kMaskOperationSubtract)
        g_maskOperationMode.store(mode);
}

}
